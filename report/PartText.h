// Text handed out by the part object's interfaces: 8-bit text into callers' wide or byte
// buffers, always bounded by the buffer and terminated.
#pragma once

#include <string>

#include "platform/base/Types.h"

namespace report {

// The text converted from the ANSI code page, at most capacity - 1 characters and a terminator;
// nothing is written when capacity is 0.
void CopyToWide(const std::string& text, WCHAR* buffer, std::size_t capacity);

// At most capacity - 1 bytes of the text and a terminator.
void CopyToBytes(const std::string& text, BYTE* buffer, std::size_t capacity);

}  // namespace report

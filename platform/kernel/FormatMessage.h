// The part of kernel32's FormatMessage the module calls: a message text of its own (never a
// message table) with numbered inserts "%1" to "%99", each optionally typed as "%1!d!",
// "%1!s!", "%2!5u!"... (a printf conversion of one int-sized value or an 8-bit text), the
// escapes "%%", "%n", "%r", "%t", "%.", "%!" and "% ", and "%0" that ends the text.
// The arguments come either as a va_list (in insert-number order) or as an array of DWORD_PTR
// values (FORMAT_MESSAGE_ARGUMENT_ARRAY). A text handed in from outside belongs in an insert,
// never in the format: the format says how many arguments are read and of which type.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/base/Types.h"

inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
inline constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x00002000;

// Only FORMAT_MESSAGE_FROM_STRING sources are supported (with IGNORE_INSERTS or ARGUMENT_ARRAY);
// `messageId` and `languageId` are not used. Writes at most `size` characters with the
// terminator; returns the characters written without it, or 0 with the last error set
// (ERROR_INVALID_PARAMETER for a malformed insert or an unsupported source,
// ERROR_INSUFFICIENT_BUFFER when the text does not fit, nothing written but the terminator).
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer,
                     DWORD size, va_list* arguments);

namespace platform_kernel {

// The same expansion into a string, for the platform's string classes: false for a malformed
// format (the output is then empty). `arguments` is read in insert-number order.
bool FormatMessageInserts(const char* format, va_list* arguments, std::string& out);
// With the arguments as an array of values, one per insert number (1 is values[0]); `count`
// bounds what may be read.
bool FormatMessageInserts(const char* format, const DWORD_PTR* values, size_t count,
                          std::string& out);

}  // namespace platform_kernel

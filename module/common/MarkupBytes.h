// A markup's stored state as bytes (IPersistMemory): what the undo history keeps of a markup
// before and after a step. The buffer is sized by GetSizeMax and zero-filled, so bytes the markup
// leaves unwritten are never heap contents.
#pragma once

#include <vector>

#include "platform/base/Types.h"
#include "platform/com/Unknown.h"

namespace module_common {

// The markup's IPersistMemory (none gives CO_E_NOT_SUPPORTED), GetSizeMax, then Save with
// clear-dirty 1. On any failure `bytes` is left empty and the failure is returned.
HRESULT SaveMarkupBytes(IUnknown* markup, std::vector<BYTE>& bytes);

}  // namespace module_common

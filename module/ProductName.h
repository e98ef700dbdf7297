// Where the registry scripts put the classes: the product key, from ZEL_DEVELOPER_ENV, else
// the first line of DLLPROD.TXT beside the module, else "CLSID".
#pragma once

#include <string>

// The longest product name kept (the name's buffer holds one more for its terminator).
inline constexpr size_t kMaxProductName = 1023;
// File names are held in buffers of this many characters, terminator included.
inline constexpr size_t kFileNameBuffer = 260;

// `developerValue` is the variable's value (null when unset); `moduleFileName` the module's
// full file name in Windows form. An empty value and an empty first line count as absent.
std::string DetermineProductName(const char* developerValue, const std::string& moduleFileName);

// The resource module's file name for a ZEL_RESPATH value: the value, then "Annovex", then
// "_res.dll", with no separator inserted. False when it would not fit a file-name buffer.
bool ResourceModuleFileName(const std::string& resPath, std::string& fileName);

// The standard registry keys of a registered type library, written and removed as
// RegisterTypeLib and UnRegisterTypeLib do: HKCR\TypeLib\{libid}\{version} with the locale's
// win32 path, FLAGS and HELPDIR, and HKCR\Interface\{iid} for each interface it declares.
#pragma once

#include <string>

#include "platform/base/HResult.h"
#include "platform/typelib/TypeLibDescription.h"

namespace typelib {

// The marshaler every type-library interface names as its proxy and stub.
inline constexpr GUID kTypeLibMarshaler = {
    0x00020424, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

HRESULT RegisterDescription(const Description& description, const std::u16string& path,
                            const std::u16string& helpFolder);
// TYPE_E_REGISTRYACCESS when that version of the library is not registered.
HRESULT UnregisterLibrary(const GUID& libraryId, WORD majorVersion, WORD minorVersion,
                          DWORD locale);

// "1.0" as the registry writes versions (hexadecimal parts).
std::u16string VersionKey(WORD major, WORD minor);

}  // namespace typelib

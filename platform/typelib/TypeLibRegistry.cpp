// Writing and removing a type library's registry keys.
#include "platform/typelib/TypeLibRegistry.h"

#include <cstdio>
#include <vector>

#include "platform/base/NameCompare.h"
#include "platform/base/UnitText.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryText.h"

namespace typelib {
namespace {

// Lowercase hexadecimal without padding or prefix: 10 becomes "a", 1033 becomes "409". Eight
// digits and the terminator fit the buffer.
std::u16string Hex(DWORD value) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%x", static_cast<unsigned>(value));
    return WidenUnits(buffer);
}

// A null name addresses the key's default value.
LONG SetDefault(HKEY root, const std::u16string& path, const char16_t* name,
                const std::u16string& value) {
    return registry::WriteText(root, path.c_str(), name, value);
}

// A missing key or value reads as an empty string, so an interface without a TypeLib key simply
// fails to match in UnregisterLibrary.
std::u16string ReadString(HKEY key, const char16_t* subKey, const char16_t* name) {
    return registry::ReadText(key, subKey, name).value_or(std::u16string());
}

bool SameText(std::u16string_view a, std::u16string_view b) {
    return EqualsNoCaseAscii(a, b);
}

}  // namespace

// The parts are hexadecimal, so version 1.10 gets the key "1.a". Registering and unregistering
// must both build it here, since the text is also compared with the interfaces' Version values.
std::u16string VersionKey(WORD major, WORD minor) {
    return Hex(major) + u"." + Hex(minor);
}

// Writes the library's keys, then those of each interface. The status is carried from step to step
// and the first failure stops the rest, but keys written before it stay in place.
HRESULT RegisterDescription(const Description& description, const std::u16string& path,
                            const std::u16string& helpFolder) {
    std::u16string libraryId = WidenUnits(FormatGuid(description.libraryId));
    std::u16string version = VersionKey(description.majorVersion, description.minorVersion);
    std::u16string base = u"TypeLib\\" + libraryId + u"\\" + version;
    LONG status = SetDefault(HKEY_CLASSES_ROOT, base, nullptr, WidenUnits(description.helpString));
    if (status == ERROR_SUCCESS)
        status = SetDefault(HKEY_CLASSES_ROOT, base + u"\\" + Hex(description.locale) + u"\\win32",
                            nullptr, path);
    if (status == ERROR_SUCCESS)
        status = SetDefault(HKEY_CLASSES_ROOT, base + u"\\FLAGS", nullptr, u"0");
    if (status == ERROR_SUCCESS)
        status = SetDefault(HKEY_CLASSES_ROOT, base + u"\\HELPDIR", nullptr, helpFolder);
    std::u16string marshaler = WidenUnits(FormatGuid(kTypeLibMarshaler));
    for (const Declaration& declaration : description.declarations) {
        if (status != ERROR_SUCCESS)
            break;
        // Coclasses get no keys from this function.
        if (declaration.kind != Declaration::Interface)
            continue;
        std::u16string key = u"Interface\\" + WidenUnits(FormatGuid(declaration.id));
        status = SetDefault(HKEY_CLASSES_ROOT, key, nullptr, WidenUnits(declaration.name));
        if (status == ERROR_SUCCESS)
            status = SetDefault(HKEY_CLASSES_ROOT, key + u"\\ProxyStubClsid32", nullptr, marshaler);
        if (status == ERROR_SUCCESS)
            status = SetDefault(HKEY_CLASSES_ROOT, key + u"\\TypeLib", nullptr, libraryId);
        // UnregisterLibrary finds the interfaces to remove by this value together with the library
        // id above, so the two must be written in the form it compares.
        if (status == ERROR_SUCCESS)
            status = SetDefault(HKEY_CLASSES_ROOT, key + u"\\TypeLib", u"Version", version);
    }
    return status == ERROR_SUCCESS ? S_OK : TYPE_E_REGISTRYACCESS;
}

// The locale is not used: the whole version key goes, with every locale below it.
HRESULT UnregisterLibrary(const GUID& libraryId, WORD majorVersion, WORD minorVersion, DWORD) {
    std::u16string id = WidenUnits(FormatGuid(libraryId));
    std::u16string version = VersionKey(majorVersion, minorVersion);
    std::u16string library = u"TypeLib\\" + id;
    HKEY versionKey = nullptr;
    // Opened only to see that the version is registered. If not, the call fails before any
    // interface key is touched.
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, (library + u"\\" + version).c_str(), 0, KEY_READ,
                      &versionKey) != ERROR_SUCCESS)
        return TYPE_E_REGISTRYACCESS;
    RegCloseKey(versionKey);

    // The interfaces that name this library and version as theirs.
    std::vector<std::u16string> interfaces;
    HKEY interfaceRoot = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Interface", 0, KEY_READ, &interfaceRoot) ==
        ERROR_SUCCESS) {
        for (DWORD index = 0;; ++index) {
            char16_t name[256];
            // The call overwrites this with the length of the name it found, so the full buffer
            // size has to be set again on each pass.
            DWORD length = 256;
            if (RegEnumKeyExW(interfaceRoot, index, name, &length, nullptr, nullptr, nullptr,
                              nullptr) != ERROR_SUCCESS)
                break;
            std::u16string typeLibKey = std::u16string(name) + u"\\TypeLib";
            // Both id and version must match. An interface that now names another version of the
            // same library keeps its keys.
            if (SameText(ReadString(interfaceRoot, typeLibKey.c_str(), nullptr), id) &&
                SameText(ReadString(interfaceRoot, typeLibKey.c_str(), u"Version"), version))
                interfaces.push_back(name);
        }
        // Deletion waits until the enumeration is over, because removing a key shifts the indexes
        // after it and the loop would skip names.
        for (const std::u16string& name : interfaces)
            RegDeleteTreeW(interfaceRoot, name.c_str());
        RegCloseKey(interfaceRoot);
    }

    // The result of the call rests on this deletion alone; the outcome of the interface deletions
    // is not looked at.
    LONG status = RegDeleteTreeW(HKEY_CLASSES_ROOT, (library + u"\\" + version).c_str());
    HKEY libraryKey = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, library.c_str(), 0, KEY_READ, &libraryKey) ==
        ERROR_SUCCESS) {
        // Counts the subkeys left under the library id. Another registered version keeps the
        // library key; with none left it is removed too.
        DWORD remaining = 0;
        RegQueryInfoKeyW(libraryKey, nullptr, nullptr, nullptr, &remaining, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr);
        RegCloseKey(libraryKey);
        if (remaining == 0)
            RegDeleteTreeW(HKEY_CLASSES_ROOT, library.c_str());
    }
    return status == ERROR_SUCCESS ? S_OK : TYPE_E_REGISTRYACCESS;
}

}  // namespace typelib

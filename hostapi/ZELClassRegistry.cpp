// The class-id mapping and class records of ZELComCreate, kept in the registry.
#include "hostapi/ZELClassRegistry.h"

#include <map>
#include <string>

#include "platform/registry/Registry.h"

namespace {

std::u16string Widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

std::u16string KeyFor(const char16_t* folder, REFCLSID clsid) {
    return std::u16string(folder) + u"\\" + Widen(FormatGuid(clsid));
}

HRESULT WriteDefault(const std::u16string& path, const std::u16string& value) {
    HKEY key = nullptr;
    LONG status = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        status =
            RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
        RegCloseKey(key);
    }
    return HRESULT_FROM_WIN32(status);
}

}  // namespace

HRESULT ZELGetReferenceGUID(REFCLSID requested, CLSID* mapped) {
    if (!mapped)
        return E_POINTER;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, KeyFor(u"ZELReferenceGUID", requested).c_str(), 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
        return REGDB_E_CLASSNOTREG;
    char16_t text[64] = {};
    DWORD size = sizeof(text) - sizeof(char16_t);
    DWORD type = 0;
    LONG status =
        RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return REGDB_E_CLASSNOTREG;
    std::string narrow;
    for (const char16_t* p = text; *p; ++p)
        narrow.push_back(*p < 0x80 ? static_cast<char>(*p) : '?');
    std::optional<GUID> parsed = ParseGuid(narrow);
    if (!parsed)
        return REGDB_E_CLASSNOTREG;
    *mapped = *parsed;
    return S_OK;
}

HRESULT ZELSetReferenceGUID(REFCLSID requested, REFCLSID mapped) {
    return WriteDefault(KeyFor(u"ZELReferenceGUID", requested), Widen(FormatGuid(mapped)));
}

namespace {

std::map<CLSID, HINSTANCE>& ClassRecords() {
    static std::map<CLSID, HINSTANCE> records;
    return records;
}

}  // namespace

HRESULT ZELRegisterClass(REFCLSID clsid, HINSTANCE module) {
    ClassRecords()[clsid] = module;
    return S_OK;
}

HRESULT ZELUnregisterClass(REFCLSID clsid, HINSTANCE) {
    return ClassRecords().erase(clsid) ? S_OK : S_FALSE;
}

HINSTANCE ZELRegisteredClassModule(REFCLSID clsid) {
    auto it = ClassRecords().find(clsid);
    return it == ClassRecords().end() ? nullptr : it->second;
}

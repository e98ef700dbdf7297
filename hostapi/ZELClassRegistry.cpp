// The class-id mapping and class records of ZELComCreate, kept in the registry.
#include "hostapi/ZELClassRegistry.h"

#include <map>
#include <optional>
#include <string>

#include "platform/base/UnitText.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryText.h"

namespace {

// Keeps two separate records about classes. Id mappings go to the registry, one key per requested
// id, written and read back as GUID text, so they outlast the process. Class modules go to an
// in-memory map that ends with it.
std::u16string KeyFor(const char16_t* folder, REFCLSID clsid) {
    return std::u16string(folder) + u"\\" + WidenUnits(FormatGuid(clsid));
}

HRESULT WriteDefault(const std::u16string& path, const std::u16string& value) {
    return HRESULT_FROM_WIN32(registry::WriteText(HKEY_CLASSES_ROOT, path.c_str(), nullptr, value));
}

}  // namespace

HRESULT ZELGetReferenceGUID(REFCLSID requested, CLSID* mapped) {
    if (!mapped)
        return E_POINTER;
    const std::optional<std::u16string> text = registry::ReadText(
        HKEY_CLASSES_ROOT, KeyFor(u"ZELReferenceGUID", requested).c_str(), nullptr);
    if (!text)
        return REGDB_E_CLASSNOTREG;
    std::optional<GUID> parsed = ParseGuid(NarrowUnits(*text));
    // Text that is no GUID counts as no mapping, and *mapped is written only after this check.
    if (!parsed)
        return REGDB_E_CLASSNOTREG;
    *mapped = *parsed;
    return S_OK;
}

HRESULT ZELSetReferenceGUID(REFCLSID requested, REFCLSID mapped) {
    return WriteDefault(KeyFor(u"ZELReferenceGUID", requested), WidenUnits(FormatGuid(mapped)));
}

namespace {

// Shared by the three functions below; it takes no lock, so callers must not overlap.
std::map<CLSID, HINSTANCE>& ClassRecords() {
    static std::map<CLSID, HINSTANCE> records;
    return records;
}

}  // namespace

HRESULT ZELRegisterClass(REFCLSID clsid, HINSTANCE module) {
    // Registering a class again replaces its module.
    ClassRecords()[clsid] = module;
    return S_OK;
}

HRESULT ZELUnregisterClass(REFCLSID clsid, HINSTANCE) {
    // S_FALSE, still a success code, says there was no record; the module passed in is not
    // compared.
    return ClassRecords().erase(clsid) ? S_OK : S_FALSE;
}

HINSTANCE ZELRegisteredClassModule(REFCLSID clsid) {
    auto it = ClassRecords().find(clsid);
    return it == ClassRecords().end() ? nullptr : it->second;
}

// Walking the class keys of the registry for a category.
#include "apps/annovex-host/CategoryLookup.h"

#include <cstdlib>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryWalk.h"

namespace hostapp {

namespace {

// The key is opened only to learn whether it is there and closed at once; one that exists but
// cannot be read counts as absent.
bool KeyExists(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

}  // namespace

std::vector<std::string> ClassRoots() {
    std::vector<std::string> roots = {"CLSID"};
    const char* product = std::getenv("ZEL_DEVELOPER_ENV");
    // An unset or empty variable adds no root, and the value "CLSID" is dropped so that the same
    // keys are not walked twice.
    if (product != nullptr && *product != '\0' && std::string(product) != "CLSID")
        roots.emplace_back(product);
    return roots;
}

std::vector<CLSID> ClassesImplementing(const GUID& category) {
    const std::string categoryKey = FormatGuid(category);
    std::vector<CLSID> classes;
    for (const std::string& root : ClassRoots()) {
        for (const std::string& name : registry::SubkeyNames(HKEY_CLASSES_ROOT, root)) {
            std::optional<GUID> classId = ParseGuid(name);
            if (!classId)
                continue;
            // A class registered under both roots is listed twice. RunHost makes its module
            // manager from the first entry, so the order of the roots matters.
            if (KeyExists(root + "\\" + name + "\\Implemented Categories\\" + categoryKey))
                classes.push_back(*classId);
        }
    }
    return classes;
}

}  // namespace hostapp

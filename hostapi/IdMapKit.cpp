// The class-id map as a per-process table.
#include "hostapi/IdMapKit.h"

#include <cstring>
#include <map>

namespace {

struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const {
        return std::memcmp(&a, &b, sizeof(GUID)) < 0;
    }
};

std::map<GUID, GUID, GuidLess>& Table() {
    static std::map<GUID, GUID, GuidLess> table;
    return table;
}

}  // namespace

HRESULT GUIDMapStaticToRolled(REFGUID staticId, GUID* rolled) {
    if (rolled == nullptr)
        return E_POINTER;
    const auto found = Table().find(staticId);
    *rolled = found != Table().end() ? found->second : staticId;
    return S_OK;
}

void GUIDMapAddRolled(REFGUID staticId, REFGUID rolled) {
    Table()[staticId] = rolled;
}

void GUIDMapClear() {
    Table().clear();
}

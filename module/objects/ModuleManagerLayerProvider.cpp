// The module manager as the host's provider of markup layers: it binds each view's layer
// manager to that view's markup manager and names the provider and its item types.
#include <vector>

#include "hostapi/StringHelper.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/common/ModuleStrings.h"
#include "module/objects/AnnovexModuleManager.h"
#include "res/resource.h"

using module_common::LoadModuleString;
using module_common::QueryFor;

HRESULT AnnovexModuleManager::BindLayer(IUnknown*, ILayerManager* layerManager, ULONG viewHandle,
                                        ILayerClient** client) {
    ANNOVEX_MODULE_STATE();
    if (layerManager == nullptr || client == nullptr) {
        return E_POINTER;
    }
    auto found = viewMap_.find(viewHandle);
    if (found == viewMap_.end()) {
        // A view without a manager yet: nothing to bind, the client pointer is left alone.
        return S_OK;
    }
    CComPtr<IAnnovexManager> manager = found->second;
    CComPtr<ILayerClient> layerClient;
    HRESULT result = QueryFor(manager, &layerClient);
    if (FAILED(result)) {
        *client = nullptr;
        return result;
    }
    CComPtr<IAnnovexManagerPrivate> managerPrivate;
    result = QueryFor(manager, &managerPrivate);
    if (SUCCEEDED(result)) {
        result = managerPrivate->SetLayerManager(layerManager);
    }
    if (FAILED(result)) {
        // The caller gets a failure and no client to release.
        *client = nullptr;
        return result;
    }
    if (lastLayerDisplay_ == 0) {
        // A view bound later follows the display value the host set for the views before.
        CComPtr<IMarkupLayers> layers;
        if (SUCCEEDED(QueryFor(manager, &layers))) {
            layers->SetLayerDisplay(0);
        }
    }
    *client = layerClient.Detach();
    return S_OK;
}

HRESULT AnnovexModuleManager::UnbindLayer(IUnknown*, ULONG viewHandle) {
    ANNOVEX_MODULE_STATE();
    auto found = viewMap_.find(viewHandle);
    if (found == viewMap_.end()) {
        return S_OK;
    }
    CComPtr<IAnnovexManager> manager = found->second;
    CComPtr<IAnnovexManagerPrivate> managerPrivate;
    const HRESULT result = QueryFor(manager, &managerPrivate);
    if (FAILED(result)) {
        return result;
    }
    managerPrivate->SetLayerManager(nullptr);
    return S_OK;
}

HRESULT AnnovexModuleManager::GetItemTypeName(ULONG index, ULONG* length, WCHAR* buffer) {
    ANNOVEX_MODULE_STATE();
    // A null buffer is not a length query here.
    if (length == nullptr || buffer == nullptr) {
        return E_POINTER;
    }
    // The names are one string, split at each comma; the text after the last is the last name.
    const CZELString all = LoadModuleString(IDS_LAYER_ITEM_TYPES);
    std::vector<CZELString> names;
    int start = 0;
    for (;;) {
        const int comma = all.Find(',', start);
        if (comma < 0) {
            names.push_back(all.Mid(start));
            break;
        }
        names.push_back(all.Mid(start, comma - start));
        start = comma + 1;
    }
    if (index >= names.size()) {
        // An empty name, written only where the buffer has room for its terminator.
        if (*length >= 1) {
            buffer[0] = 0;
        }
        *length = 0;
        return S_OK;
    }
    return CStringHelper::GetString(names[index], length, buffer);
}

HRESULT AnnovexModuleManager::GetProviderName(ULONG* length, WCHAR* buffer) {
    ANNOVEX_MODULE_STATE();
    return CStringHelper::GetString(LoadModuleString(IDS_LAYER_PROVIDER_NAME), length, buffer);
}

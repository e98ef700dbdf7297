// The stand-in layer service's provider registrations and view bindings.
#include "host/LayerService.h"

namespace host {

LayerRegistration::LayerRegistration(HostContext& context, ULONG cookie)
    : HostObject(context, "LayerRegistration#" + std::to_string(cookie)) {}

LayerService::LayerService(HostContext& context)
    : HostObject(context, "LayerService"), providers_(context.ledger, Name()) {}

const LayerService::ProviderInfo* LayerService::Provider(ULONG cookie) const {
    auto found = providerInfo_.find(cookie);
    return found == providerInfo_.end() ? nullptr : &found->second;
}

LayerManager& LayerService::ManagerOf(ULONG viewHandle) {
    auto& manager = managers_[viewHandle];
    if (!manager) {
        manager = std::make_unique<LayerManager>(context_, viewHandle);
    }
    return *manager;
}

HRESULT LayerService::BindView(ULONG viewHandle) {
    ILayerManager* layerManager = &ManagerOf(viewHandle);
    for (const auto& provider : providers_.Shared()) {
        ILayerClient* client = nullptr;
        const HRESULT result = provider->BindLayer(nullptr, layerManager, viewHandle, &client);
        if (client != nullptr) {
            clients_.emplace(viewHandle, Held<ILayerClient>(client, context_.ledger, Name()));
            client->Release();  // the held reference replaces the one handed out
        }
        if (FAILED(result)) {
            return result;
        }
    }
    return S_OK;
}

HRESULT LayerService::UnbindView(ULONG viewHandle) {
    HRESULT result = S_OK;
    for (const auto& provider : providers_.Shared()) {
        const HRESULT unbound = provider->UnbindLayer(nullptr, viewHandle);
        if (SUCCEEDED(result) && FAILED(unbound)) {
            result = unbound;
        }
    }
    std::vector<Held<ILayerClient>> dropped;
    auto [first, last] = clients_.equal_range(viewHandle);
    for (auto it = first; it != last; ++it) {
        dropped.push_back(std::move(it->second));
    }
    clients_.erase(first, last);
    return result;
}

void LayerService::DropProviders() {
    std::multimap<ULONG, Held<ILayerClient>> droppedClients = std::move(clients_);
    clients_.clear();
    providers_.Drop();
    providerInfo_.clear();
}

HRESULT LayerService::RegisterProvider(ILayerProvider* provider, REFCLSID providerClass,
                                       ULONG itemTypeCount, const ULONG* itemTypes,
                                       ILayerRegistration** registration, ULONG* cookie) {
    if (registration != nullptr) {
        *registration = nullptr;
    }
    if (auto failure = Enter("RegisterProvider", provider, providerClass, itemTypeCount)) {
        return *failure;
    }
    if (registration == nullptr || cookie == nullptr ||
        (itemTypeCount != 0 && itemTypes == nullptr)) {
        return E_POINTER;
    }
    if (const HRESULT held = providers_.Add(provider, cookie); FAILED(held)) {
        return held;
    }
    providerInfo_[*cookie] = {providerClass,
                              std::vector<ULONG>(itemTypes, itemTypes + itemTypeCount)};
    registrations_.push_back(std::make_unique<LayerRegistration>(context_, *cookie));
    registrations_.back()->AddRef();
    *registration = registrations_.back().get();
    return S_OK;
}

HRESULT LayerService::UnregisterProvider(ULONG cookie) {
    if (auto failure = Enter("UnregisterProvider", cookie)) {
        return *failure;
    }
    providerInfo_.erase(cookie);
    return providers_.Remove(cookie);
}

}  // namespace host

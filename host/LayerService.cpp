// The stand-in layer service's provider registrations and view bindings.
#include "host/LayerService.h"

namespace host {

LayerRegistration::LayerRegistration(HostContext& context, ULONG cookie)
    : HostObject(context, "LayerRegistration#" + std::to_string(cookie)) {}

LayerService::LayerService(HostContext& context) : HostObject(context, "LayerService") {}

const LayerService::ProviderInfo* LayerService::Provider(ULONG cookie) const {
    auto found = providers_.find(cookie);
    return found == providers_.end() ? nullptr : &found->second.info;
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
    std::vector<Held<ILayerProvider>> providers;
    for (const auto& [cookie, registered] : providers_) {
        providers.push_back(registered.provider.Share());
    }
    for (const auto& provider : providers) {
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
    std::vector<ILayerProvider*> providers;
    for (const auto& [cookie, registered] : providers_) {
        providers.push_back(registered.provider.Get());
    }
    HRESULT result = S_OK;
    for (ILayerProvider* provider : providers) {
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
    std::map<ULONG, Registered> dropped = std::move(providers_);
    providers_.clear();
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
    if (provider == nullptr || registration == nullptr || cookie == nullptr ||
        (itemTypeCount != 0 && itemTypes == nullptr)) {
        return E_POINTER;
    }
    *cookie = nextCookie_++;
    ProviderInfo info{providerClass, std::vector<ULONG>(itemTypes, itemTypes + itemTypeCount)};
    providers_.emplace(*cookie, Registered{Held<ILayerProvider>(provider, context_.ledger, Name()),
                                           std::move(info)});
    registrations_.push_back(std::make_unique<LayerRegistration>(context_, *cookie));
    registrations_.back()->AddRef();
    *registration = registrations_.back().get();
    return S_OK;
}

HRESULT LayerService::UnregisterProvider(ULONG cookie) {
    if (auto failure = Enter("UnregisterProvider", cookie)) {
        return *failure;
    }
    auto found = providers_.find(cookie);
    if (found == providers_.end()) {
        return E_INVALIDARG;
    }
    Registered dropped = std::move(found->second);
    providers_.erase(found);
    return S_OK;
}

}  // namespace host

// The stand-in layer service: the providers registered with it by cookie, with their class and
// item types, the registration object each gets back, and the host's side of binding and
// unbinding a view's layer manager through a provider.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host/HeldList.h"
#include "host/HostObject.h"
#include "host/HostService.h"
#include "host/LayerManager.h"
#include "hostapi/host/LayerService.h"

namespace host {

class LayerRegistration : public HostObject<ILayerRegistration> {
public:
    LayerRegistration(HostContext& context, ULONG cookie);
};

class LayerService : public HostObject<ILayerService>, public HostService {
public:
    explicit LayerService(HostContext& context);

    // HostService
    void DropModuleObjects() override { DropProviders(); }

    struct ProviderInfo {
        CLSID providerClass;
        std::vector<ULONG> itemTypes;
    };
    size_t ProviderCount() const { return providers_.Count(); }
    const ProviderInfo* Provider(ULONG cookie) const;
    // The view's layer manager, made on first need; the host owns it for its whole life.
    LayerManager& ManagerOf(ULONG viewHandle);
    // The host binds the view's layer manager through every registered provider, keeping the
    // client each gives back until the view is unbound; the first failure is returned.
    HRESULT BindView(ULONG viewHandle);
    HRESULT UnbindView(ULONG viewHandle);
    size_t ClientCount() const { return clients_.size(); }
    void DropProviders();

    // ILayerService
    HRESULT RegisterProvider(ILayerProvider* provider, REFCLSID providerClass, ULONG itemTypeCount,
                             const ULONG* itemTypes, ILayerRegistration** registration,
                             ULONG* cookie) override;
    HRESULT UnregisterProvider(ULONG cookie) override;

private:
    HeldList<ILayerProvider> providers_;
    std::map<ULONG, ProviderInfo> providerInfo_;
    std::multimap<ULONG, Held<ILayerClient>> clients_;
    // Registration objects live as long as the service, so a late release stays safe.
    std::vector<std::unique_ptr<LayerRegistration>> registrations_;
    std::map<ULONG, std::unique_ptr<LayerManager>> managers_;
};

}  // namespace host

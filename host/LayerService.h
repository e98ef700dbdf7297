// The stand-in layer service: the providers registered with it by cookie, with their class and
// item types, the registration object each gets back, the host's side of binding and
// unbinding a view's layer manager through a provider, and the legends of layers.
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

class LayerService : public HostObject<ILayerService, ILayerServiceExt, ILayerLegend>,
                     public HostService {
public:
    explicit LayerService(HostContext& context);

    // HostService
    void DropModuleObjects() override { DropProviders(); }
    // A closed view's layer manager lets go of its clients.
    void ViewClosed(ULONG viewHandle) override;

    struct ProviderInfo {
        CLSID providerClass;
        std::vector<ULONG> itemTypes;
    };
    size_t ProviderCount() const { return providers_.Count(); }
    const ProviderInfo* Provider(ULONG cookie) const;
    // The view's layer manager, made on first need; the host owns it for its whole life.
    LayerManager& ManagerOf(ULONG viewHandle);
    // The host binds the view's layer manager through every registered provider; the view's
    // layer manager keeps the client each gives back until the view is unbound. The first
    // failure is returned.
    HRESULT BindView(ULONG viewHandle);
    HRESULT UnbindView(ULONG viewHandle);
    size_t ClientCount() const;
    void DropProviders();

    // The legend value last applied to a layer id (0 when none was).
    LONG Legend(ULONG layerId) const;

    // ILayerLegend: identities name a layer id; legends are kept by layer id.
    HOST_UNMODELLED(LegendReserved3)
    HOST_UNMODELLED(LegendReserved4)
    HOST_UNMODELLED(LegendReserved5)
    HOST_UNMODELLED(LegendReserved6)
    HOST_UNMODELLED(LegendReserved7)
    HOST_UNMODELLED(LegendReserved8)
    HOST_UNMODELLED(LegendReserved9)
    HOST_UNMODELLED(LegendReserved10)
    HOST_UNMODELLED(LegendReserved11)
    HOST_UNMODELLED(LegendReserved12)
    HRESULT GetLayerIdentity(const ULONG* layerId, BYTE* identity) override;
    HOST_UNMODELLED(LegendReserved14)
    HRESULT ApplyLegend(const BYTE* identity, LONG value) override;

    // ILayerService
    HRESULT RegisterProvider(ILayerProvider* provider, REFCLSID providerClass, ULONG itemTypeCount,
                             const ULONG* itemTypes, ILayerRegistration** registration,
                             ULONG* cookie) override;
    HRESULT UnregisterProvider(ULONG cookie) override;

private:
    HeldList<ILayerProvider> providers_;
    std::map<ULONG, ProviderInfo> providerInfo_;
    // Registration objects live as long as the service, so a late release stays safe.
    std::vector<std::unique_ptr<LayerRegistration>> registrations_;
    std::map<ULONG, std::unique_ptr<LayerManager>> managers_;
    std::map<ULONG, LONG> legends_;
};

}  // namespace host

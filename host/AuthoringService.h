// The stand-in authoring service and the one layer authoring object it hands out: the host's
// legend, control and report authoring, logged and open to planned failures.
#pragma once

#include "host/HostObject.h"
#include "host/HostService.h"
#include "hostapi/host/AuthoringService.h"

namespace host {

// Declares a host service and the authoring object it owns. The object answers two interfaces: one
// covers author attributes, layer lookup, the legend and the control, the other covers the report.
// The service builds its object from the same kind of host context it takes itself, and callers
// reach the object through the interface method or, in C++, through Object().
class AuthoringObject : public HostObject<IAuthoringObject, ILayerAuthoring> {
public:
    explicit AuthoringObject(HostContext& context);

    // IAuthoringObject
    HRESULT GetAuthorAttributes(const BYTE* layerIdentity, IUnknown** attributes) override;
    HRESULT FindAuthoredLayer(const BYTE* layerIdentity, BYTE* authoredIdentity) override;
    HRESULT AuthorLegend() override;
    HRESULT AuthorControl() override;
    // ILayerAuthoring
    HRESULT GenerateReport() override;
    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HOST_UNMODELLED(Reserved6)
    HOST_UNMODELLED(Reserved7)
    HOST_UNMODELLED(Reserved8)
    HOST_UNMODELLED(Reserved9)
    HOST_UNMODELLED(Reserved10)
    HOST_UNMODELLED(Reserved11)
    HOST_UNMODELLED(Reserved12)
    HOST_UNMODELLED(Reserved13)
    HOST_UNMODELLED(Reserved14)
    HOST_UNMODELLED(Reserved15)
    HOST_UNMODELLED(Reserved16)
    HOST_UNMODELLED(Reserved18)
    HOST_UNMODELLED(Reserved19)
    HOST_UNMODELLED(Reserved20)
    HOST_UNMODELLED(Reserved22)
    HOST_UNMODELLED(Reserved23)
    HOST_UNMODELLED(Reserved24)
    HOST_UNMODELLED(Reserved26)
    HOST_UNMODELLED(AuthoringReserved3)
    HOST_UNMODELLED(AuthoringReserved4)
    HOST_UNMODELLED(AuthoringReserved5)
    HOST_UNMODELLED(AuthoringReserved6)

private:
};

// Owner of the authoring object; the interface method hands it out through a pointer argument,
// while Object() gives the concrete type.
class AuthoringService : public HostObject<IAuthoringService>, public HostService {
public:
    explicit AuthoringService(HostContext& context);
    AuthoringObject& Object() { return object_; }

    HRESULT GetAuthoringObject(IAuthoringObject** object) override;

private:
    // Held by value, so it is built and destroyed with the service; a reference from Object() must
    // not outlive the service.
    AuthoringObject object_;
};

}  // namespace host

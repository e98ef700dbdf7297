// The stand-in authoring service and the one layer authoring object it hands out: the host's
// legend, control and report authoring, logged and open to planned failures.
#pragma once

#include "host/HostObject.h"
#include "hostapi/host/AuthoringService.h"

namespace host {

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
    HRESULT Reserved3() override;
    HRESULT Reserved4() override;
    HRESULT Reserved5() override;
    HRESULT Reserved6() override;
    HRESULT Reserved7() override;
    HRESULT Reserved8() override;
    HRESULT Reserved9() override;
    HRESULT Reserved10() override;
    HRESULT Reserved11() override;
    HRESULT Reserved12() override;
    HRESULT Reserved13() override;
    HRESULT Reserved14() override;
    HRESULT Reserved15() override;
    HRESULT Reserved16() override;
    HRESULT Reserved18() override;
    HRESULT Reserved19() override;
    HRESULT Reserved20() override;
    HRESULT Reserved22() override;
    HRESULT Reserved23() override;
    HRESULT Reserved24() override;
    HRESULT Reserved26() override;
    HRESULT AuthoringReserved3() override;
    HRESULT AuthoringReserved4() override;
    HRESULT AuthoringReserved5() override;
    HRESULT AuthoringReserved6() override;

private:
    HRESULT Unnamed(const char* method);
};

class AuthoringService : public HostObject<IAuthoringService> {
public:
    explicit AuthoringService(HostContext& context);
    AuthoringObject& Object() { return object_; }

    HRESULT GetAuthoringObject(IAuthoringObject** object) override;

private:
    AuthoringObject object_;
};

}  // namespace host

// The host's authoring service and the layer authoring object it hands out once. The host
// names the object's methods only by slot (17, 21, 25, 27 and ILayerAuthoring's 7); the names
// here say what the module uses them for, the rest are placeholders.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/ChosenInterfaceIds.h"

struct IAuthoringObject : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT Reserved8() = 0;
    virtual HRESULT Reserved9() = 0;
    virtual HRESULT Reserved10() = 0;
    virtual HRESULT Reserved11() = 0;
    virtual HRESULT Reserved12() = 0;
    virtual HRESULT Reserved13() = 0;
    virtual HRESULT Reserved14() = 0;
    virtual HRESULT Reserved15() = 0;
    virtual HRESULT Reserved16() = 0;
    // Slot 17: the author attributes of a layer identity (16 bytes).
    virtual HRESULT GetAuthorAttributes(const BYTE* layerIdentity, IUnknown** attributes) = 0;
    virtual HRESULT Reserved18() = 0;
    virtual HRESULT Reserved19() = 0;
    virtual HRESULT Reserved20() = 0;
    // Slot 21: the authored identity of a layer identity; a non-zero result means none.
    virtual HRESULT FindAuthoredLayer(const BYTE* layerIdentity, BYTE* authoredIdentity) = 0;
    virtual HRESULT Reserved22() = 0;
    virtual HRESULT Reserved23() = 0;
    virtual HRESULT Reserved24() = 0;
    // Slots 25 and 27: the legend and control authoring of the host.
    virtual HRESULT AuthorLegend() = 0;
    virtual HRESULT Reserved26() = 0;
    virtual HRESULT AuthorControl() = 0;

protected:
    ~IAuthoringObject() = default;
};
DECLARE_INTERFACE_ID(IAuthoringObject, hostapi::chosen::kAuthoringObject);

struct ILayerAuthoring : IUnknown {
    virtual HRESULT AuthoringReserved3() = 0;
    virtual HRESULT AuthoringReserved4() = 0;
    virtual HRESULT AuthoringReserved5() = 0;
    virtual HRESULT AuthoringReserved6() = 0;
    // Slot 7: the host's layer authoring report.
    virtual HRESULT GenerateReport() = 0;

protected:
    ~ILayerAuthoring() = default;
};
DECLARE_INTERFACE_ID(ILayerAuthoring, "C1F4CEF4-A27C-4435-869D-011B9C7D243D");

struct IAuthoringService : IUnknown {
    // Slot 3: the authoring object, with a new reference.
    virtual HRESULT GetAuthoringObject(IAuthoringObject** object) = 0;

protected:
    ~IAuthoringService() = default;
};
DECLARE_INTERFACE_ID(IAuthoringService, "CA2B87F7-D242-4030-AF1B-07523A3C0634");

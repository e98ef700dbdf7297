// The part object's interfaces as the markup manager, the reports and the dialogs call them:
// IAnnovexPart (slots 3 to 20) and IAnnovexPartFilterChanges. Slots count from 0; slot 3 is
// the first after IUnknown's three. Node keys are the host's 32-bit node handles, 0 for none.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/FrameBroker.h"
#include "hostapi/host/ObjectBroker.h"
#include "platform/com/InterfaceId.h"

struct IAnnovexManager;
struct IManage3DObjects;
struct IPartInstance;

struct IAnnovexPart : IUnknown {
    virtual HRESULT BindManage3DObjects(IManage3DObjects* modelTree) = 0;  // slot 3
    virtual HRESULT BindManager(IAnnovexManager* manager) = 0;  // kept without a reference
    virtual HRESULT BindFrameBroker(IQDFrameBroker* frameBroker) = 0;
    virtual HRESULT BindObjectBroker(IQDObjectBroker* objectBroker) = 0;
    virtual HRESULT BindViewHandle(ULONG viewhandle) = 0;
    virtual HRESULT BindDocHandle(ULONG p_lDocHandle_i) = 0;
    // Slot 9: two-call list of the attribute filters' names (8-bit), numAttributeFilters
    // buffers of longestName bytes on the second call.
    virtual HRESULT GetAttributeSetsFromRegistry(ULONG* numAttributeFilters, ULONG* longestName,
                                                 BYTE** ppAttributeFilterName) = 0;
    // Slot 10: the selected attributes of a part-attribute filter; a null name buffer asks
    // the count, otherwise *pNumAttributes is the index of the name wanted.
    virtual HRESULT GetAttribute(WCHAR* pFilterName, ULONG* pNumAttributes,
                                 WCHAR* p_lpszAttributeName) = 0;
    virtual HRESULT GetAttributeValue(ULONG Key, WCHAR* attribute, WCHAR* attributeValue) = 0;
    virtual HRESULT GetFormattedAttributeValues(ULONG Key, BYTE* text) = 0;
    virtual HRESULT GetPartFamily(ULONG p_dNode_i, ULONG* p_plLen_io, WCHAR* p_lpszPartName_i,
                                  WCHAR* p_lpszPartFamily_o) = 0;  // slot 13
    virtual HRESULT GeneratePartReport() = 0;
    virtual HRESULT GetParts(LONG p_bAllParts_i) = 0;  // slot 15
    virtual HRESULT GetPartAssembly(ULONG p_dNode_i, ULONG* p_plLen_io, ULONG* p_pdAssemblyNode_o,
                                    WCHAR* p_lpszPartAssembly_o) = 0;
    virtual HRESULT GetAttributeFilterType(WCHAR* pFilterName, GUID* pClass) = 0;
    // Slot 18: as GetAttribute, for a part-instance attribute filter.
    virtual HRESULT GetInstanceAttribute(WCHAR* pFilterName, ULONG* pNumAttributes,
                                         WCHAR* p_lpszAttributeName) = 0;
    virtual HRESULT BindPartInstance(IPartInstance* partInstance) = 0;
    virtual HRESULT GetInstAttributeValue(WCHAR* pAttribute, ULONG* Length,
                                          WCHAR* p_lpszAttrValue_o) = 0;  // slot 20

protected:
    ~IAnnovexPart() = default;
};
DECLARE_INTERFACE_ID(IAnnovexPart, "66631692-7118-11D3-B6F0-00105A1B0657");

struct IAnnovexPartFilterChanges : IUnknown {
    // Slot 3: a filter's display name. The result is the registry's own status (0, 2, 234),
    // not an HRESULT; *pFilterNameLen is the byte length the registry reports.
    virtual HRESULT GetFilterName(BYTE* pFilterKey, BYTE** pFilterName, ULONG* pFilterNameLen) = 0;

protected:
    ~IAnnovexPartFilterChanges() = default;
};
DECLARE_INTERFACE_ID(IAnnovexPartFilterChanges, "B907EDE5-D4FC-11D4-A4F1-00105A1B062B");

// The markup manager's layer operations by index, which the module manager also answers and
// forwards for the active view. Slots 3 to 21; names are UTF-16.
#pragma once

#include "hostapi/Com.h"
#include "platform/com/InterfaceId.h"

struct IMarkupLayers : IUnknown {
    virtual HRESULT AddLayerWithLegend(WCHAR* name, LONG legend) = 0;  // slot 3
    virtual HRESULT AddLayerByName(WCHAR* name) = 0;
    virtual HRESULT RenameLayer(LONG index, WCHAR* name) = 0;
    virtual HRESULT AddLayer(WCHAR* name, LONG unused) = 0;
    virtual HRESULT RemoveAllLayers() = 0;
    virtual HRESULT RemoveLayer(LONG index) = 0;
    virtual HRESULT GetLayerCount(LONG* count) = 0;
    virtual HRESULT FindLayer(WCHAR* name, LONG* index) = 0;
    virtual HRESULT GetLayerName(LONG index, ULONG* length, WCHAR* buffer) = 0;
    virtual HRESULT SetLayerLegend(LONG index, LONG legend) = 0;
    virtual HRESULT QueryLayerFlagA(LONG index, BOOL* set) = 0;
    virtual HRESULT SetLayerFlagA(LONG index, LONG value) = 0;
    virtual HRESULT ApplyLayerOperation(LONG index) = 0;
    virtual HRESULT GetCurrentLayer(LONG* index) = 0;
    virtual HRESULT QueryLayerFlagB(LONG index, BOOL* set) = 0;
    virtual HRESULT SetCurrentLayer(LONG index, LONG unused) = 0;
    virtual HRESULT SetLayerDisplay(LONG value) = 0;
    virtual HRESULT GetLayerDisplay(LONG* value) = 0;
    virtual HRESULT GetLayerItemCount(LONG index, LONG* count) = 0;

protected:
    ~IMarkupLayers() = default;
};
DECLARE_INTERFACE_ID(IMarkupLayers, "C87A4071-EAF8-11D3-A663-00104B32966C");

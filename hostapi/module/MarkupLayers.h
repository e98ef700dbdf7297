// The markup manager's layer operations by index, which the module manager also answers and
// forwards for the active view (slots 3 to 21; names are UTF-16), and its layer names by id.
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

// A layer's name by its id, for the host's dialogs.
struct ILayerInfo : IUnknown {
    // Slot 3: *length counts the terminator and must already hold the room the name needs.
    virtual HRESULT GetLayerNameById(ULONG layerId, ULONG* length, WCHAR* buffer) = 0;

protected:
    ~ILayerInfo() = default;
};
DECLARE_INTERFACE_ID(ILayerInfo, "B46D4880-4E27-11D5-A71F-0050DA0BDE72");

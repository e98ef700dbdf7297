// The markup manager's layer permissions and its new-layer command, as the module manager asks
// them before and for the menu commands. Slots count from 0; slot 3 is the first after IUnknown.
#pragma once

#include "hostapi/Com.h"
#include "platform/com/InterfaceId.h"

// Permission kind 1 is the one the commands ask about (markups of a layer).
inline constexpr LONG kMarkupPermissionKind = 1;

struct IMarkupPermissions : IUnknown {
    // Slot 3: layer 0 is the current layer.
    virtual HRESULT CanEdit(ULONG layerId, LONG kind, BOOL* allowed) = 0;
    virtual HRESULT CanCreate(LONG kind, BOOL* allowed) = 0;
    virtual HRESULT NotifyEditDenied() = 0;
    virtual HRESULT NotifyCreateDenied() = 0;
    // Slot 7: the tools follow the edit permission (the first two arguments are not used).
    virtual HRESULT SetEditEnabled(ULONG layerId, LONG kind, BOOL enabled) = 0;

protected:
    ~IMarkupPermissions() = default;
};
DECLARE_INTERFACE_ID(IMarkupPermissions, "37193C03-50EB-11D7-A519-00105A1B062B");

struct IAnnovexLayer : IUnknown {
    // Slot 3: a new markup layer in the view's layer manager.
    virtual HRESULT NewLayer() = 0;

protected:
    ~IAnnovexLayer() = default;
};
DECLARE_INTERFACE_ID(IAnnovexLayer, "27839AC2-B303-11D3-A4DC-00105A1B062B");

// A view's command router and the command target a module registers with it by pointer: the
// host asks the target for command states and hands it the commands of its menus.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/ChosenInterfaceIds.h"

// Command-state flags that GetCommandState ORs into the caller's flags.
inline constexpr ULONG kCommandEnabled = 0x01;
inline constexpr ULONG kCommandChecked = 0x10;

struct ICommandTarget : IUnknown {
    // Slot 3: ORs kCommandEnabled and kCommandChecked into flags; E_UNEXPECTED for an id the
    // target does not know in its current state.
    virtual HRESULT GetCommandState(ULONG commandId, ULONG* flags) = 0;
    // Slot 4.
    virtual HRESULT ExecuteCommand(ULONG commandId) = 0;

protected:
    ~ICommandTarget() = default;
};
DECLARE_INTERFACE_ID(ICommandTarget, hostapi::chosen::kCommandTarget);

struct ICommandRouter : IUnknown {
    // Slots 3 and 4 (named by this project; the host names them only by slot).
    virtual HRESULT RegisterTarget(ICommandTarget* target) = 0;
    virtual HRESULT UnregisterTarget(ICommandTarget* target) = 0;

protected:
    ~ICommandRouter() = default;
};
DECLARE_INTERFACE_ID(ICommandRouter, "972D2AC3-7A74-11D2-B6E8-00104B329645");

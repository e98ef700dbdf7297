// The module manager's state in small owned parts, one per concern: the module-wide tool state
// the commands keep, the module's clipboard, the link with the host-mode service and the
// registration as layer provider.
#pragma once

#include <vector>

#include "hostapi/host/HostModeService.h"
#include "hostapi/host/LayerService.h"
#include "hostapi/module/AnnovexTypes.h"
#include "platform/atl/ComPtr.h"

// The drawing tools chosen for both modes: markup and callout, with their anchor and fill.
struct ModuleToolState {
    annotationType markupShape = ANNOVEX_SELECT;
    BOOL selectToolFlag = TRUE;
    BOOL markupAnchor = FALSE;
    BOOL markupFill = FALSE;
    BOOL markupToolFlags[8] = {};  // text to inset image, in annotationType order
    annotationType calloutShape = PINNOTE_SELECT;
    BOOL calloutToolFlag = FALSE;
    BOOL calloutSelectToolFlag = TRUE;
    BOOL calloutAnchor = FALSE;
    BOOL calloutFill = FALSE;
};

// The markup copied by the module's own copy command: its stored bytes, its class and layer.
// Empty until a copy succeeds (a markup that stores nothing leaves nothing to paste).
struct ModuleClipboard {
    std::vector<BYTE> bytes;
    CLSID classId = {};
    ULONG layerId = 0;
    bool Empty() const { return bytes.empty(); }
    void Clear() { bytes.clear(); }
};

// The host-mode service while the module manager's sink is advised with it, and the mode.
struct HostModeLink {
    CComPtr<IHostModeService> service;
    LONG mode = 0;
    ULONG cookie = 0;
};

// The layer service the module manager is registered with as provider, and what it gave back.
struct LayerProviderRegistration {
    CComPtr<ILayerService> service;
    CComPtr<ILayerRegistration> registration;
    ULONG cookie = 0;
};

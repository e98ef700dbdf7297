// The module manager's state in small owned parts, one per concern: the module-wide tool state
// the commands keep, the module's clipboard, the link with the host-mode service and the
// registration as layer provider.
#pragma once

#include <memory>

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

// Markups copied by the module's own copy command: the bytes, their class and layer.
struct ModuleClipboard {
    std::unique_ptr<BYTE[]> bytes;
    ULONG size = 0;
    CLSID classId = {};
    ULONG layerId = 0;
    void Clear() {
        bytes.reset();
        size = 0;
    }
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

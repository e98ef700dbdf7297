// The stand-in host's running services, one line each: the class, its accessor on StandInHost
// and the service class id the object broker runs it under. A new host service is its own files,
// its include and one line here; StandInHost makes, registers and tells each of them.
#pragma once

#include "host/AnnotationService.h"
#include "host/AuthoringService.h"
#include "host/FrameBroker.h"
#include "host/FrameHandleObject.h"
#include "host/HostModeService.h"
#include "host/InteractionService.h"
#include "host/LayerService.h"
#include "host/PartInstanceServices.h"
#include "host/PreferenceService.h"
#include "host/RunningSymbolManager.h"
#include "host/UndoManager.h"
#include "hostapi/host/HostClassIds.h"
#include "module/ClassIds.h"

#define ANNOVEX_HOST_SERVICES(SERVICE)                                           \
    SERVICE(FrameBroker, Frame, hostapi::CLSID_QDFrame)                          \
    SERVICE(FrameHandleObject, FrameHandleService, hostapi::CLSID_QDFrameHandle) \
    SERVICE(InteractionService, Interaction, hostapi::CLSID_InteractionService)  \
    SERVICE(HostModeService, HostMode, hostapi::CLSID_HostModeService)           \
    SERVICE(AnnotationService, Annotation, hostapi::CLSID_AnnotationService)     \
    SERVICE(LayerService, Layers, hostapi::CLSID_LayerService)                   \
    SERVICE(AuthoringService, Authoring, hostapi::CLSID_AuthoringService)        \
    SERVICE(UndoManager, Undo, hostapi::CLSID_UndoManager)                       \
    SERVICE(TransformService, Transform, hostapi::CLSID_TransformService)        \
    SERVICE(AnchorFileService, AnchorFiles, hostapi::CLSID_AnchorFileService)    \
    SERVICE(RunningSymbolManager, Symbols, CLSID_SymbolManager)                  \
    SERVICE(PreferenceService, Preferences, hostapi::CLSID_PreferenceService)

// The table of ids the stand-in host names in its call record: every interface and service
// class of hostapi/.
#include "host/InterfaceNames.h"

#include "hostapi/host/AnnotationService.h"
#include "hostapi/host/AuthoringService.h"
#include "hostapi/host/CommandRouter.h"
#include "hostapi/host/FrameBroker.h"
#include "hostapi/host/FrameMenus.h"
#include "hostapi/host/FrameModule.h"
#include "hostapi/host/HostClassIds.h"
#include "hostapi/host/HostModeService.h"
#include "hostapi/host/InteractionService.h"
#include "hostapi/host/LayerService.h"
#include "hostapi/host/ObjectBroker.h"
#include "hostapi/host/UndoManager.h"
#include "hostapi/module/AnnovexManager.h"
#include "hostapi/module/MarkupLayers.h"
#include "hostapi/module/MarkupSettings.h"
#include "hostapi/module/ModuleManager.h"
#include "hostapi/module/TextSourceAndParts.h"
#include "hostapi/module/UndoBridge.h"

namespace host {

const char* KnownGuidName(const GUID& guid) {
    struct Named {
        GUID id;
        const char* name;
    };
    using namespace hostapi;
    static const Named kNames[] = {
        {IID_IUnknown, "IUnknown"},
        {IID_IKPAnnotationManager, "IKPAnnotationManager"},
        {IID_IAnnotationEventSource, "IAnnotationEventSource"},
        {IID_IAnnotationEventSink, "IAnnotationEventSink"},
        {IID_IAnnotationManager3D, "IAnnotationManager3D"},
        {IID_IAnnotationObject3D, "IAnnotationObject3D"},
        {IID_IAnnotationGroup3D, "IAnnotationGroup3D"},
        {IID_IAuthoringService, "IAuthoringService"},
        {IID_IAuthoringObject, "IAuthoringObject"},
        {IID_ILayerAuthoring, "ILayerAuthoring"},
        {IID_ICommandRouter, "ICommandRouter"},
        {IID_ICommandTarget, "ICommandTarget"},
        {IID_IQDFrameBroker, "IQDFrameBroker"},
        {IID_IFrameMenus, "IFrameMenus"},
        {IID_IQDFrameModule, "IQDFrameModule"},
        {IID_IHostModeService, "IHostModeService"},
        {IID_IHostModeSink, "IHostModeSink"},
        {IID_IInteractionService, "IInteractionService"},
        {IID_ICommandServiceSink, "ICommandServiceSink"},
        {IID_IViewInteraction, "IViewInteraction"},
        {IID_ILayerService, "ILayerService"},
        {IID_ILayerProvider, "ILayerProvider"},
        {IID_ILayerClient, "ILayerClient"},
        {IID_ILayerManager, "ILayerManager"},
        {IID_ILayerRegistration, "ILayerRegistration"},
        {IID_IQDObjectBroker, "IQDObjectBroker"},
        {IID_IQDObjectClient, "IQDObjectClient"},
        {IID_IUndoRedoManager, "IUndoRedoManager"},
        {IID_IUndoRedoAction, "IUndoRedoAction"},
        {IID_IAnnovexManager, "IAnnovexManager"},
        {IID_IAnnovexManagerPrivate, "IAnnovexManagerPrivate"},
        {IID_IAuthoringBinding, "IAuthoringBinding"},
        {CLSID_AnnovexManager, "CLSID_AnnovexManager"},
        {IID_IMarkupLayers, "IMarkupLayers"},
        {IID_IMarkupSettings, "IMarkupSettings"},
        {IID_ITextOptionSettings, "ITextOptionSettings"},
        {IID_ITextLabelSettings, "ITextLabelSettings"},
        {IID_IPreferenceSync, "IPreferenceSync"},
        {IID_ILineEndSettings, "ILineEndSettings"},
        {IID_IMarkupSettingsQuery, "IMarkupSettingsQuery"},
        {IID_ITextFrameStyle, "ITextFrameStyle"},
        {CLSID_AnnovexModuleManager, "CLSID_AnnovexModuleManager"},
        {IID_IAnnovexModuleManager, "IAnnovexModuleManager"},
        {IID_IAnnovexViewLookup, "IAnnovexViewLookup"},
        {IID_IAnnovexLoadState, "IAnnovexLoadState"},
        {IID_ISessionDataAccess, "ISessionDataAccess"},
        {IID_IViewSessionSink, "IViewSessionSink"},
        {IID_ITextSourceRegistration, "ITextSourceRegistration"},
        {IID_IBuildPartInstanceData, "IBuildPartInstanceData"},
        {CLSID_AnnovexUndoRedo, "CLSID_AnnovexUndoRedo"},
        {IID_IAnnovexUndoRedo, "IAnnovexUndoRedo"},
        {CLSID_UndoRedoObj, "CLSID_UndoRedoObj"},
        {IID_IUndoRedoObj, "IUndoRedoObj"},
        {CLSID_QDFrame, "CLSID_QDFrame"},
        {CLSID_QDFrameHandle, "CLSID_QDFrameHandle"},
        {CLSID_InteractionService, "CLSID_InteractionService"},
        {CLSID_HostModeService, "CLSID_HostModeService"},
        {CLSID_AnnotationService, "CLSID_AnnotationService"},
        {CLSID_LayerService, "CLSID_LayerService"},
        {CLSID_AuthoringService, "CLSID_AuthoringService"},
        {CLSID_UndoManager, "CLSID_UndoManager"},
        {IID_IHostModeService, "IHostModeService"},
        {IID_IHostModeSink, "IHostModeSink"},
        {IID_IInteractionService, "IInteractionService"},
        {IID_ICommandServiceSink, "ICommandServiceSink"},
        {IID_IViewInteraction, "IViewInteraction"},
        {IID_ILayerService, "ILayerService"},
        {IID_ILayerProvider, "ILayerProvider"},
        {IID_ILayerClient, "ILayerClient"},
        {IID_ILayerManager, "ILayerManager"},
        {IID_ILayerRegistration, "ILayerRegistration"},
        {IID_IQDObjectBroker, "IQDObjectBroker"},
        {IID_IQDObjectClient, "IQDObjectClient"},
        {IID_IUndoRedoManager, "IUndoRedoManager"},
        {IID_IUndoRedoAction, "IUndoRedoAction"},
        {IID_IAnnovexManager, "IAnnovexManager"},
        {IID_IAnnovexManagerPrivate, "IAnnovexManagerPrivate"},
        {IID_IAuthoringBinding, "IAuthoringBinding"},
        {CLSID_AnnovexManager, "CLSID_AnnovexManager"},
        {CLSID_AnnovexModuleManager, "CLSID_AnnovexModuleManager"},
        {IID_IAnnovexModuleManager, "IAnnovexModuleManager"},
        {IID_IAnnovexViewLookup, "IAnnovexViewLookup"},
        {IID_IAnnovexLoadState, "IAnnovexLoadState"},
        {IID_ISessionDataAccess, "ISessionDataAccess"},
        {IID_IViewSessionSink, "IViewSessionSink"},
        {CLSID_AnnovexUndoRedo, "CLSID_AnnovexUndoRedo"},
        {IID_IAnnovexUndoRedo, "IAnnovexUndoRedo"},
        {CLSID_UndoRedoObj, "CLSID_UndoRedoObj"},
        {IID_IUndoRedoObj, "IUndoRedoObj"},
        {CLSID_QDFrame, "CLSID_QDFrame"},
        {CLSID_QDFrameHandle, "CLSID_QDFrameHandle"},
        {CLSID_InteractionService, "CLSID_InteractionService"},
        {CLSID_HostModeService, "CLSID_HostModeService"},
        {CLSID_AnnotationService, "CLSID_AnnotationService"},
        {CLSID_LayerService, "CLSID_LayerService"},
        {CLSID_AuthoringService, "CLSID_AuthoringService"},
        {CLSID_UndoManager, "CLSID_UndoManager"},
        {kModuleNotificationInterest, "ModuleNotificationInterest"},
        {kSessionDataRecordKey, "SessionDataRecord"},
    };
    for (const auto& named : kNames) {
        if (named.id == guid) {
            return named.name;
        }
    }
    return nullptr;
}

}  // namespace host

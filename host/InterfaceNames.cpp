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

// Compares the id with each table row in turn and returns the name of the row that matches. The
// name is a string literal, so the pointer stays valid for the whole run and the caller must not
// free it.
const char* KnownGuidName(const GUID& guid) {
    // A plain aggregate, so that each table row can be written as a braced pair of id and name.
    struct Named {
        // The id is held by value, so a row can also take the temporary that GuidFromText returns.
        GUID id;
        // Points at a literal; nothing is allocated for a name.
        const char* name;
    };
    using namespace hostapi;
    // Static, so the table is set up once, on the first call, and reused by later ones. Its length
    // comes from the rows: a new id needs only a new row, plus the header that declares it. The
    // rows need no particular order, since the search below does not depend on one. The compiler
    // cannot check a name against its id, so when an id is renamed the string has to be changed by
    // hand. Class ids carry the CLSID_ prefix in their names, which tells them apart from
    // interface ids in the record.
    static const Named kNames[] = {
        {IID_IUnknown, "IUnknown"},
        {IID_IAnnotationEventSink, "IAnnotationEventSink"},
        {IID_IAnnotationEventSource, "IAnnotationEventSource"},
        {IID_IAnnotationGroup3D, "IAnnotationGroup3D"},
        {IID_IAnnotationManager3D, "IAnnotationManager3D"},
        {IID_IAnnotationObject3D, "IAnnotationObject3D"},
        {IID_IAnnotationSelect, "IAnnotationSelect"},
        {IID_IAnnovexLoadState, "IAnnovexLoadState"},
        {IID_IAnnovexManager, "IAnnovexManager"},
        {IID_IAnnovexManagerPrivate, "IAnnovexManagerPrivate"},
        {IID_IAnnovexModuleManager, "IAnnovexModuleManager"},
        {IID_IAnnovexUndoRedo, "IAnnovexUndoRedo"},
        {IID_IAnnovexViewLookup, "IAnnovexViewLookup"},
        {IID_IAuthoringBinding, "IAuthoringBinding"},
        {IID_IAuthoringObject, "IAuthoringObject"},
        {IID_IAuthoringService, "IAuthoringService"},
        {IID_IBuildPartInstanceData, "IBuildPartInstanceData"},
        {IID_ICommandRouter, "ICommandRouter"},
        {IID_ICommandServiceSink, "ICommandServiceSink"},
        {IID_ICommandTarget, "ICommandTarget"},
        {IID_IFrameMenus, "IFrameMenus"},
        {IID_IHostModeService, "IHostModeService"},
        {IID_IHostModeSink, "IHostModeSink"},
        {IID_IInteractionService, "IInteractionService"},
        {IID_IKPAnnotationManager, "IKPAnnotationManager"},
        {IID_ILayerAuthoring, "ILayerAuthoring"},
        {IID_ILayerClient, "ILayerClient"},
        {IID_ILayerLegend, "ILayerLegend"},
        {IID_ILayerManager, "ILayerManager"},
        {IID_ILayerManagerExt, "ILayerManagerExt"},
        {IID_ILayerManagerItems, "ILayerManagerItems"},
        {IID_ILayerPermissionQuery, "ILayerPermissionQuery"},
        {IID_ILayerPermissions, "ILayerPermissions"},
        {IID_ILayerProvider, "ILayerProvider"},
        {IID_ILayerRegistration, "ILayerRegistration"},
        {IID_ILayerService, "ILayerService"},
        {IID_ILayerServiceExt, "ILayerServiceExt"},
        {IID_ILineEndSettings, "ILineEndSettings"},
        {IID_IMarkupLayers, "IMarkupLayers"},
        {IID_IMarkupSettings, "IMarkupSettings"},
        {IID_IMarkupSettingsQuery, "IMarkupSettingsQuery"},
        {IID_IPreferenceSync, "IPreferenceSync"},
        {IID_IQDFrameBroker, "IQDFrameBroker"},
        {IID_IQDFrameModule, "IQDFrameModule"},
        {IID_IQDObjectBroker, "IQDObjectBroker"},
        {IID_IQDObjectClient, "IQDObjectClient"},
        {IID_ISessionDataAccess, "ISessionDataAccess"},
        {IID_ITextFrameStyle, "ITextFrameStyle"},
        {IID_ITextLabelSettings, "ITextLabelSettings"},
        {IID_ITextOptionSettings, "ITextOptionSettings"},
        {IID_ITextSourceRegistration, "ITextSourceRegistration"},
        {IID_IUndoRedoAction, "IUndoRedoAction"},
        {IID_IUndoRedoManager, "IUndoRedoManager"},
        {IID_IUndoRedoObj, "IUndoRedoObj"},
        {IID_IViewInteraction, "IViewInteraction"},
        {IID_IViewSessionSink, "IViewSessionSink"},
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
        // The module's own classes, which the module passes as provider class and record key.
        {GuidFromText("2750FBD0-61EC-11D2-B6AE-00105A1B0657"), "CLSID_AnnovexModuleManager"},
        {kOldMarkupRecordKey, "CLSID_AnnovexManager"},
    };
    // A linear search from the top: if two rows held the same id, the upper one would give the
    // name and the lower one would not be reached. For example, IID_IUnknown is found at the first
    // row, while an unknown id is compared with all of them.
    for (const auto& named : kNames) {
        // The whole id is compared, so ids that differ in a single digit count as different.
        if (named.id == guid) {
            return named.name;
        }
    }
    // Null means that no row matched. A caller must test for it before using the result as text,
    // since building a std::string from a null pointer is undefined.
    return nullptr;
}

}  // namespace host

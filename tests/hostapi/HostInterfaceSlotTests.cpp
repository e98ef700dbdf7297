// The host calls the module, and the module the host, by vtable slot: each named method must sit
// at the slot the host gives it (counted from 0, so slot 3 is the first after IUnknown's three),
// and each interface must carry the id the host publishes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "hostapi/host/AnnotationService.h"
#include "hostapi/host/AuthoringService.h"
#include "hostapi/host/CommandRouter.h"
#include "hostapi/host/DocumentView.h"
#include "hostapi/host/FrameBroker.h"
#include "hostapi/host/FrameMenus.h"
#include "hostapi/host/FrameModule.h"
#include "hostapi/host/HostClassIds.h"
#include "hostapi/host/HostModeService.h"
#include "hostapi/host/InteractionService.h"
#include "hostapi/host/LayerService.h"
#include "hostapi/host/MarkupObjects.h"
#include "hostapi/host/ModelTree.h"
#include "hostapi/host/NodeServices.h"
#include "hostapi/host/ObjectBroker.h"
#include "hostapi/host/PartInstances.h"
#include "hostapi/host/Preferences.h"
#include "hostapi/host/UndoManager.h"
#include "hostapi/host/View3D.h"
#include "hostapi/host/ViewSettings.h"
#include "hostapi/module/AnnovexManager.h"
#include "hostapi/module/AnnovexPart.h"
#include "hostapi/module/MarkupLayers.h"
#include "hostapi/module/MarkupSettings.h"
#include "hostapi/module/ModuleManager.h"
#include "hostapi/module/TextSourceAndParts.h"
#include "hostapi/module/UndoBridge.h"
#include "platform/com/PersistMemory.h"

namespace {

// The vtable slot of a virtual method, read from its member-pointer representation as the
// Itanium C++ ABI (gcc and clang on Linux) lays it out: 1 + the byte offset in the vtable.
template <class Method>
long SlotOf(Method method) {
    // The ABI makes a member function pointer two words: the function address or coded vtable
    // offset, then the adjustment to this.
    struct Representation {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    };
    // Stops the build where member pointers have another size, since the copy below would then
    // read the wrong bytes.
    static_assert(sizeof(Method) == sizeof(Representation));
    Representation representation;
    // Copied as bytes, because reading the member pointer through a cast to an unrelated type
    // would be undefined behaviour.
    std::memcpy(&representation, &method, sizeof representation);
    // For a virtual method the first word is odd, an even offset plus 1; for an ordinary method it
    // is the function's address, whose low bit is clear. The result -1 matches no slot, so a
    // method that lost its virtual fails its check.
    if ((representation.pointer & 1u) == 0) {
        return -1;  // not a virtual method
    }
    // With 8-byte pointers, slot 3 lies at offset 24 and is stored as 25; (25 - 1) / 8 gives 3
    // again.
    return static_cast<long>((representation.pointer - 1) / sizeof(void*));
}

// Takes the method's address, so the name must be declared exactly as written and must not be
// overloaded. The interface and method names are printed on failure, since the slot numbers alone
// would not tell which line broke.
#define EXPECT_SLOT(Interface, Method, slot) \
    EXPECT_EQ(SlotOf(&Interface::Method), slot) << #Interface "::" #Method

// A method at slot n proves that n virtual methods come before it, so one late method guards the
// count of all the earlier ones. It does not prove their order: two unlisted methods could change
// places unnoticed. When an interface gains a method, add it where the host has it, not where it
// reads best.
TEST(HostInterfaceSlotTests, HostServicesKeepTheirSlots) {
    EXPECT_SLOT(IUnknown, QueryInterface, 0);
    // QueryInterface at 0 and Release at 2 leave exactly one slot, 1, for AddRef; the interfaces
    // below build on these three.
    EXPECT_SLOT(IUnknown, Release, 2);
    EXPECT_SLOT(IQDObjectBroker, EnumRunningObjectsByClass, 3);
    EXPECT_SLOT(IQDObjectBroker, GetInterface, 7);
    EXPECT_SLOT(IQDObjectClient, OnBrokerNotify, 3);
    EXPECT_SLOT(IQDObjectClient, SetObjectBroker, 4);
    // The first checked method sits at 32, so the declarations ahead of it must all stay, even
    // those nobody calls: removing one would shift every later method down by one.
    EXPECT_SLOT(IQDFrameBroker, SetURL, 32);
    EXPECT_SLOT(IQDFrameBroker, SetStatusLineText, 41);
    EXPECT_SLOT(IQDFrameBroker, GetTitle, 43);
    EXPECT_SLOT(IQDFrameBroker, AddModelessDialog, 63);
    EXPECT_SLOT(IQDFrameBroker, RemoveModelessDialog, 64);
    EXPECT_SLOT(IFrameMenus, ShowMenu, 9);
    EXPECT_SLOT(IQDFrameModule, GetResourceHandle, 3);
    // GetCommandState is at 6 here but at 3 in ICommandTarget below. The same name in two
    // interfaces says nothing about its slot, so each is checked on its own.
    EXPECT_SLOT(IQDFrameModule, GetCommandState, 6);
    EXPECT_SLOT(IQDFrameModule, Reserved9, 9);
    EXPECT_SLOT(ICommandTarget, GetCommandState, 3);
    EXPECT_SLOT(ICommandTarget, ExecuteCommand, 4);
    EXPECT_SLOT(ICommandRouter, RegisterTarget, 3);
    EXPECT_SLOT(ICommandRouter, UnregisterTarget, 4);
    // The advise and unadvise methods are checked as a pair: if they changed places, a sink meant
    // to be removed would be added instead.
    EXPECT_SLOT(IInteractionService, AdviseCommandSink, 3);
    EXPECT_SLOT(IInteractionService, UnadviseCommandSink, 4);
    EXPECT_SLOT(IInteractionService, GetViewInteraction, 5);
    EXPECT_SLOT(IInteractionService, ClaimCode, 7);
    EXPECT_SLOT(ICommandServiceSink, ToggleActiveMode, 4);
    EXPECT_SLOT(IViewInteraction, AdvisePickSink, 20);
    EXPECT_SLOT(IViewInteraction, UnadvisePickSink, 21);
    EXPECT_SLOT(IHostModeService, Advise, 3);
    EXPECT_SLOT(IHostModeService, Unadvise, 4);
    EXPECT_SLOT(IHostModeService, GetMode, 5);
    EXPECT_SLOT(IHostModeSink, OnHostModeChanged, 3);
    EXPECT_SLOT(ILayerService, RegisterProvider, 3);
    EXPECT_SLOT(ILayerService, UnregisterProvider, 4);
    // Binding is at 3 and unbinding at 6, so two further methods must stay declared between them.
    EXPECT_SLOT(ILayerProvider, BindLayer, 3);
    EXPECT_SLOT(ILayerProvider, UnbindLayer, 6);
    // ILayerManager and ILayerManagerItems are separate tables rather than one extending the
    // other: slot 13 is GetItem in the first and SetLayerDisplay in the second. A pointer to one
    // must never be cast to the other; ask for it by QueryInterface.
    EXPECT_SLOT(ILayerManager, RemoveItem, 6);
    EXPECT_SLOT(ILayerManager, GetItemIds, 10);
    EXPECT_SLOT(ILayerManager, GetItem, 13);
    EXPECT_SLOT(ILayerManager, SetItemSelected, 15);
    EXPECT_SLOT(ILayerManager, SetItemState, 18);
    EXPECT_SLOT(ILayerManagerItems, AddLayerByName, 5);
    EXPECT_SLOT(ILayerManagerItems, RenameLayer, 11);
    EXPECT_SLOT(ILayerManagerItems, SetLayerDisplay, 13);
    EXPECT_SLOT(ILayerManagerExt, RegisterLayer, 24);
    // GetLayerIdentity is at 25 here and at 13 in ILayerLegend, so the two interfaces cannot stand
    // in for each other.
    EXPECT_SLOT(ILayerManagerExt, GetLayerIdentity, 25);
    EXPECT_SLOT(ILayerLegend, GetLayerIdentity, 13);
    EXPECT_SLOT(ILayerLegend, ApplyLegend, 15);
    // QueryPermission is the first method here but the second in ILayerPermissions, which has
    // another method ahead of it.
    EXPECT_SLOT(ILayerPermissionQuery, QueryPermission, 3);
    EXPECT_SLOT(ILayerPermissions, QueryPermission, 4);
    EXPECT_SLOT(ILayerPermissions, NotifyCreateDenied, 7);
    EXPECT_SLOT(IAnnotationSelect, GetSelectState, 4);
    EXPECT_SLOT(IAnnotationSelect, SetLayerSelected, 5);
    EXPECT_SLOT(IAnnotationState, GetEditAllowed, 3);
    EXPECT_SLOT(IAnnotationState, SetEditAllowed, 4);
    // The setter comes before the getter, 7 and then 8. Swapping the two declarations would still
    // compile and would make a read act as a write.
    EXPECT_SLOT(ILayer, SetName, 7);
    EXPECT_SLOT(ILayer, GetName, 8);
    EXPECT_SLOT(ILayer, GetDescription, 10);
    EXPECT_SLOT(ILayer, SetCommandOption, 11);
    EXPECT_SLOT(ILayerItem, GetItemId, 4);
    EXPECT_SLOT(ILayerItem, GetObject, 6);
    EXPECT_SLOT(ILayerItem, SetType, 7);
    EXPECT_SLOT(ILayerItem, SetState, 13);
    EXPECT_SLOT(ILayerItem, GetState, 14);
    // These agree with the order in LOGGED_LAYER_CLIENT, where the numbers in the reserved names
    // are their slots: ClientReserved3 and ClientReserved4 fill 3 and 4, and ClientReserved6 sits
    // between OnLayerUnloaded at 5 and OnLayerItemVisibility at 7.
    EXPECT_SLOT(ILayerClient, OnLayerUnloaded, 5);
    EXPECT_SLOT(ILayerClient, OnLayerItemVisibility, 7);
    EXPECT_SLOT(ILayerClient, OnLayerLoaded, 10);
    EXPECT_SLOT(ILayerClient, OnLayerItemAdded, 11);
    // Slot 12 follows directly after the last ILayerClient method at 11. The later interface only
    // appends, so its first twelve slots still serve a caller that knows just ILayerClient.
    EXPECT_SLOT(ILayerClient2, OnLayerPropertyChanged, 12);
    EXPECT_SLOT(IKPAnnotationManager, GetCalloutManager, 7);
    EXPECT_SLOT(IAnnotationEventSource, Advise, 3);
    EXPECT_SLOT(IAnnotationEventSource, Unadvise, 4);
    EXPECT_SLOT(IAnnotationEventSink, OnAnnotationEvent, 3);
    EXPECT_SLOT(IAnnotationManager3D, RemoveAnnotation, 7);
    EXPECT_SLOT(IAuthoringService, GetAuthoringObject, 3);
    EXPECT_SLOT(IAuthoringObject, GetAuthorAttributes, 17);
    EXPECT_SLOT(IAuthoringObject, FindAuthoredLayer, 21);
    EXPECT_SLOT(IAuthoringObject, AuthorLegend, 25);
    EXPECT_SLOT(IAuthoringObject, AuthorControl, 27);
    EXPECT_SLOT(ILayerAuthoring, GenerateReport, 7);
    // Undo at 3 and Name at 5 leave one slot between them, which is where Redo belongs.
    EXPECT_SLOT(IUndoRedoAction, Undo, 3);
    EXPECT_SLOT(IUndoRedoAction, Name, 5);
}

TEST(HostInterfaceSlotTests, ViewAndModelServicesKeepTheirSlots) {
    EXPECT_SLOT(IView3DObjects, Draw, 4);
    EXPECT_SLOT(IView3DObjects, GetCameraMount, 22);
    // The three conversions have nearly the same name and differ in what they convert from and to,
    // so a mix-up is easy to overlook by eye; the slot numbers 27, 29 and 30 catch it.
    EXPECT_SLOT(IView3DObjects, NormalizedScreenPointFromWorldPoint, 27);
    EXPECT_SLOT(IView3DObjects, NormalizedScreenPointFromScreenPoint, 29);
    EXPECT_SLOT(IView3DObjects, ScreenPointFromNormalizedScreenPoint, 30);
    EXPECT_SLOT(ICameraMount, GetViewVectorLength, 25);
    EXPECT_SLOT(IViewAttribute, GetValue, 10);
    EXPECT_SLOT(IViewWindow, GetNodeRelation, 15);
    EXPECT_SLOT(IViewWindow, GetDrawingAreaSize, 36);
    EXPECT_SLOT(IViewWindow, EnableViewInput, 55);
    EXPECT_SLOT(IViewWindow, SetViewCursor, 69);
    EXPECT_SLOT(IViewEventSource, Advise, 3);
    EXPECT_SLOT(IViewEventSource, Unadvise, 4);
    EXPECT_SLOT(IViewEventSink, OnViewEvent, 3);
    EXPECT_SLOT(IManage3DObjects, GetParent, 7);
    EXPECT_SLOT(IManage3DObjects, GetName, 8);
    EXPECT_SLOT(IManage3DObjects, GetSelectionManager, 11);
    EXPECT_SLOT(IManage3DObjects, GetVisibilityManager, 12);
    // GetID and GetKey are neighbours, 17 and 18. A shift by one would return the one where the
    // other was asked for.
    EXPECT_SLOT(IManage3DObjects, GetID, 17);
    EXPECT_SLOT(IManage3DObjects, GetKey, 18);
    EXPECT_SLOT(IManage3DObjects, GetLoadedParts, 25);
    EXPECT_SLOT(IManage3DObjects, GetExtents, 27);
    EXPECT_SLOT(ISelectionManager, GetSelectedNodeSet, 16);
    // Advise has no fixed place among the services: it is at 5 here, 3 in IViewEventSource, 4 in
    // INodeChangeSource and 9 in IViewSettings. Do not copy a number from one interface to
    // another.
    EXPECT_SLOT(IVisibilityManager, Advise, 5);
    EXPECT_SLOT(IVisibilityManager, Unadvise, 6);
    EXPECT_SLOT(IVisibilityManager, GetVisibilityState, 7);
    EXPECT_SLOT(IVisibilityManager, GetVisibility, 9);
    // The first, third and last of the seven notifications, 3 to 9. An added or dropped method
    // would move NotifyEndVisibility off 9.
    EXPECT_SLOT(IVisibilitySink, NotifyVisible, 3);
    EXPECT_SLOT(IVisibilitySink, NotifySetState, 5);
    EXPECT_SLOT(IVisibilitySink, NotifyEndVisibility, 9);
    EXPECT_SLOT(INodeSet, First, 3);
    EXPECT_SLOT(INodeSet, NumPartNodes, 5);
    EXPECT_SLOT(INodeSet, FirstPart, 8);
    EXPECT_SLOT(INodeSet, NextPart, 9);
    EXPECT_SLOT(INodeSetModel, SetModel, 12);
    // GetParent is at 8 in this interface and at 7 in IManage3DObjects, another pair that shares a
    // name but not a slot.
    EXPECT_SLOT(INodeRelation, GetChildCount, 5);
    EXPECT_SLOT(INodeRelation, GetChildren, 7);
    EXPECT_SLOT(INodeRelation, GetParent, 8);
    EXPECT_SLOT(INodeRelation, IsPartNode, 9);
    EXPECT_SLOT(INodeRelation, IsAbove, 11);
    EXPECT_SLOT(INodeRelation, GetNodeName, 14);
    EXPECT_SLOT(IAnchorReference, FindNodeForPath, 11);
    EXPECT_SLOT(INodeChangeSource, Advise, 4);
    EXPECT_SLOT(INodeChangeSource, Unadvise, 5);
    EXPECT_SLOT(INodeChangeSink, OnNodeChange, 3);
    EXPECT_SLOT(IPartMetaData, GetAttributeReader, 3);
    EXPECT_SLOT(IPartAttributeReader, GetAttributeValue, 3);
    EXPECT_SLOT(IPartAttributeReader, GetAttributeNames, 4);
    // GetNodeMatrix is at 7 here but at 43 in INodeTransform, which therefore needs forty methods
    // of its own or inherited between IUnknown's three and this one.
    EXPECT_SLOT(INodeMatrixSource, GetNodeMatrix, 7);
    EXPECT_SLOT(IViewSettings, GetUnitsEnabled, 3);
    EXPECT_SLOT(IViewSettings, GetCurrentUnit, 5);
    EXPECT_SLOT(IViewSettings, ConvertWidth, 7);
    EXPECT_SLOT(IViewSettings, ConvertLength, 8);
    EXPECT_SLOT(IViewSettings, Advise, 9);
    EXPECT_SLOT(IViewSettings, Unadvise, 10);
    EXPECT_SLOT(IViewSettingsSink, OnViewSettingsChanged, 3);
    EXPECT_SLOT(IQDDocumentView, GetDocumentHandle, 6);
    EXPECT_SLOT(ITransformService, GetNodeTransform, 5);
    EXPECT_SLOT(INodeTransform, GetNodeMatrix, 43);
    EXPECT_SLOT(IAnchorFileService, FindPartInstance, 3);
    EXPECT_SLOT(IAnchorFileService, GetAnchorFile, 5);
    EXPECT_SLOT(IAnchorFileService, ResetViewAnchors, 6);
    EXPECT_SLOT(IAnchorFileService, AnchorFileMissing, 7);
    EXPECT_SLOT(IAnchorFile, GetInstanceAttributeNames, 6);
    EXPECT_SLOT(IAnchorResolver, Resolve, 8);
    EXPECT_SLOT(IPartLocation, Init, 3);
    EXPECT_SLOT(IPartInstance, GetAttributeValue, 11);
    EXPECT_SLOT(IPartInstance, SetTessaPartLocation, 12);
}

// The records the host and the module share keep the host's field widths and order.
TEST(HostInterfaceSlotTests, SharedRecordsKeepTheirLayout) {
    // The fields must be 32 bits wide. A plain long would take 8 bytes on 64-bit Linux and push
    // everything after it out of place. This is checked at compile time, the offsets below at run
    // time.
    static_assert(sizeof(NodeChangeNotice::kind) == 4 && sizeof(NodeChangeNotice::status) == 4);
    EXPECT_EQ(offsetof(NodeChangeNotice, phase), 4u);
    // Two 4-byte fields come first, so the pointer starts at 8 without padding whether pointers
    // are 4 or 8 bytes wide.
    EXPECT_EQ(offsetof(NodeChangeNotice, keys), 8u);
    // Written with sizeof(void*) because the count follows a pointer: offset 16 in a 64-bit build,
    // 12 in a 32-bit one.
    EXPECT_EQ(offsetof(NodeChangeNotice, count), 8u + sizeof(void*));
    EXPECT_EQ(offsetof(AttributeDate, second), 6u);
    // The offset follows the pointer size, so it is 8 in a 64-bit build.
    EXPECT_EQ(offsetof(AttributeValue, text), sizeof(void*));
    // Only the total is checked here: a widened or added field shows, but two fields of equal
    // width could swap unnoticed.
    EXPECT_EQ(sizeof(ViewUnitRecord), 16u);
}

// Mostly setters, whose slots are far apart in the long interfaces. Listing a few along the table
// narrows down where a wrong declaration lies: the last method that still passes comes before it.
TEST(HostInterfaceSlotTests, MarkupInterfacesKeepTheirSlots) {
    EXPECT_SLOT(IAnnotationAttributes, SetTextColor, 4);
    EXPECT_SLOT(IAnnotationAttributes, SetLineColor, 8);
    EXPECT_SLOT(IAnnotationAttributes, SetLineWidth, 19);
    EXPECT_SLOT(IAnnotationAttributes, SetLineStipple, 29);
    EXPECT_SLOT(IAnnotationAttributes, SetEdgeStipple, 31);
    EXPECT_SLOT(IAnnotationAttributes, SetEdgeWidth, 33);
    EXPECT_SLOT(IAnnotationAttributes, SetFillMode, 39);
    EXPECT_SLOT(IAnnotationAttributes, SetFill, 41);
    EXPECT_SLOT(IAnnotationAttributes, SetTextFrameShape, 43);
    EXPECT_SLOT(IAnnotationAttributes, SetDrawOption, 44);
    EXPECT_SLOT(IAnnotationAttributes, SetVisibility, 48);
    EXPECT_SLOT(IAnnotationAttributes, SetViewValue, 50);
    // The first and a late method together: fifteen slots, 3 to 17, have to be filled for
    // SetEndWidth to land in place.
    EXPECT_SLOT(ILineEnds, SetStartStyle, 3);
    EXPECT_SLOT(ILineEnds, SetEndWidth, 17);
    EXPECT_SLOT(ILineEndPoints, AddStartPoint, 3);
    EXPECT_SLOT(ILineEndPoints, AddEndPoint, 4);
    EXPECT_SLOT(ITextFont, SetFont, 3);
    EXPECT_SLOT(IAnchoredAnnotation, SetAnchorPoint, 3);
    EXPECT_SLOT(IAnchoredAnnotation, GetNodePath, 6);
    EXPECT_SLOT(IAnchoredAnnotation, SetBoxCenter, 8);
    EXPECT_SLOT(IPartAnchors, SetMarkupId, 5);
    EXPECT_SLOT(IPartAnchor, SetVisibility, 3);
    EXPECT_SLOT(IPartAnchor, GetPoint, 6);
    EXPECT_SLOT(IPartAnchor, SetPoint, 9);
    // SetNodePath comes before GetNodePath here, and IAnchoredAnnotation has a GetNodePath of its
    // own at 6.
    EXPECT_SLOT(IPartAnchor, SetNodePath, 17);
    EXPECT_SLOT(IPartAnchor, GetNodePath, 18);
    EXPECT_SLOT(IByteBlob, GetBytes, 4);
    EXPECT_SLOT(IAnnotationText, SetText, 3);
    EXPECT_SLOT(IAnnotationText, GetText, 4);
    EXPECT_SLOT(IAnnotationPersistOption, SetPersistOption, 3);
    // The checks start at 60 and run to 86, so a single method missing anywhere in the first sixty
    // slots makes all of these lines fail together. Look for the fault ahead of the first failing
    // line, not at it.
    EXPECT_SLOT(ICalloutAttributes, SetCalloutValue1, 60);
    EXPECT_SLOT(ICalloutAttributes, SetAlphaId, 64);
    EXPECT_SLOT(ICalloutAttributes, SetSymbolValue1, 72);
    EXPECT_SLOT(ICalloutAttributes, SetSymbolExtent3, 82);
    EXPECT_SLOT(ICalloutAttributes, SetSymbolLibrary, 86);
    EXPECT_SLOT(ICalloutFrame, SetFrameOption, 4);
    EXPECT_SLOT(ICalloutFrame, SetFrameSizeUnit, 18);
    EXPECT_SLOT(IAnnotationPinnote, GetAnchorMode, 11);
    EXPECT_SLOT(ITextMarkup, SetTextOption, 12);
    // From here to the inset image, the shape interfaces all have their checked methods at 10 or
    // 11. The equal numbers make a wrong cast dangerous: a call meant for one shape would reach a
    // real method of another, with different arguments, instead of failing.
    EXPECT_SLOT(IFloatingTextMarkup, Place, 10);
    EXPECT_SLOT(ILineMarkup, SetLine, 10);
    EXPECT_SLOT(IPolylineMarkup, SetPolylineId, 10);
    EXPECT_SLOT(IPolylineMarkup, AddPolylineVertex, 11);
    EXPECT_SLOT(IFreehandMarkup, SetFreehandId, 10);
    EXPECT_SLOT(IFreehandMarkup, AddFreehandVertex, 11);
    EXPECT_SLOT(IRectangleMarkup, SetRectangle, 10);
    EXPECT_SLOT(IRectangleMarkup, AddRectangleCorner, 11);
    EXPECT_SLOT(IPolygonMarkup, SetPolygonId, 10);
    EXPECT_SLOT(IPolygonMarkup, AddPolygonVertex, 11);
    EXPECT_SLOT(IEllipseMarkup, SetEllipse, 10);
    EXPECT_SLOT(IEllipseMarkup, AddEllipsePoint, 11);
    EXPECT_SLOT(IInsetImageMarkup, SetInsetImage, 10);
    EXPECT_SLOT(IInsetImageMarkup, AddInsetImageCorner, 11);
    // The order is that of the standard COM interface: GetClassID, IsDirty, Load, Save,
    // GetSizeMax, InitNew, at 3 to 8.
    EXPECT_SLOT(IPersistMemory, GetClassID, 3);
    EXPECT_SLOT(IPersistMemory, Load, 5);
    EXPECT_SLOT(IPersistMemory, InitNew, 8);
}

// Commit has no common slot: it is at 18 for lines, 13 for edges, 9 for fills, 11 for fonts and
// text frames, and 23 for the symbol library. Code that treats the pages alike must still call it
// through the right interface.
TEST(HostInterfaceSlotTests, PreferencePagesKeepTheirSlots) {
    EXPECT_SLOT(IPreferenceService, GetCategory, 3);
    EXPECT_SLOT(IPreferenceCategory, SelectSection, 4);
    EXPECT_SLOT(IPreferenceCategory, EntryExists, 6);
    EXPECT_SLOT(ILinePreferences, GetColor, 4);
    EXPECT_SLOT(ILinePreferences, SetUnitWidth, 9);
    EXPECT_SLOT(ILinePreferences, GetLineEnds, 14);
    EXPECT_SLOT(ILinePreferences, GetDecorationExtents, 17);
    EXPECT_SLOT(ILinePreferences, Commit, 18);
    EXPECT_SLOT(IEdgePreferences, GetStyle, 12);
    EXPECT_SLOT(IEdgePreferences, Commit, 13);
    EXPECT_SLOT(IFillPreferences, GetPattern, 6);
    EXPECT_SLOT(IFillPreferences, Commit, 9);
    EXPECT_SLOT(IFontPreferences, GetFaceName, 6);
    EXPECT_SLOT(IFontPreferences, Commit, 11);
    EXPECT_SLOT(ITextFramePreferences, SetFrameShape, 5);
    // Commit is not the end of this interface: the methods from SetUnitsMode at 12 to
    // GetIncludeLabels at 34 come after it, so new declarations must not be slipped in before it.
    EXPECT_SLOT(ITextFramePreferences, Commit, 11);
    EXPECT_SLOT(ITextFramePreferences, SetUnitsMode, 12);
    EXPECT_SLOT(ITextFramePreferences, GetFrameSizeMode, 14);
    EXPECT_SLOT(ITextFramePreferences, SetFrameSizeUnit, 21);
    EXPECT_SLOT(ITextFramePreferences, GetAttributeFilter, 29);
    EXPECT_SLOT(ITextFramePreferences, AddFilterName, 31);
    EXPECT_SLOT(ITextFramePreferences, GetIncludeLabels, 34);
    EXPECT_SLOT(ICalloutPreferences, GetNextAlphaId, 8);
    EXPECT_SLOT(ICalloutPreferences, GetCalloutValue5, 14);
    // SetUnitsMode is at 9 here and at 12 in ITextFramePreferences.
    EXPECT_SLOT(ISymbolLibraryPreferences, SetUnitsMode, 9);
    EXPECT_SLOT(ISymbolLibraryPreferences, GetSymbolExtentUnit, 18);
    EXPECT_SLOT(ISymbolLibraryPreferences, GetLibraryLocation, 20);
    EXPECT_SLOT(ISymbolLibraryPreferences, Commit, 23);
}

// Here the module's own interfaces are held to their slots. Callers built against them use the
// numbers, so tidying the order of a class declaration would break those callers without a compile
// error.
TEST(HostInterfaceSlotTests, ModuleInterfacesKeepTheirSlots) {
    EXPECT_SLOT(IAnnovexModuleManager, GetQDFrameBroker, 3);
    EXPECT_SLOT(IAnnovexModuleManager, GetState, 5);
    EXPECT_SLOT(IAnnovexModuleManager, GetFill, 8);
    EXPECT_SLOT(IAnnovexManager, BindViewHandle, 3);
    EXPECT_SLOT(IAnnovexManager, GetSessionData, 8);
    EXPECT_SLOT(IAnnovexManager, RemoveAllMarkups, 13);
    EXPECT_SLOT(IAnnovexManager, SyncSessionData, 15);
    EXPECT_SLOT(IAnnovexManager, Redraw, 24);
    EXPECT_SLOT(IAnnovexManager, AddAnnotationMarkup, 29);
    // The private interface counts again from 3, as it has its own table: its slot 3 is
    // LoadMarkupRecords, while slot 3 of IAnnovexManager is BindViewHandle.
    EXPECT_SLOT(IAnnovexManagerPrivate, LoadMarkupRecords, 3);
    EXPECT_SLOT(IAnnovexManagerPrivate, SetLayerManager, 4);
    EXPECT_SLOT(IAnnovexManagerPrivate, GetMarkupLayer, 5);
    EXPECT_SLOT(IAnnovexManagerPrivate, SetUndoObject, 6);
    EXPECT_SLOT(IAnnovexManagerPrivate, AddMarkupFromBytes, 10);
    EXPECT_SLOT(IAuthoringBinding, SetAuthoringService, 3);
    EXPECT_SLOT(IRemoveAllPromptSetting, GetRemoveAllPrompt, 4);
    EXPECT_SLOT(IAnnovexUndoRedo, BindData, 3);
    EXPECT_SLOT(IAnnovexUndoRedo, AddMarkup, 6);
    // The odd capital in InValidate is part of the declared name, and the macro needs it exactly
    // so.
    EXPECT_SLOT(IUndoRedoObj, InValidate, 8);
    EXPECT_SLOT(IAnnovexViewLookup, GetManagerForView, 3);
    EXPECT_SLOT(ISessionDataAccess, LoadActiveSessionData, 4);
    EXPECT_SLOT(IViewSessionSink, OnSessionEvent, 3);
    EXPECT_SLOT(IMarkupSettings, SetLineColor, 3);
    EXPECT_SLOT(IMarkupSettings, SetFontSize, 17);
    // The setter has the same slot, 21, as GetTextFrameShape in IMarkupSettingsQuery. Calling
    // through the wrong one of the two interfaces would therefore write where a read was meant, or
    // the reverse.
    EXPECT_SLOT(IMarkupSettings, SetTextFrameShape, 21);
    EXPECT_SLOT(ILineEndSettings, SetLineEndWidth, 10);
    EXPECT_SLOT(IMarkupSettingsQuery, GetTextFrameShape, 21);
    EXPECT_SLOT(IMarkupSettingsQuery, GetAddTextToSiblings, 22);
    EXPECT_SLOT(IMarkupSettingsQuery, GetLineEndWidth, 32);
    EXPECT_SLOT(IMarkupSettingsQuery, GetNextAlphaCalloutId, 35);
    EXPECT_SLOT(IMarkupSettingsQuery, GetCalloutValue5, 38);
    EXPECT_SLOT(IMarkupLayers, AddLayerWithLegend, 3);
    EXPECT_SLOT(IMarkupLayers, SetLayerDisplay, 19);
    EXPECT_SLOT(IMarkupLayers, GetLayerItemCount, 21);
    EXPECT_SLOT(ITextFrameStyle, GetTextFrameStyle, 4);
    EXPECT_SLOT(ITextSourceRegistration, UnregisterTextSource, 4);
    EXPECT_SLOT(IBuildPartInstanceData, BuildPartInstanceData, 3);
}

TEST(HostInterfaceSlotTests, InterfacesCarryThePublishedIds) {
    struct Case {
        // A reference works for both kinds of entry: it binds to an existing id, and a temporary
        // bound in this braced initialisation lives as long as the array.
        const IID& bound;
        const char* published;
    };
    // Some ids are easy to confuse: the anchor file service and the part location differ in one
    // digit, 4610 against 4616, and CLSID_NodeSet and INodeSetModel in two. Compare every digit
    // when adding a row.
    const Case cases[] = {
        {UuidOf<IQDFrameBroker>(), "{6AA82BBF-1E19-11D1-9288-006097D41E30}"},
        {UuidOf<IFrameMenus>(), "{BD9FD38A-61E6-11D2-980E-0060B0C10195}"},
        {UuidOf<IQDObjectClient>(), "{F2EE4C43-0FFB-11D1-8866-006097D423FB}"},
        {UuidOf<IHostModeSink>(), "{D8E328FA-3978-40BF-BF93-F8D6076096A3}"},
        {UuidOf<IAnnotationEventSink>(), "{9E944820-A02A-11D1-91FE-006097D41DAE}"},
        {UuidOf<IAnnovexManager>(), "{2750FBCD-61EC-11D2-B6AE-00105A1B0657}"},
        {UuidOf<IMarkupSettingsQuery>(), "{282CC4A1-EF83-11D3-A663-00104B32966C}"},
        {UuidOf<IRemoveAllPromptSetting>(), "{878423C3-4FE1-42DA-BC8E-C7B5CEBBFD26}"},
        {hostapi::CLSID_AuthoringService, "{3173DFEF-5F0A-4F3B-ABAA-70E3D0657C38}"},
        {UuidOf<IVisibilitySink>(), "{9CCF1131-4BE9-11D1-A50F-006097BDC6E1}"},
        {UuidOf<IViewEventSink>(), "{00734DB0-886C-11D1-91E2-006097D41DAE}"},
        {UuidOf<IViewSettingsSink>(), "{4E7F5C63-9C72-471D-A9D3-839FD2522676}"},
        {UuidOf<IViewAttribute>(), "{C1984F65-9864-4837-85A7-419B9A9310B5}"},
        {UuidOf<INodeMatrixSource>(), "{1714EF72-D592-11D2-B76B-00104BCB3343}"},
        {UuidOf<INodeSetModel>(), "{E45687F5-4BAB-11D1-A50F-006097BDC6E1}"},
        {hostapi::CLSID_TransformService, "{F56D0670-94A6-11D1-B6B9-0080C7A2EB96}"},
        {hostapi::CLSID_AnchorFileService, "{2FAB4610-9221-11D3-ABDB-00105A1B03E2}"},
        {hostapi::CLSID_NodeSet, "{E45587F6-4BAB-11D1-A50F-006097BDC6E1}"},
        {hostapi::CLSID_PartLocation, "{2FAB4616-9221-11D3-ABDB-00105A1B03E2}"},
        {hostapi::CLSID_PartInstance, "{83BECA51-938C-11D3-ABE0-00105A1B03E2}"},
        {UuidOf<IAnnotationSelect>(), "{4C808A62-A95B-11D2-9F49-00105A1B03FD}"},
        {UuidOf<IAnnotationAttributes>(), "{820CA4D5-A649-11D1-9202-006097D41DAE}"},
        {UuidOf<ICalloutFrame>(), "{E52BF765-69DA-4D3E-9AFA-B96A6FD1F4F6}"},
        {UuidOf<ITextFramePreferences>(), "{7D2E0264-77F8-11D3-9F55-00105A1B03FD}"},
        {hostapi::CLSID_PreferenceService, "{EC9D2540-28C1-11D3-9F52-00105A1B03FD}"},
    };
    for (const auto& c : cases) {
        // Comparing text makes a failure print both ids in full. The published strings must keep
        // FormatGuid's form, with braces and capital letters, because the comparison is character
        // by character.
        EXPECT_EQ(FormatGuid(c.bound), c.published);
    }
}

// Both rules for the part interfaces in one place: a right id with a wrong slot would pass
// QueryInterface and then call the wrong method, while a wrong id would not be found at all.
TEST(HostInterfaceSlotTests, PartInterfacesKeepTheirSlotsAndIds) {
    EXPECT_SLOT(IAnnovexPart, BindManage3DObjects, 3);
    EXPECT_SLOT(IAnnovexPart, BindDocHandle, 8);
    EXPECT_SLOT(IAnnovexPart, GetAttributeSetsFromRegistry, 9);
    EXPECT_SLOT(IAnnovexPart, GetPartFamily, 13);
    EXPECT_SLOT(IAnnovexPart, GetPartAssembly, 16);
    // GetInstanceAttribute at 18 and GetInstAttributeValue at 20 are two different methods despite
    // their names, with one more between them.
    EXPECT_SLOT(IAnnovexPart, GetInstanceAttribute, 18);
    EXPECT_SLOT(IAnnovexPart, GetInstAttributeValue, 20);
    EXPECT_SLOT(IAnnovexPartFilterChanges, GetFilterName, 3);
    EXPECT_EQ(FormatGuid(UuidOf<IAnnovexPart>()), "{66631692-7118-11D3-B6F0-00105A1B0657}");
    EXPECT_EQ(FormatGuid(UuidOf<IAnnovexPartFilterChanges>()),
              "{B907EDE5-D4FC-11D4-A4F1-00105A1B062B}");
}

}  // namespace

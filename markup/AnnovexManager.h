// The per-view markup manager: one COM object per 3D view of the host, made by the module
// manager when the host announces the view. It owns the view's two mode contexts, holds the
// view's host services and serves the markup functions of that view. Its members live in
// markup/AnnovexManager*.cpp (and tools/ for the drawing tools), one file per concern; a
// subsystem that adds interfaces adds its bases, map entries and member files.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "hostapi/Monikers.h"
#include "hostapi/host/AnnotationService.h"
#include "hostapi/host/AuthoringService.h"
#include "hostapi/host/DocumentView.h"
#include "hostapi/host/FrameBroker.h"
#include "hostapi/host/InteractionService.h"
#include "hostapi/host/LayerService.h"
#include "hostapi/host/ModelTree.h"
#include "hostapi/host/NodeServices.h"
#include "hostapi/host/ObjectBroker.h"
#include "hostapi/host/PartInstances.h"
#include "hostapi/host/PickSink.h"
#include "hostapi/host/View3D.h"
#include "hostapi/host/ViewSettings.h"
#include "hostapi/module/AnnovexManager.h"
#include "hostapi/module/AnnovexPart.h"
#include "hostapi/module/InputSinkControl.h"
#include "hostapi/module/MarkupLayers.h"
#include "hostapi/module/MarkupPermissions.h"
#include "hostapi/module/ModuleManager.h"
#include "hostapi/module/SymbolManager.h"
#include "hostapi/module/UndoBridge.h"
#include "markup/DrawGesture.h"
#include "markup/MarkupModeContext.h"
#include "markup/MarkupSettingsBase.h"
#include "module/ClassIds.h"
#include "module/Edition.h"
#include "module/ServerModule.h"
#include "platform/atl/ComPtr.h"
#include "tools/ManagerPreferenceFields.h"
#include "tools/MarkupAttributes.h"

class AnnovexManager : public IAnnovexManager,
                       public IAnnovexManagerPrivate,
                       public IPickSink,
                       public IViewEventSink,
                       public IAnnotationEventSink,
                       public MarkupSettingsBase,
                       public ILayerClient2,
                       public IAnnovexLayer,
                       public IMarkupLayers,
                       public ILayerInfo,
                       public IMarkupPermissions,
                       public IAuthoringBinding,
                       public IRemoveAllPromptSetting,
                       public IViewSettingsSink,
                       public IInputSinkControl,
                       public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<AnnovexManager, &CLSID_AnnovexManager> {
public:
    // The interfaces only the current edition's markup manager answers.
    static bool CurrentEditionInterface() { return Edition().currentManagerInterfaces; }
    // The layer permissions only the current edition's layers have.
    static bool LayerPermissionInterface() { return Edition().layerPermissions; }

    // In the order of the host's contract; the later subsystems' interfaces take their places
    // between these as they are built.
    BEGIN_COM_MAP(AnnovexManager)
    COM_INTERFACE_ENTRY(IAnnovexManager)
    COM_INTERFACE_ENTRY(IAnnovexManagerPrivate)
    COM_INTERFACE_ENTRY(IPickSink)
    COM_INTERFACE_ENTRY(IViewEventSink)
    COM_INTERFACE_ENTRY(IAnnotationEventSink)
    COM_INTERFACE_ENTRY(IMarkupSettings)
    COM_INTERFACE_ENTRY(ITextOptionSettings)
    COM_INTERFACE_ENTRY(ITextLabelSettings)
    COM_INTERFACE_ENTRY_IF(IPreferenceSync, CurrentEditionInterface)
    COM_INTERFACE_ENTRY(ILineEndSettings)
    COM_INTERFACE_ENTRY(ILayerClient)
    COM_INTERFACE_ENTRY_IF(ILayerClient2, CurrentEditionInterface)
    COM_INTERFACE_ENTRY(IAnnovexLayer)
    COM_INTERFACE_ENTRY(IMarkupLayers)
    COM_INTERFACE_ENTRY_IF(ILayerInfo, CurrentEditionInterface)
    COM_INTERFACE_ENTRY(IMarkupSettingsQuery)
    COM_INTERFACE_ENTRY_IF(ITextFrameStyle, CurrentEditionInterface)
    COM_INTERFACE_ENTRY_IF(IInputSinkControl, CurrentEditionInterface)
    COM_INTERFACE_ENTRY_IF(IMarkupPermissions, LayerPermissionInterface)
    COM_INTERFACE_ENTRY_IF(IAuthoringBinding, CurrentEditionInterface)
    COM_INTERFACE_ENTRY_IF(IRemoveAllPromptSetting, CurrentEditionInterface)
    COM_INTERFACE_ENTRY_IF(IViewSettingsSink, CurrentEditionInterface)
    END_COM_MAP()

    AnnovexManager();
    ~AnnovexManager() override;

    static HRESULT UpdateRegistry(BOOL doRegister) {
        return _Module.ApplyRegistryScript(Edition().markupManagerScript, doRegister);
    }

    // The part object, made and bound to this manager; its failure fails the construction.
    HRESULT FinalConstruct();
    // Withdraws the node-change sink, lets go of both contexts and their markups, writes the
    // symbol library's index files when they changed.
    void FinalRelease();

    // IAnnovexManager
    HRESULT BindViewHandle(ULONG viewHandle) override;
    HRESULT BindAnnovexModuleManager(IAnnovexModuleManager* moduleManager) override;
    HRESULT GetGUIState(ULONG* state) override;
    HRESULT HandleMenuCommand(ULONG commandId) override;
    HRESULT NotifyObjDestroy() override;
    HRESULT GetSessionData(BYTE** buffer, ULONG* size) override;
    HRESULT LoadSessionData(BYTE* buffer, ULONG* size) override;
    HRESULT ProcessTextDialog(BYTE* text, LONG AddPartName, LONG AddFamilyName,
                              LONG AddTextToSiblings) override;
    HRESULT ProcessFloatTextDialog(BYTE* text) override;
    HRESULT WalkTreeAndAddMarkup(LONG* topOfTree) override;
    HRESULT RemoveAllMarkups(LONG fPrompt) override;
    HRESULT NotifyObjCreate() override;
    HRESULT SyncSessionData() override;
    HRESULT GetShapeToDrawMode(annotationType* shape) override;
    HRESULT GetAnchorMode(annotationAnchorType* anchor) override;
    HRESULT GetFillMode(annotationFillType* fill) override;
    HRESULT TextDialogOk() override;
    HRESULT FloatTextDialogOk() override;
    HRESULT MarkupExists(IAnnotationObject3D* markup, LONG* exists) override;
    HRESULT MarkupSelected(IAnnotationObject3D* markup, LONG selected) override;
    HRESULT GetSelectedMarkup(IAnnotationObject3D** markup) override;
    HRESULT Redraw() override;
    HRESULT DeleteMarkup(IAnnotationObject3D* markup) override;
    HRESULT AddMarkup(GUID classId, ULONG length, BYTE* bytes,
                      IAnnotationObject3D** markup) override;
    HRESULT GetActiveMode(MARKUP_MODE* mode) override;
    HRESULT SetActiveMode(MARKUP_MODE mode) override;
    HRESULT AddAnnotationMarkup(IAnnotationObject3D* markup, LONG addToLayer, ULONG layerId,
                                ULONG itemId, LONG itemState) override;

    // IAuthoringBinding
    HRESULT SetAuthoringService(IAuthoringObject* authoring) override;

    // IRemoveAllPromptSetting
    HRESULT SetRemoveAllPrompt(LONG prompt) override;
    HRESULT GetRemoveAllPrompt(LONG* prompt) override;

    // IViewSettingsSink
    HRESULT OnViewSettingsChanged(ViewSettingsRecord* settings, LONG reserved1,
                                  LONG reserved2) override;

    // IAnnovexManagerPrivate (the markup lists' own methods; the session records, the layers
    // client and the undo bridge fill in the others)
    HRESULT LoadMarkupRecords(BYTE* buffer, ULONG* size, ULONG layerId) override;
    HRESULT SetLayerManager(ILayerManager* layerManager) override;
    HRESULT GetMarkupLayer(IAnnotationObject3D* markup, ULONG* layerId) override;
    HRESULT SetUndoObject(IAnnovexUndoRedo* bridge) override;
    HRESULT NotifyLayerChanged(ULONG layerId) override;
    HRESULT GetTextMarkupIndices(ULONG* count, LONG* indices) override;
    HRESULT GetMarkupAt(LONG index, IAnnotationObject3D** markup) override;
    HRESULT AddMarkupFromBytes(GUID classId, ULONG length, BYTE* bytes, LONG suppressUndo,
                               ULONG layerId, IAnnotationObject3D** markup) override;

    // IPickSink (markup/ManagerPickSink.cpp): the view's own input is off during a pick; what a
    // pick does for the current shape is HandlePick's.
    HRESULT OnPickStart() override;
    HRESULT OnPick(IUnknown* pickResult, LONG* handled) override;

    // IViewEventSink (markup/ManagerViewEvents.cpp): each window message of the view goes to
    // the tool of the current shape, which says whether it consumed it.
    HRESULT OnViewEvent(LONG* consumed, MSG* message) override;

    // IInputSinkControl (markup/ManagerInputSinks.cpp)
    HRESULT AdviseAnchorSink(BOOL advise) override;
    HRESULT UnadviseAnchorSink(BOOL* previous) override;
    HRESULT AdviseEventSink(BOOL advise) override;
    HRESULT UnadviseEventSink(BOOL* previous) override;
    // ILayerClient, ILayerClient2: the layer manager's notifications
    // (markup/ManagerLayerClient.cpp)
    HRESULT ClientReserved3() override;
    HRESULT ClientReserved4(LONG first, LONG second) override;
    HRESULT OnLayerUnloaded(ULONG layerId, LONG unused) override;
    HRESULT ClientReserved6(LONG first, LONG second) override;
    HRESULT OnLayerItemVisibility(ULONG layerId, ULONG itemId, LONG visible) override;
    HRESULT OnLayerItemRemoved(ULONG layerId, ULONG itemId, ILayerItem* item) override;
    HRESULT OnLayerItemState(ULONG layerId, ULONG itemId, LONG selected) override;
    HRESULT OnLayerLoaded(ULONG layerId, LONG unused1, LONG unused2) override;
    HRESULT OnLayerItemAdded(ULONG layerId, ULONG itemId, ILayerItem* item, LONG unused) override;
    HRESULT OnLayerPropertyChanged(ULONG layerId, LONG kind, LONG value) override;

    // IAnnovexLayer (markup/ManagerLayerOperations.cpp)
    HRESULT NewLayer() override;

    // IMarkupLayers (markup/ManagerLayerOperations.cpp)
    HRESULT AddLayerWithLegend(WCHAR* name, LONG legend) override;
    HRESULT AddLayerByName(WCHAR* name) override;
    HRESULT RenameLayer(LONG index, WCHAR* name) override;
    HRESULT AddLayer(WCHAR* name, LONG unused) override;
    HRESULT RemoveAllLayers() override;
    HRESULT RemoveLayer(LONG index) override;
    HRESULT GetLayerCount(LONG* count) override;
    HRESULT FindLayer(WCHAR* name, LONG* index) override;
    HRESULT GetLayerName(LONG index, ULONG* length, WCHAR* buffer) override;
    HRESULT SetLayerLegend(LONG index, LONG legend) override;
    HRESULT QueryLayerFlagA(LONG index, BOOL* set) override;
    HRESULT SetLayerFlagA(LONG index, LONG value) override;
    HRESULT ApplyLayerOperation(LONG index) override;
    HRESULT GetCurrentLayer(LONG* index) override;
    HRESULT QueryLayerFlagB(LONG index, BOOL* set) override;
    HRESULT SetCurrentLayer(LONG index, LONG unused) override;
    HRESULT SetLayerDisplay(LONG value) override;
    HRESULT GetLayerDisplay(LONG* value) override;
    HRESULT GetLayerItemCount(LONG index, LONG* count) override;

    // ILayerInfo
    HRESULT GetLayerNameById(ULONG layerId, ULONG* length, WCHAR* buffer) override;

    // IMarkupPermissions (markup/ManagerPermissions.cpp)
    HRESULT CanEdit(ULONG layerId, LONG kind, BOOL* allowed) override;
    HRESULT CanCreate(LONG kind, BOOL* allowed) override;
    HRESULT NotifyEditDenied() override;
    HRESULT NotifyCreateDenied() override;
    HRESULT SetEditEnabled(ULONG layerId, LONG kind, BOOL enabled) override;

    // The layers client's own operations (markup/ManagerLayerItems.cpp).
    // A new layer item for a markup in a layer (0: the current one); the layer id it went to
    // and the item id come back.
    HRESULT AddMarkupToLayer(IAnnotationObject3D* markup, LONG itemState, ULONG* layerId,
                             ULONG* itemId);
    // A stored layer made again from its 8-bit name and description (null: none); without a
    // layer manager nothing is made and the id is 0.
    HRESULT CreateLayer(LPCSTR name, LPCSTR description, ULONG* layerId);
    // The item type of a host markup class; an unlisted class leaves *type as it was.
    static void GetMarkupTypeFromClass(REFCLSID classId, annotationType* type);
    // The current layer's author attributes, for the text dialogs: S_FALSE when there are none.
    HRESULT GetLayerAuthorAttributes(IUnknown** attributes);
    // A layer registered with the layer manager's extension under a value.
    virtual HRESULT AddRegisteredLayer(WCHAR* name, LONG value);
    // The layer manager's layer ids, and a layer's item ids (two-call reads).
    HRESULT ReadLayerIds(std::vector<ULONG>& ids);
    HRESULT ReadItemIds(ULONG layerId, std::vector<ULONG>& ids);
    // A layer of the layer manager by its id: E_FAIL without a layer manager,
    // CO_E_NOT_SUPPORTED when the host hands out none.
    HRESULT LayerById(ULONG layerId, CComPtr<ILayer>& layer);
    bool HoldsLayerManager() const { return static_cast<bool>(layerManager_); }
    LONG LayerDisplay() const { return layerDisplay_; }

    // IAnnotationEventSink: the host reports a markup its own user interface deleted (code 2).
    HRESULT OnAnnotationEvent(LONG* handled, LONG code, IUnknown* object, LONG data) override;

    // The markup lists (markup/ManagerMarkupLists.cpp): the common end of every creation path,
    // delete all of the current list, remove all with the confirmation, the selection state of
    // every listed markup.
    HRESULT AttachMarkup(IAnnotationObject3D* markup, LONG addToLayer, ULONG layerId, ULONG itemId,
                         LONG itemState);
    HRESULT DeleteAllMarkups(BOOL removeItems);
    HRESULT RemoveAllMarkupsPrompted(BOOL prompt);
    HRESULT SetAllMarkupsState(LONG state);
    bool AnyMarkupInState();
    // Restored markups attached in order, each with its layer, item (0: a new item) and item
    // state, shown or hidden as that state and its anchors say (markup/ManagerSessionAttach.cpp).
    // A markup whose attach fails is passed over and counted in `failed`; the others are
    // attached; the first failure is the result. `unresolved` (optional) is set when anchors
    // stayed unresolved because the view has no anchor file.
    HRESULT AttachMarkups(ULONG count, IAnnotationObject3D* const* markups, const ULONG* layerIds,
                          const ULONG* itemIds, const LONG* itemStates, LONG* unresolved,
                          ULONG* failed = nullptr);
    // Finds the parts a restored batch is anchored to: one visibility flag per markup, and
    // `noAnchorFile` set when the view has no anchor file to resolve them with.
    HRESULT ResolveAnchors(ULONG count, IAnnotationObject3D* const* markups, LONG* visible,
                           LONG* noAnchorFile);
    // Whether a record list waits for the view's binding (markup/ManagerMarkupRecords.cpp).
    bool RecordsParked() const { return recordsParked_; }
    // The current context's attributes given to a new markup (tools/MarkupAttributes.h).
    HRESULT ApplyCurrentAttributes(IAnnotationObject3D* markup);
    // The point and node of the last pick, which anchored markups are anchored to.
    PickedAnchor& Picked() { return picked_; }

    // The symbol-library values of the drawing preferences.
    struct SymbolPreferences {
        LONG symbolSetting1 = 3;
        LONG symbolSetting2 = 0;
        LONG symbolSetting3 = 5;
        FLOAT symbolExtent1 = 64.0f;
        FLOAT symbolExtent2 = 64.0f;
        FLOAT symbolExtent3 = 7.0f;
        LONG symbolExtentUnit = 0;
        BOOL symbolExtentsConverted = FALSE;
        CComPtr<IZELDataMoniker> symbolLibraryLocation;
        CZELString symbolLibraryFolder;  // 8-bit, Windows form
    };

    // What the other parts of the manager read; tests read them too.
    ULONG ViewHandle() const { return viewHandle_; }
    MARKUP_MODE ActiveMode() const { return activeMode_; }
    bool CalloutContextIsCurrent() const { return currentContext_ == calloutContext_.get(); }
    LONG NextMarkupId() const { return markupIdCounter_; }
    const SymbolPreferences& SymbolSettings() const { return symbols_; }
    SymbolPreferences& SymbolSettings() { return symbols_; }
    LONG WidthUnitFlag() const { return widthUnitFlag_; }
    const double* GestureValues() const { return gestureValues_; }
    bool HoldsPartObject() const { return static_cast<bool>(partObject_); }
    bool HoldsSymbolManager() const { return static_cast<bool>(symbolManager_); }

    // Services the other parts of the manager share.
    // Asks the 3D view to draw; nothing without one.
    HRESULT RedrawView();
    // The host's interaction service and this view's interaction, bound on first need.
    HRESULT BindInteractionService();
    // Adds (add 1) or removes a modeless dialog window from the host's modeless-dialog list.
    HRESULT RegisterModelessDialog(HWND window, BOOL add);
    // The visibility sink, advised with the model tree's visibility manager.
    HRESULT AdviseVisibilitySink(bool advise);
    // The view-settings sink, advised with the view's IViewSettings; GetInterface's result.
    HRESULT AdviseViewSettingsSink(bool advise);
    // The view's node relation, through the model tree's IViewWindow.
    HRESULT GetNodeRelation(INodeRelation** relation);
    // The node-change sink of the anchors, advised with the node relation's change source.
    HRESULT AdviseNodeChangeSink(bool advise);
    // The node key of the current model that a stored node path names; 0 for none.
    ULONG NodeKeyFromPath(const BYTE* path, ULONG size);
    // Connects the running symbol manager and points it at the library folder.
    HRESULT ConnectSymbolLibrary();
    // The symbol manager's dialog, connecting the library first.
    HRESULT ShowSymbolManager();

    // The context the settings and the tools work on.
    MarkupModeContext& CurrentContext() override { return *currentContext_; }

    // Commands, modes and the gesture's end (markup/ManagerCommands.cpp and its neighbours).
    // The shape the next gesture draws, in the current context.
    void SetShapeToDraw(annotationType type);
    // Shows or hides the current context's tool set as bit 0 of its GUI state says.
    void ApplyGuiState();
    // Makes the mode's context current; callout mode connects the symbol library.
    HRESULT SwitchActiveMode(MARKUP_MODE mode);
    // Abandons the gesture in progress; ClearDrawBuffers empties its point lists.
    void CancelDrawing();
    void ClearDrawBuffers();
    // Command 200 after the shape change: the inset image chosen in the file dialog and loaded;
    // a file that cannot be shown leaves no image file, so the inset image tool stays inactive.
    void ChooseInsetImage();

    // The tools' shared machinery (markup/ManagerInputSinks.cpp, ManagerCursors.cpp).
    // Refreshes the view rectangle from the view's window.
    void UpdateViewRect();
    // Whether the message's point lies inside the view (normalized 0 <= x, y < 1).
    bool InsideView(const MSG& message);
    // A point kept inside the view rectangle (right and bottom exclusive).
    FloatPoint ClampToView(FloatPoint point) const;
    // Advises the pick sink or the view-event sink the current shape needs, or neither.
    HRESULT UpdateInputSinks();
    HRESULT SetToolCursor(UINT type, int anchor);
    HRESULT SetArrowOrCrossCursor(UINT type);
    HCURSOR LoadToolCursor(UINT id);
    // An 8-bit text, or a string of the resource module, on the host's status line.
    void SetPrompt(const char* text);
    void SetPromptId(UINT stringId);
    // Take the module-wide anchor and fill modes into the active mode's context.
    BOOL RefreshAnchorMode();
    BOOL RefreshFillMode();

    // The drawing tools, one per shape (tools/*Tool.cpp); each answers whether it consumed the
    // message.
    BOOL OnTextToolEvent(MSG* message);
    BOOL OnLineToolEvent(MSG* message);
    BOOL OnPolylineToolEvent(MSG* message);
    BOOL OnFreehandToolEvent(MSG* message);
    BOOL OnCalloutToolEvent(MSG* message);
    BOOL OnRectangleToolEvent(MSG* message);
    BOOL OnPolygonToolEvent(MSG* message);
    BOOL OnEllipseToolEvent(MSG* message);
    BOOL OnInsetImageToolEvent(MSG* message);
    // Hands the finished stroke's decoration points to its new markup, after refreshing the view
    // rectangle (tools/LineEndHandOver.cpp; line, polyline and freehand tools).
    void HandLineEndsToMarkup(IUnknown* markup);
    // Text and callout creation at the text point the text and callout tools keep, built with
    // text creation: the floating text dialog, and the floating callout placed at the point.
    HRESULT ShowFloatingTextDialog();
    HRESULT PlaceFloatingCallout();

    // What the tools and tests read of the gesture.
    DrawGesture& Gesture() { return gesture_; }
    const RECT& ViewRect() const { return viewRect_; }
    HCURSOR ToolCursor() const { return toolCursor_; }
    const CZELString& InsetImageFile() const { return insetImageFile_; }
    const SIZE& InsetImageSize() const { return insetImageSize_; }

protected:
    // Reads (save 0) or writes the current mode's drawing preferences from or to the host's
    // preference store.
    HRESULT ExchangePreferences(BOOL save) override;

private:
    // The layer id at a position of the layer manager's list: E_FAIL without a layer manager
    // or for a position not in the list.
    HRESULT LayerIdAt(LONG index, ULONG* layerId);
    // A new host layer object; CO_E_NOT_SUPPORTED when the host makes none.
    HRESULT MakeLayerObject(CComPtr<ILayer>& layer);
    // A new host layer object prepared by `setup` (its name, its command option) and added to
    // the layer manager with `flag`; nothing is made without a layer manager (S_OK).
    HRESULT AddNewLayer(const std::function<HRESULT(ILayer*)>& setup, LONG flag, ULONG* layerId);
    // The flag a layer added by a command takes: 1 while the layer display is 0.
    LONG NewLayerFlag() const;
    // call(items, layerId) with the layer manager's items interface and the layer id at a
    // position, once both are had (ManagerLayerOperations.cpp).
    template <class Call>
    HRESULT WithLayerItemsAt(LONG index, Call&& call);
    // One of the items interface's two layer-flag queries for the layer at a position.
    HRESULT QueryLayerFlag(LONG index, BOOL* set, HRESULT (ILayerManagerItems::*query)(ULONG));
    // The view-event sink advised with (true) or withdrawn from (false) the view's event source,
    // once each: the one step under AdviseEventSink and UnadviseEventSink.
    HRESULT SetViewEventSink(bool advise);
    // Layer items for the listed markups that have none (bound while no layer manager was).
    HRESULT AddMissingLayerItems();
    // The edit permission of a layer (0: the current one), preset to allowed.
    BOOL LayerEditable(ULONG layerId);
    // The item's markup, from the layer manager; CO_E_NOT_SUPPORTED when it has none.
    HRESULT ItemMarkup(ULONG layerId, ULONG itemId, IAnnotationObject3D** markup);
    HRESULT ItemMarkup(ILayerItem* item, IAnnotationObject3D** markup);

    // The view's bindings, as NotifyObjCreate makes them.
    HRESULT BindViewServices();
    HRESULT BindPartObject(IQDFrameBroker* frameBroker, ULONG documentHandle);
    void ClearStaleUnitWidths();
    // Steps of NotifyObjDestroy that the text dialogs, the tools and the markup lists fill.
    void HideTextDialogs();
    void WithdrawInputSinks();
    // The commands whose dialogs and reports are not built yet, and what a pick does for the
    // current shape (markup/AnnovexManagerPending.cpp).
    void ShowPreferencesSheet();
    void ShowPartReport();
    HRESULT HandlePick(IUnknown* pickResult, LONG* handled);
    // The callout manager's renumbering of the view's callouts.
    void ResequenceCallouts();
    // The context of the active mode (the callout context in callout mode), which the
    // module-wide anchor and fill belong to.
    MarkupModeContext& ActiveModeContext();
    void DeleteAllMarkupsKeepingLayerItems();
    // Where a markup is listed.
    struct MarkupFound {
        int index = -1;
        ULONG layerId = 0;
        ULONG itemId = 0;
        MarkupModeContext* context = nullptr;
    };
    // The current context's list first, then the other one's.
    HRESULT FindMarkupEntry(IAnnotationObject3D* markup, MarkupFound& found);
    HRESULT DetachMarkup(int index, BOOL removeItem, BOOL removeAnnotation,
                         MarkupModeContext& context);
    HRESULT DeleteAllMarkupsOf(MarkupModeContext& context, BOOL removeItems);
    void UndoAttach(IAnnotationObject3D* markup, IAnnotationManager3D* annotations,
                    IAnnotationEventSource* source, bool added);
    static bool IsCallout(IAnnotationObject3D* markup);
    MarkupModeContext& ContextOfKind(IAnnotationObject3D* markup);
    MarkupModeContext& OtherContext();
    int ListedMarkupCount() const;
    // The manager's fields and bindings as attribute application and the exchange take them.
    ManagerPreferenceFields PreferenceFields();
    ViewBindings Bindings() const;
    // The anchors' node-change sink, handed over by pointer; null while there is none.
    INodeChangeSink* NodeChangeSinkOfManager();
    // The symbol manager's index files, written when they changed, and the manager let go.
    void ReleaseSymbolManager();
    // Session data and markup records.
    // A batch of restored markups being attached: AttachMarkup leaves their entries here, and
    // they join their lists together when the batch ends, so that attaching a batch costs in
    // proportion to its size and the lists' (markup/ManagerSessionAttach.cpp).
    struct AttachBatch {
        struct Entry {
            MarkupModeContext* owner;
            CComPtr<IAnnotationObject3D> markup;
            ULONG layerId;
            ULONG itemId;
        };
        std::vector<Entry> entries;
        // Every markup listed or in the batch.
        std::unordered_set<const IUnknown*> listed;
    };
    // Starts a batch (false when one runs already: the running one takes the markups), and
    // ends it: the entries are listed newest first, then each sends its creation event.
    bool BeginAttachBatch(AttachBatch& batch);
    void EndAttachBatch();
    // Takes an attached markup back out of the host (layer item, annotation, sink).
    void AbandonAttached(IAnnotationObject3D* markup, ULONG layerId, ULONG itemId);
    // A markup made from stored bytes, only of one of the host's markup classes, and loaded
    // from them; false, with nothing made, when it cannot be restored.
    bool RestoreMarkup(const GUID& classId, const BYTE* bytes, ULONG size,
                       CComPtr<IAnnotationObject3D>& markup);
    // Restores a record list into a layer and gives the markups it attached, in record order.
    HRESULT LoadRecords(const BYTE* bytes, ULONG size, ULONG layerId,
                        std::vector<CComPtr<IAnnotationObject3D>>* attached);
    // The session loader's messages.
    void ShowMarkupsLost();
    // The text and callout tools' machine (tools/TextTool.cpp), handing the kept point to
    // `create`.
    BOOL OnTextPointToolEvent(MSG* message, HRESULT (AnnovexManager::*create)());
    // The drawing tools' shared steps (tools/DrawnShapeSteps.cpp).
    // The prompt of the shape by the prompt choice rule, for the gesture's Shift flag and the
    // current context's fill mode.
    void ShowShapePrompt(UINT type, bool pointsHeld);
    // The gesture's current points in normalized view coordinates, appended to its normalized
    // points; false when the view is missing or refuses a point.
    bool NormalizeGesturePoints();
    // The markup id counter's value for a new shape; the counter moves on by 9.
    LONG TakeMarkupId();
    // The last steps of every made shape: the current attributes, then the attach (to the
    // picked part in anchored mode).
    void AttachDrawnMarkup(IUnknown* shape);
    // The end of every shape gesture, made or dropped: in anchored mode the pick sink again
    // with the anchor cursor and prompt, else the tool's cursor and `floatingPrompt`; then the
    // gesture emptied and the view redrawn, which takes the rubber band away.
    void FinishDrawnShape(UINT type, UINT floatingPrompt);
    // A view-window point in normalized view coordinates and back ((0, 0) without a view).
    FloatPoint NormalizedPoint(FloatPoint viewPoint);
    FloatPoint ViewPointOf(FloatPoint normalizedPoint);
    // The start prompt of the shape for the gesture's Shift flag and the fill mode, which a
    // floating shape's finish shows.
    UINT ShapeStartPrompt(UINT type);
    // Vertices 1 to 3 of a four-corner gesture from vertex 0 (its start) to the opposite corner:
    // (corner.x, start.y), corner, (start.x, corner.y), each clamped to the view.
    void SetClampedCorners(FloatPoint corner);
    // The start of a drag on button down inside the view (after the view's rectangle is taken
    // again): the tool's cursor, the draw buffers emptied and `points` points at the pointer;
    // false, with nothing started, when the pointer is outside the view.
    bool StartPointDrag(const MSG& message, UINT type, int points);
    // One move of a four-corner drag of the shape `type`: the corners to `corner` (clamped), the
    // rubber band drawn by `drawRubberBand` on the message's window, the corners kept as the
    // figure it erases next, and the prompt for points held.
    void DragCorners(const MSG& message, UINT type, FloatPoint corner,
                     void (*drawRubberBand)(HWND, const DrawGesture&));
    // The made shape's four corners, from vertex 0 to `corner` in the shared corner order, each
    // clamped to the view.
    void SetOrderedCorners(FloatPoint corner);
    // Whether a key message is Shift's; when it is, the gesture's Shift flag follows it.
    bool TrackShiftKey(const MSG& message);
    // A mouse move in the rectangle or ellipse tool (`type`, drawn by `drawRubberBand`): outside
    // a gesture `idle`, each tool's own answer; else the box dragged to the pointer (a square or
    // circle's with Shift held), TRUE.
    BOOL OnBoxToolMove(const MSG& message, UINT type,
                       void (*drawRubberBand)(HWND, const DrawGesture&), BOOL idle);
    // Shift pressed or released in the rectangle or ellipse tool (`type`), which it makes a
    // square or a circle: the flag, outside a gesture the tool's cursor, and the prompt; FALSE
    // for another key.
    BOOL OnBoxToolShiftKey(const MSG& message, UINT type);

    // Host bindings.
    ULONG viewHandle_ = 0;
    CComPtr<IAnnovexModuleManager> moduleManager_;
    CComPtr<IQDObjectBroker> objectBroker_;
    CComPtr<IView3DObjects> view3D_;
    CComPtr<IManage3DObjects> modelTree_;
    CComPtr<ISelectionManager> selectionManager_;
    CComPtr<IVisibilityManager> visibilityManager_;
    CComPtr<IKPAnnotationManager> annotationService_;
    CComPtr<ITransformService> transformService_;
    CComPtr<IAnchorFileService> anchorFileService_;
    CComPtr<IViewSettings> viewSettings_;
    CComPtr<IInteractionService> interactionService_;
    CComPtr<IViewInteraction> viewInteraction_;
    CComPtr<ILayerManager> layerManager_;
    CComPtr<IAnnovexUndoRedo> undoBridge_;
    CComPtr<IAuthoringObject> authoringService_;
    CComPtr<IAnnovexPart> partObject_;
    CComPtr<ISymbolManager> symbolManager_;
    CComPtr<IUnknown> textSource_;
    // The sinks this manager has advised, so that each withdrawal matches one advise.
    CComPtr<IVisibilityManager> visibilitySinkSource_;
    CComPtr<IViewSettings> viewSettingsSinkSource_;
    CComPtr<INodeChangeSource> nodeChangeSinkSource_;

    // Mode contexts: both owned, one current.
    std::unique_ptr<MarkupModeContext> markupContext_;
    std::unique_ptr<MarkupModeContext> calloutContext_;
    MarkupModeContext* currentContext_ = nullptr;
    MARKUP_MODE activeMode_ = ANNOVEX_MODE;

    // Markup state.
    // The selected markup, held while it is selected; the last detached one, only compared; the
    // markups whose attach is running, so a callback cannot attach them twice.
    CComPtr<IAnnotationObject3D> selectedMarkup_;
    const IUnknown* lastDetachedMarkup_ = nullptr;
    std::set<const IUnknown*> attaching_;
    AttachBatch* attachBatch_ = nullptr;
    PickedAnchor picked_;
    LONG markupIdCounter_ = 1;

    // The gesture in progress: three values that are -1.0 while no gesture runs (the ellipse
    // tool's), the points and flags of the drawing tools, the view rectangle they clamp to and
    // the cursor last handed to the view window.
    double gestureValues_[3] = {-1.0, -1.0, -1.0};
    DrawGesture gesture_;
    RECT viewRect_{0, 0, 0, 0};
    HCURSOR toolCursor_ = nullptr;
    BOOL pickSinkAdvised_ = FALSE;
    BOOL eventSinkAdvised_ = FALSE;
    BOOL textDialogPending_ = FALSE;
    // The inset image chosen for the inset image tool, and its size in pixels.
    CZELString insetImageFile_;
    SIZE insetImageSize_{0, 0};

    // A record list that arrived before the view was bound, replayed by SyncSessionData.
    std::vector<BYTE> parkedRecords_;
    bool recordsParked_ = false;
    // Layers: the value new layers' flags follow (1 until the host sets it).
    LONG layerDisplay_ = 1;

    // Preferences.
    SymbolPreferences symbols_;
    LONG widthUnitFlag_ = 0;
    LONG removeAllPrompt_ = 1;
};

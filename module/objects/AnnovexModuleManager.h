// The module manager: the one module-level object the host creates. It binds the host's brokers,
// answers the numbered notifications, keeps one markup manager and one undo bridge per view,
// stores each view's markups in the host session, serves the host's layer service and forwards
// the host's settings and layer calls to the active view's manager. Its methods live in
// ModuleManager*.cpp, one file per concern.
#pragma once

#include <memory>

#include "hostapi/host/AnnotationService.h"
#include "hostapi/host/CommandRouter.h"
#include "hostapi/host/FrameBroker.h"
#include "hostapi/host/FrameMenus.h"
#include "hostapi/host/FrameModule.h"
#include "hostapi/host/HostModeService.h"
#include "hostapi/host/InteractionService.h"
#include "hostapi/host/LayerService.h"
#include "hostapi/host/ObjectBroker.h"
#include "hostapi/module/AnnovexManager.h"
#include "hostapi/module/MarkupLayers.h"
#include "hostapi/module/MarkupPermissions.h"
#include "hostapi/module/MarkupSettings.h"
#include "hostapi/module/ModuleManager.h"
#include "hostapi/module/TextSourceAndParts.h"
#include "hostapi/module/UndoBridge.h"
#include "module/ClassIds.h"
#include "module/Edition.h"
#include "module/ServerModule.h"
#include "module/Toolkit.h"
#include "module/objects/ModuleManagerState.h"
#include "module/util/BlockPoolAllocator.h"
#include "platform/atl/ComPtr.h"

class AnnovexModuleManager : public IAnnovexModuleManager,
                             public ICommandTarget,
                             public IAnnovexViewLookup,
                             public IAnnovexLoadState,
                             public IQDObjectClient,
                             public IQDFrameModule,
                             public ICommandServiceSink,
                             public IAnnotationEventSink,
                             public IMarkupSettings,
                             public ITextOptionSettings,
                             public ITextLabelSettings,
                             public IPreferenceSync,
                             public ITextSourceRegistration,
                             public IMarkupLayers,
                             public ILineEndSettings,
                             public IMarkupSettingsQuery,
                             public ITextFrameStyle,
                             public IBuildPartInstanceData,
                             public ISessionDataAccess,
                             public ILayerProvider,
                             public IHostModeSink,
                             public IViewSessionSink,
                             public CComObjectRootEx<CComSingleThreadModel>,
                             public CComCoClass<AnnovexModuleManager, &CLSID_AnnovexModuleManager> {
public:
    // The interfaces only the current edition's module manager answers.
    static bool CurrentEditionInterface() { return Edition().currentManagerInterfaces; }

    BEGIN_COM_MAP(AnnovexModuleManager)
    COM_INTERFACE_ENTRY(IAnnovexModuleManager)
    COM_INTERFACE_ENTRY(IAnnovexViewLookup)
    COM_INTERFACE_ENTRY_IF(IAnnovexLoadState, CurrentEditionInterface)
    COM_INTERFACE_ENTRY(IQDObjectClient)
    COM_INTERFACE_ENTRY(IQDFrameModule)
    COM_INTERFACE_ENTRY(ICommandServiceSink)
    COM_INTERFACE_ENTRY(IAnnotationEventSink)
    COM_INTERFACE_ENTRY(IMarkupSettings)
    COM_INTERFACE_ENTRY(ITextOptionSettings)
    COM_INTERFACE_ENTRY(ITextLabelSettings)
    COM_INTERFACE_ENTRY_IF(IPreferenceSync, CurrentEditionInterface)
    COM_INTERFACE_ENTRY(ITextSourceRegistration)
    COM_INTERFACE_ENTRY(IMarkupLayers)
    COM_INTERFACE_ENTRY(ILineEndSettings)
    COM_INTERFACE_ENTRY(IMarkupSettingsQuery)
    COM_INTERFACE_ENTRY_IF(ITextFrameStyle, CurrentEditionInterface)
    COM_INTERFACE_ENTRY_IF(IBuildPartInstanceData, CurrentEditionInterface)
    COM_INTERFACE_ENTRY(ISessionDataAccess)
    COM_INTERFACE_ENTRY(ILayerProvider)
    COM_INTERFACE_ENTRY_IF(IHostModeSink, CurrentEditionInterface)
    COM_INTERFACE_ENTRY_IF(IViewSessionSink, CurrentEditionInterface)
    END_COM_MAP()

    AnnovexModuleManager();
    ~AnnovexModuleManager() override;

    static HRESULT UpdateRegistry(BOOL doRegister) {
        return _Module.ApplyRegistryScript(Edition().moduleManagerScript, doRegister);
    }

    // IAnnovexModuleManager
    HRESULT GetQDFrameBroker(IQDFrameBroker** ppIQDFrameBroker) override;
    HRESULT GetQDObjectBroker(IQDObjectBroker** ppIQDObjectBroker) override;
    HRESULT GetState(annotationType type, ULONG* state) override;
    HRESULT GetAnnovexMode(LONG* p_bMarkupEnabled_o, annotationAnchorType* p_bAnchorEnabled_o,
                           annotationFillType* p_bFillEnabled_o,
                           annotationType* p_MarkupType_o) override;
    HRESULT GetAnchor(ULONG* state) override;
    HRESULT GetFill(ULONG* state) override;
    // The module manager's own operations after the six methods.
    virtual HRESULT ConnectCommandSink();
    virtual HRESULT DisconnectCommandSink();

    // ICommandTarget, also IQDFrameModule slot 6.
    HRESULT GetCommandState(ULONG commandId, ULONG* flags) override;
    HRESULT ExecuteCommand(ULONG commandId) override;

    // IAnnovexViewLookup, IAnnovexLoadState
    HRESULT GetManagerForView(ULONG viewHandle, IAnnovexManager** manager) override;
    HRESULT IsLoadingSession(LONG* loading) override;

    // IQDObjectClient
    HRESULT OnBrokerNotify(USHORT code, ULONG length, BYTE* message) override;
    HRESULT SetObjectBroker(IQDObjectBroker* broker) override;

    // IQDFrameModule
    HRESULT GetResourceHandle(HINSTANCE__** moduleHandle) override;
    HRESULT Reserved4(LONG* value) override;
    HRESULT Reserved5(LONG* value) override;
    HRESULT Reserved7(LONG first, LONG second, LONG third, LONG fourth, LONG fifth) override;
    HRESULT Reserved8(LONG first, LONG second) override;
    HRESULT Reserved9(LONG* first, LONG* second) override;

    // ICommandServiceSink
    HRESULT QueryHandledCodes(const LONG* codes, LONG count, LONG* flags, LONG* handled) override;
    HRESULT ToggleActiveMode() override;

    // IAnnotationEventSink
    HRESULT OnAnnotationEvent(LONG* handled, LONG code, IUnknown* object, LONG data) override;

    // IHostModeSink
    HRESULT OnHostModeChanged(LONG mode) override;

    // ISessionDataAccess
    HRESULT GetActiveSessionData(BYTE** bytes, ULONG* size) override;
    HRESULT LoadActiveSessionData(BYTE* bytes, ULONG size) override;

    // IViewSessionSink
    HRESULT OnSessionEvent(LONG code, ULONG viewHandle, ULONG attachedHandle, LONG unused) override;

    // ILayerProvider
    HRESULT BindLayer(IUnknown* unused, ILayerManager* layerManager, ULONG viewHandle,
                      ILayerClient** client) override;
    HRESULT GetItemTypeName(ULONG index, ULONG* length, WCHAR* buffer) override;
    HRESULT GetProviderName(ULONG* length, WCHAR* buffer) override;
    HRESULT UnbindLayer(IUnknown* unused, ULONG viewHandle) override;

    // IMarkupSettings
    HRESULT SetLineColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT SetLineStyle(LONG value) override;
    HRESULT SetLineWidth(FLOAT value) override;
    HRESULT SetEdgeColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT SetEdgeStyle(LONG value) override;
    HRESULT SetEdgeWidth(FLOAT value) override;
    HRESULT SetFillColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT SetFillStyle(LONG value) override;
    HRESULT SetFontColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT SetFontFace(WCHAR* face) override;
    HRESULT SetFontBold(BOOL value) override;
    HRESULT SetFontItalic(BOOL value) override;
    HRESULT SetFontStrikeout(BOOL value) override;
    HRESULT SetFontUnderline(BOOL value) override;
    HRESULT SetFontSize(LONG value) override;
    HRESULT SetFillTransparency(FLOAT value) override;
    HRESULT SetAddPartName(BOOL value) override;
    HRESULT SetAddFamilyName(BOOL value) override;
    HRESULT SetTextFrameShape(LONG value) override;

    // ITextOptionSettings, ITextLabelSettings, IPreferenceSync
    HRESULT SetAddTextToSiblings(BOOL value) override;
    HRESULT SetCurrentAttribute(WCHAR* attribute) override;
    HRESULT SetIncludeLabels(BOOL value) override;
    HRESULT SyncPreferences() override;

    // ITextSourceRegistration
    HRESULT RegisterTextSource(IUnknown* source) override;
    HRESULT UnregisterTextSource(IUnknown* source) override;

    // IMarkupLayers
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

    // ILineEndSettings
    HRESULT SetLineStartStyle(LONG value) override;
    HRESULT SetLineStartSize(LONG value) override;
    HRESULT SetLineEndStyle(LONG value) override;
    HRESULT SetLineEndSize(LONG value) override;
    HRESULT SetLineStartLength(LONG value) override;
    HRESULT SetLineStartWidth(LONG value) override;
    HRESULT SetLineEndLength(LONG value) override;
    HRESULT SetLineEndWidth(LONG value) override;

    // IMarkupSettingsQuery
    HRESULT GetLineColor(FLOAT* red, FLOAT* green, FLOAT* blue) override;
    HRESULT GetLineStyle(LONG* value) override;
    HRESULT GetLineWidth(FLOAT* value) override;
    HRESULT GetEdgeColor(FLOAT* red, FLOAT* green, FLOAT* blue) override;
    HRESULT GetEdgeStyle(LONG* value) override;
    HRESULT GetEdgeWidth(FLOAT* value) override;
    HRESULT GetFillColor(FLOAT* red, FLOAT* green, FLOAT* blue) override;
    HRESULT GetFillStyle(LONG* value) override;
    HRESULT GetFontColor(FLOAT* red, FLOAT* green, FLOAT* blue) override;
    HRESULT GetFontFace(ULONG* length, WCHAR* buffer) override;
    HRESULT GetFontBold(BOOL* value) override;
    HRESULT GetFontItalic(BOOL* value) override;
    HRESULT GetFontStrikeout(BOOL* value) override;
    HRESULT GetFontUnderline(BOOL* value) override;
    HRESULT GetFontSize(LONG* value) override;
    HRESULT GetFillTransparency(FLOAT* value) override;
    HRESULT GetAddPartName(BOOL* value) override;
    HRESULT GetAddFamilyName(BOOL* value) override;
    HRESULT GetTextFrameShape(LONG* value) override;
    HRESULT GetAddTextToSiblings(BOOL* value) override;
    HRESULT GetCurrentAttribute(ULONG* length, WCHAR* buffer) override;
    HRESULT GetIncludeLabels(BOOL* value) override;
    HRESULT GetLineStartStyle(LONG* value) override;
    HRESULT GetLineStartSize(LONG* value) override;
    HRESULT GetLineEndStyle(LONG* value) override;
    HRESULT GetLineEndSize(LONG* value) override;
    HRESULT GetLineStartLength(LONG* value) override;
    HRESULT GetLineStartWidth(LONG* value) override;
    HRESULT GetLineEndLength(LONG* value) override;
    HRESULT GetLineEndWidth(LONG* value) override;
    HRESULT GetCalloutValue1(LONG* value) override;
    HRESULT GetCalloutValue2(LONG* value) override;
    HRESULT GetNextAlphaCalloutId(ULONG* length, char* buffer) override;
    HRESULT GetCalloutValue3(LONG* value) override;
    HRESULT GetCalloutValue4(LONG* value) override;
    HRESULT GetCalloutValue5(LONG* value) override;

    // ITextFrameStyle, IBuildPartInstanceData
    HRESULT SetTextFrameStyle(LONG style) override;
    HRESULT GetTextFrameStyle(LONG* style) override;
    HRESULT BuildPartInstanceData(IPartInstance** partInstance, ULONG currentNode,
                                  ULONG nodeInstance, LPWSTR partName) override;

    // Used by the commands and menus: the view's manager (0: the active view's) with a new
    // reference, or E_FAIL.
    HRESULT GetViewManager(ULONG viewHandle, IAnnovexManager** manager);
    // The active view's manager and its GUI state (0 when it has none to give); E_FAIL without
    // an active view manager.
    HRESULT ActiveGuiState(CComPtr<IAnnovexManager>& manager, ULONG& gui);
    void UpdateModuleMenus();
    // While a text source is registered the tool menus are neither shown nor hidden.
    BOOL MenuCallsSuppressed() const { return menuCallsSuppressed_; }

private:
    // Notifications.
    HRESULT StartModule(ULONG ownHandle);
    HRESULT StopModule();
    HRESULT CreateViewManager(ULONG viewHandle);
    HRESULT OnViewActivated(ULONG viewHandle);
    HRESULT AttachView(ULONG viewHandle);
    HRESULT OnViewClosed(ULONG viewHandle);
    HRESULT ReplayCommand(ULONG commandId);

    // Commands (ModuleManagerCommands.cpp): the active view's tool state as its manager reports
    // it, the permissions of its current layer, and the steps of the module's own commands.
    struct ViewToolState;
    struct EditPermission;
    HRESULT ReadViewToolState(IAnnovexManager* manager, ViewToolState& state);
    // The same of the active view's manager, which comes back too; E_FAIL without one.
    HRESULT ReadActiveToolState(CComPtr<IAnnovexManager>& manager, ViewToolState& state);
    // GetAnchor and GetFill: the module-wide flag of the active view's mode, markup or callout.
    HRESULT ActiveModeFlag(BOOL ModuleToolState::*markup, BOOL ModuleToolState::*callout,
                           ULONG* state);
    HRESULT ReadPermissions(IAnnovexManager* manager, EditPermission& permission);
    HRESULT RunCommandStep(IAnnovexManager* manager, ModuleCommand command, MARKUP_MODE& mode,
                           annotationType& shape, bool& ends);
    HRESULT ShowToolSetPrompt(IAnnovexManager* manager, ModuleCommand command, annotationType shape,
                              const EditPermission& permission, bool& ends);
    void ChooseTool(BOOL& flag, annotationType type, ToolPrompt prompt, annotationType& shape);
    void CommitShape(MARKUP_MODE mode, annotationType shape);
    void ShowStatus(ToolPrompt prompt);
    void ClearStatus();
    // Menus (ModuleManagerMenus.cpp): a tool menu shown or hidden by its text, and the command
    // callback advised while either tool menu is shown.
    void ShowToolMenu(UINT textId, BOOL show);
    void HandClearedAnchorToView(IAnnovexManager* manager, ModuleCommand anchorCommand);
    void SyncCommandSink();
    // The module clipboard (ModuleManagerClipboard.cpp).
    HRESULT CopyMarkup(IAnnovexManager* manager, bool cut);
    HRESULT PasteMarkup(IAnnovexManager* manager);
    HRESULT DeleteSelectedMarkup(IAnnovexManager* manager);

    // Host mode.
    HRESULT ConnectHostModeService();
    void DisconnectHostModeService();
    void AddModeMenu();
    void RemoveModeMenu();

    // Annotation service and layer provider registration.
    HRESULT AdviseAnnotationManager(bool advise);
    HRESULT RegisterLayerProvider();
    HRESULT UnregisterLayerProvider();
    void UnbindUndoBridge(ULONG viewHandle);

    // Sessions (ReadSessionRecord: a whole record of `size` bytes into a new buffer).
    HRESULT SaveViewSession(ULONG viewHandle);
    HRESULT LoadViewSession(ULONG viewHandle, ULONG attachedHandle);
    HRESULT ReadSessionRecord(REFGUID key, ULONG attachedHandle, ULONG size,
                              std::unique_ptr<BYTE[]>& bytes, ULONG* read);
    void SyncActiveSession();

    // The active view's manager's text-source registration called with the source; S_FALSE
    // without an active view manager.
    using TextSourceCall = HRESULT (ITextSourceRegistration::*)(IUnknown*);
    HRESULT ActiveTextSources(TextSourceCall call, IUnknown* source);

    // Forwarding to the active view's manager.
    enum class Route { Manager, ThroughMarkupSettings };
    HRESULT ActiveTarget(REFIID iid, Route route, void** target);
    // The call of one method of the active view's target, taking the caller's arguments.
    template <class Target, class Method>
    auto Forward(Route route, Method method);

    PooledMap<ULONG, CComPtr<IAnnovexManager>> viewMap_;
    PooledMap<ULONG, CComPtr<IAnnovexUndoRedo>> undoMap_;
    // Views whose command router holds this object as its command target (from their attach
    // to their close); a view the host attached without a manager is among them too.
    PooledSet<ULONG> routedViews_;
    CComPtr<IQDObjectBroker> objectBroker_;
    CComPtr<IQDFrameBroker> frameBroker_;
    CComPtr<IInteractionService> commandService_;
    ULONG ownHandle_ = 0;
    ULONG primaryHandle_ = 0;
    ULONG activeView_ = 0;
    CComPtr<IFrameMenus> frameMenus_;
    ModuleToolState tools_;
    BOOL markupMenuShown_ = FALSE;
    BOOL calloutsMenuShown_ = FALSE;
    bool commandSinkAdvised_ = false;
    ModuleClipboard clipboard_;
    BOOL menuCallsSuppressed_ = FALSE;
    LayerProviderRegistration layerProvider_;
    LONG lastLayerDisplay_ = 1;
    BOOL loadingSession_ = FALSE;
    HostModeLink hostModeLink_;
    CComPtr<IAuthoringObject> authoringObject_;
    BOOL cachedEditPermission_ = TRUE;
    bool annotationSinkAdvised_ = false;
};

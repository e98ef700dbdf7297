// The module manager's life with the host: construction and destruction, the brokers, the
// numbered notifications with the start and stop sequences, the command sink's advise and the
// frame-module answers.
#include <cstring>

#include "hostapi/host/HostClassIds.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/common/ModuleStrings.h"
#include "module/common/RunningServices.h"
#include "module/objects/AnnovexModuleManager.h"

using module_common::BrokerInterface;
using module_common::FindRunning;
using module_common::LoadModuleString;
using module_common::QueryFor;
using module_common::RunningService;

namespace {

// A message value read from wherever it lies in the host's bytes (the host does not align them).
ULONG MessageValue(const BYTE* message, ULONG length, ULONG index) {
    ULONG value = 0;
    const ULONG offset = index * sizeof(ULONG);
    if (message != nullptr && length >= offset + sizeof(ULONG)) {
        std::memcpy(&value, message + offset, sizeof(value));
    }
    return value;
}

}  // namespace

AnnovexModuleManager::AnnovexModuleManager() {
    ANNOVEX_MODULE_STATE();
    AcquireToolkit();
}

AnnovexModuleManager::~AnnovexModuleManager() {
    ANNOVEX_MODULE_STATE();
    ReleaseToolkit();
    // The members release the authoring object, the services and both maps after this.
}

// IAnnovexModuleManager

HRESULT AnnovexModuleManager::GetQDFrameBroker(IQDFrameBroker** ppIQDFrameBroker) {
    ANNOVEX_MODULE_STATE();
    if (ppIQDFrameBroker == nullptr) {
        return E_POINTER;
    }
    *ppIQDFrameBroker = frameBroker_;
    if (frameBroker_) {
        frameBroker_->AddRef();
    }
    return S_OK;
}

HRESULT AnnovexModuleManager::GetQDObjectBroker(IQDObjectBroker** ppIQDObjectBroker) {
    ANNOVEX_MODULE_STATE();
    if (ppIQDObjectBroker == nullptr) {
        return E_POINTER;
    }
    *ppIQDObjectBroker = objectBroker_;
    if (objectBroker_) {
        objectBroker_->AddRef();
    }
    return S_OK;
}

HRESULT AnnovexModuleManager::SetObjectBroker(IQDObjectBroker* broker) {
    ANNOVEX_MODULE_STATE();
    objectBroker_ = broker;
    if (broker == nullptr) {
        return E_FAIL;
    }
    CComPtr<IQDFrameBroker> frameBroker;
    HRESULT result = RunningService(objectBroker_, hostapi::CLSID_QDFrame, frameBroker, S_OK);
    if (SUCCEEDED(result) && frameBroker) {
        frameBroker_ = frameBroker;
        frameMenus_.Release();
        result = QueryFor(frameBroker_, &frameMenus_);
    }
    return result;
}

// Notifications

HRESULT AnnovexModuleManager::OnBrokerNotify(USHORT code, ULONG length, BYTE* message) {
    ANNOVEX_MODULE_STATE();
    // Before the broker is handed over, and after the stop, nothing the handlers need is held.
    if (!objectBroker_) {
        return S_OK;
    }
    const ULONG argument = MessageValue(message, length, 0);
    switch (code) {
        case hostapi::notify::kStart:
            StartModule(argument);
            break;
        case hostapi::notify::kStop:
            StopModule();
            break;
        case hostapi::notify::kViewCreated:
            CreateViewManager(argument);
            break;
        case hostapi::notify::kReplayCommand:
            ReplayCommand(argument);
            break;
        case hostapi::notify::kViewActivated:
            OnViewActivated(argument);
            break;
        case hostapi::notify::kViewAttached:
            AttachView(argument);
            break;
        case hostapi::notify::kViewClosed:
            OnViewClosed(argument);
            break;
        case hostapi::notify::kRefreshMenus:
            UpdateModuleMenus();
            break;
        case hostapi::notify::kSaveViewSession:
            // The second value 1 asks for a save; the host uses others for other work.
            if (message != nullptr && length >= 2 * sizeof(ULONG) &&
                MessageValue(message, length, 1) == 1) {
                SaveViewSession(argument);
            }
            break;
        case hostapi::notify::kLoadViewSession:
            // The view handle, then the handle the session records are attached to.
            if (message != nullptr && length >= 2 * sizeof(ULONG)) {
                LoadViewSession(argument, MessageValue(message, length, 1));
            }
            break;
        default:
            break;
    }
    return S_OK;
}

HRESULT AnnovexModuleManager::StartModule(ULONG ownHandle) {
    ownHandle_ = ownHandle;
    ULONG frameHandleCount = 0;
    FindRunning(objectBroker_, hostapi::CLSID_QDFrameHandle, &frameHandleCount, &primaryHandle_);
    if (Edition().currentManagerInterfaces) {
        ConnectHostModeService();
    }
    objectBroker_->RegisterInterest(ownHandle_, 1, &hostapi::kModuleNotificationInterest);

    if (frameHandleCount >= 1) {
        const EditionSettings& edition = Edition();
        if (frameBroker_) {
            for (UINT i = 0; i < edition.startMenuCount; ++i) {
                frameBroker_->AddMenuToMenuPage(primaryHandle_, ownHandle_, edition.startMenus[i]);
            }
        }
        if (frameMenus_) {
            for (UINT i = 0; i < edition.hiddenToolMenuTextCount; ++i) {
                const CZELString text = LoadModuleString(edition.hiddenToolMenuTexts[i]);
                frameMenus_->ShowMenu(primaryHandle_, text, FALSE);
            }
        }
        markupMenuShown_ = FALSE;
        calloutsMenuShown_ = FALSE;

        CComPtr<IInteractionService> commandService;
        const HRESULT result = RunningService(objectBroker_, hostapi::CLSID_InteractionService,
                                              commandService, E_FAIL);
        if (FAILED(result)) {
            return result;
        }
        commandService_ = commandService;
    }
    AdviseAnnotationManager(true);
    RegisterLayerProvider();
    return S_OK;
}

HRESULT AnnovexModuleManager::StopModule() {
    // Views the host did not close hold this object through their managers and their command
    // routers (also a view attached without a manager): close them while the brokers are
    // still here, so that nothing is left holding anything.
    while (!viewMap_.empty() || !undoMap_.empty() || !routedViews_.empty()) {
        const ULONG view = !viewMap_.empty()   ? viewMap_.begin()->first
                           : !undoMap_.empty() ? undoMap_.begin()->first
                                               : *routedViews_.begin();
        OnViewClosed(view);
    }
    RemoveModeMenu();
    // The host-mode service holds this object's sink: withdraw it, or the object never goes.
    DisconnectHostModeService();
    UnregisterLayerProvider();
    DisconnectCommandSink();
    commandSinkAdvised_ = false;
    AdviseAnnotationManager(false);
    frameMenus_.Release();
    frameBroker_.Release();
    if (objectBroker_) {
        objectBroker_->UnregisterInterest(ownHandle_, 1, &hostapi::kModuleNotificationInterest);
    }
    objectBroker_.Release();
    authoringObject_.Release();
    clipboard_.Clear();
    return S_OK;
}

// The command callback is advised here; the commands are in ModuleManagerCommands.cpp.

HRESULT AnnovexModuleManager::ConnectCommandSink() {
    CComPtr<ICommandServiceSink> sink;
    HRESULT result = BrokerInterface(objectBroker_, ownHandle_, sink);
    if (FAILED(result)) {
        return result;
    }
    return commandService_ ? commandService_->AdviseCommandSink(sink) : E_FAIL;
}

HRESULT AnnovexModuleManager::DisconnectCommandSink() {
    if (!commandService_) {
        return E_FAIL;
    }
    CComPtr<ICommandServiceSink> sink;
    HRESULT result = BrokerInterface(objectBroker_, ownHandle_, sink);
    if (FAILED(result)) {
        return result;
    }
    return commandService_->UnadviseCommandSink(sink);
}

// IQDFrameModule

HRESULT AnnovexModuleManager::GetResourceHandle(HINSTANCE__** moduleHandle) {
    if (moduleHandle == nullptr) {
        return E_POINTER;
    }
    *moduleHandle = _Module.GetResourceInstance();
    return S_OK;
}

HRESULT AnnovexModuleManager::Reserved4(LONG* value) {
    ANNOVEX_MODULE_STATE();
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = 0;
    return S_OK;
}

HRESULT AnnovexModuleManager::Reserved5(LONG* value) {
    ANNOVEX_MODULE_STATE();
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = 0;
    return S_OK;
}

HRESULT AnnovexModuleManager::Reserved7(LONG, LONG, LONG, LONG, LONG) {
    ANNOVEX_MODULE_STATE();
    return S_OK;
}

HRESULT AnnovexModuleManager::Reserved8(LONG, LONG) {
    ANNOVEX_MODULE_STATE();
    return S_OK;
}

HRESULT AnnovexModuleManager::Reserved9(LONG* first, LONG* second) {
    ANNOVEX_MODULE_STATE();
    if (first == nullptr || second == nullptr) {
        return E_POINTER;
    }
    *first = 0;
    *second = -1;
    return S_OK;
}

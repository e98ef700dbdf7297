// A double of the module's side of the host interfaces: one object that answers every sink,
// client, target, provider and undo action the host calls, records each call in order and
// returns what the test set. It counts its references through the host's ledger, so a test
// also sees what the host still holds of it.
#pragma once

#include <string>
#include <vector>

#include "host/HostObject.h"
#include "hostapi/host/AnnotationService.h"
#include "hostapi/host/CommandRouter.h"
#include "hostapi/host/HostModeService.h"
#include "hostapi/host/InteractionService.h"
#include "hostapi/host/LayerService.h"
#include "hostapi/host/ObjectBroker.h"
#include "hostapi/host/UndoManager.h"
#include "hostapi/module/ModuleManager.h"
#include "tests/host/support/LoggedLayerClient.h"

namespace host::testing {

// A layer client that logs each notification it hears and answers `answer`; it takes the
// later host's property notification too.
class LayerClientDouble : public HostObject<ILayerClient2> {
public:
    // The name and context passed to HostObject identify this object in the host's ledger, apart
    // from the ModuleDouble that contains it, so references to either are told apart.
    explicit LayerClientDouble(HostContext& context) : HostObject(context, "LayerClientDouble") {}
    // Set by the test before the host notifies; Heard returns it unless Enter has already produced
    // a failure.
    HRESULT answer = S_OK;

    // ILayerClient is a base of ILayerClient2 with an id of its own, so it is answered here by an
    // upcast of this same object. Other ids, and a null out pointer, go on to HostObject.
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object != nullptr && iid == UuidOf<ILayerClient>()) {
            *object = static_cast<ILayerClient*>(this);
            // The new reference belongs to the caller, who must release it, as with any successful
            // QueryInterface.
            AddRef();
            return S_OK;
        }
        return HostObject::QueryInterface(iid, object);
    }
    // Expands to the nine ILayerClient notifications, each passing its method name and arguments
    // to Heard.
    LOGGED_LAYER_CLIENT(Heard)
    HRESULT OnLayerPropertyChanged(ULONG layerId, LONG kind, LONG value) override {
        return Heard("OnLayerPropertyChanged", layerId, kind, value);
    }

private:
    // Enter gets the method name and arguments first; when it yields a failure, that result goes
    // back to the host and the test's answer is not used.
    template <class... Args>
    HRESULT Heard(const char* method, const Args&... args) {
        if (auto failure = Enter(method, args...)) {
            return *failure;
        }
        return answer;
    }
};

// Arguments are kept as text, with pointers reduced to "ptr" or "null", so that a test can compare
// whole lines without knowing addresses. The layer client is a separate object with its own
// reference count.
class ModuleDouble
    : public HostObject<IQDObjectClient, IHostModeSink, IAnnotationEventSink, ICommandServiceSink,
                        ICommandTarget, ILayerProvider, IUndoRedoAction, IViewSessionSink> {
public:
    explicit ModuleDouble(HostContext& context)
        : HostObject(context, "ModuleDouble"), layerClient_(context) {}

    std::vector<std::string> calls;  // module-side record, "OnBrokerNotify(3, 4, 0x00000007)"
    // A copy of the last broker message, so it can be examined after the host's own buffer is
    // gone.
    std::vector<BYTE> lastMessage;
    // This pointer and lastBroker are stored without AddRef, so that the double does not disturb
    // the counts under test. Use them for comparison, or only while something else keeps the
    // object alive.
    IUnknown* lastAnnotationObject = nullptr;
    IQDObjectBroker* lastBroker = nullptr;
    HRESULT answer = S_OK;  // what every method returns

    // Borrowed: no reference is added here, unlike in BindLayer, so the caller must not release
    // it.
    ILayerClient* LayerClient() { return &layerClient_; }
    LayerClientDouble& LayerClientObject() { return layerClient_; }

    HRESULT OnBrokerNotify(USHORT code, ULONG length, BYTE* message) override {
        // Needs a message of at least length bytes. A length of 0 leaves lastMessage empty, since
        // assign replaces what an earlier call stored.
        lastMessage.assign(message, message + length);
        calls.push_back("OnBrokerNotify(" + std::to_string(code) + ", " + std::to_string(length) +
                        ")");
        return answer;
    }
    HRESULT SetObjectBroker(IQDObjectBroker* broker) override {
        lastBroker = broker;
        calls.push_back(std::string("SetObjectBroker(") + (broker ? "ptr" : "null") + ")");
        return answer;
    }
    HRESULT OnHostModeChanged(LONG mode) override {
        calls.push_back("OnHostModeChanged(" + std::to_string(mode) + ")");
        return answer;
    }
    HRESULT OnAnnotationEvent(LONG* handled, LONG code, IUnknown* object, LONG data) override {
        lastAnnotationObject = object;
        // A null handled pointer is logged as -1, which keeps it apart from a pointer to 0.
        calls.push_back("OnAnnotationEvent(" + std::to_string(handled ? *handled : -1) + ", " +
                        std::to_string(code) + ", " + (object ? "ptr" : "null") + ", " +
                        std::to_string(data) + ")");
        return answer;
    }
    HRESULT QueryHandledCodes(const LONG* codes, LONG count, LONG* flags, LONG* handled) override {
        // Claims code 16 alone: codes 15, 16, 17 give flags 0, 1, 0. The flags array must have
        // room for count entries.
        for (LONG i = 0; i < count; ++i) {
            flags[i] = codes[i] == 16 ? 1 : 0;
        }
        *handled = 1;
        calls.push_back("QueryHandledCodes(" + std::to_string(count) + ")");
        return answer;
    }
    HRESULT ToggleActiveMode() override {
        calls.push_back("ToggleActiveMode()");
        return answer;
    }
    // The enabled bit is ORed in, so bits the caller had already set survive.
    HRESULT GetCommandState(ULONG commandId, ULONG* flags) override {
        calls.push_back("GetCommandState(" + std::to_string(commandId) + ")");
        *flags |= kCommandEnabled;
        return commandId == knownCommand ? answer : E_UNEXPECTED;
    }
    HRESULT ExecuteCommand(ULONG commandId) override {
        calls.push_back("ExecuteCommand(" + std::to_string(commandId) + ")");
        return commandId == knownCommand ? answer : E_UNEXPECTED;
    }
    // The one command id that gets the test's answer; another id gets E_UNEXPECTED, though the
    // call is still recorded. Until a test sets it, that id is 0.
    ULONG knownCommand = 0;

    HRESULT BindLayer(IUnknown* unused, ILayerManager* layerManager, ULONG viewHandle,
                      ILayerClient** client) override {
        calls.push_back(std::string("BindLayer(") + (unused ? "ptr" : "null") + ", " +
                        (layerManager ? "ptr" : "null") + ", " + std::to_string(viewHandle) + ")");
        // The reference is taken for the host, which owns the client it receives and has to
        // release it.
        layerClient_.AddRef();
        *client = &layerClient_;
        return answer;
    }
    // The two name queries are neither recorded nor affected by answer, so a test cannot see them
    // in calls.
    HRESULT GetItemTypeName(ULONG, ULONG*, WCHAR*) override { return E_NOTIMPL; }
    HRESULT GetProviderName(ULONG*, WCHAR*) override { return E_NOTIMPL; }
    HRESULT UnbindLayer(IUnknown*, ULONG viewHandle) override {
        calls.push_back("UnbindLayer(" + std::to_string(viewHandle) + ")");
        return answer;
    }
    HRESULT Undo() override {
        calls.push_back("Undo()");
        return answer;
    }
    HRESULT Redo() override {
        calls.push_back("Redo()");
        return answer;
    }
    HRESULT Name(BSTR*) override { return S_OK; }
    // The last argument has no name and is left out of the recorded line.
    HRESULT OnSessionEvent(LONG code, ULONG viewHandle, ULONG attachedHandle, LONG) override {
        calls.push_back("OnSessionEvent(" + std::to_string(code) + ", " +
                        std::to_string(viewHandle) + ", " + std::to_string(attachedHandle) + ")");
        return answer;
    }

private:
    LayerClientDouble layerClient_;
};

}  // namespace host::testing

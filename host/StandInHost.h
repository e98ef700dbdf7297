// The stand-in host as one object: the call record, planned failures and reference ledger
// shared by all its services, the services registered as running with the object broker, and
// views with their per-view services. Tests and the host program build one of these.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/AnnotationService.h"
#include "host/AuthoringService.h"
#include "host/CommandRouter.h"
#include "host/FrameBroker.h"
#include "host/HostModeService.h"
#include "host/InteractionService.h"
#include "host/LayerService.h"
#include "host/ObjectBroker.h"
#include "host/UndoManager.h"

namespace host {

// The frame-handle object: only its handle matters (it owns the module's menu page).
class FrameHandleObject : public HostObject<IUnknown> {
public:
    explicit FrameHandleObject(HostContext& context) : HostObject(context, "FrameHandle") {}
};

class StandInHost {
public:
    // Which services run from the start; a test may leave one out to see the module cope.
    struct Services {
        bool frame = true;
        bool frameHandle = true;
        bool interaction = true;
        bool hostMode = true;
        bool annotation = true;
        bool layer = true;
        bool authoring = true;
        bool undo = true;
    };
    explicit StandInHost(LONG hostMode = 0) : StandInHost(Services{}, hostMode) {}
    StandInHost(Services services, LONG hostMode);
    ~StandInHost();
    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

    CallLog& Log() { return log_; }
    // For objects of tests or of the host program that take part in the call record and ledger.
    HostContext& Context() { return context_; }
    RefLedger& Ledger() { return ledger_; }
    FaultPlan& Faults() { return faults_; }
    // What is unbalanced now: host objects the module still references, releases too many,
    // module objects the host still holds. Empty when all is well.
    std::vector<std::string> ReferenceProblems() const { return ledger_.Problems(); }

    ObjectBroker& Broker() { return broker_; }
    FrameBroker& Frame() { return frame_; }
    InteractionService& Interaction() { return interaction_; }
    HostModeService& HostMode() { return hostMode_; }
    AnnotationService& Annotation() { return annotation_; }
    LayerService& Layers() { return layers_; }
    AuthoringService& Authoring() { return authoring_; }
    UndoManager& Undo() { return undo_; }

    ULONG FrameHandle() const { return frameHandle_; }
    ULONG ServiceHandle(const CLSID& serviceClass) const;
    // A running service stops: the broker neither enumerates nor answers for it any more.
    void StopService(const CLSID& serviceClass);

    // A new view: its handle answers ICommandRouter and the view's annotation manager and
    // input service are made.
    ULONG OpenView();
    // The view goes: its handle answers nothing and everything the host held for it (command
    // targets, pick sinks, markups, group sinks, undo history) is dropped.
    void CloseView(ULONG viewHandle);
    CommandRouter& RouterOf(ULONG viewHandle);
    const std::vector<ULONG>& Views() const { return views_; }

    // Drops every module object the host holds, while the services are still alive.
    void ReleaseModuleObjects();

private:
    CallLog log_;
    FaultPlan faults_;
    RefLedger ledger_;
    HostContext context_{log_, faults_, ledger_};

    ObjectBroker broker_{context_};
    FrameBroker frame_{context_};
    FrameHandleObject frameHandleObject_{context_};
    InteractionService interaction_{context_};
    HostModeService hostMode_;
    AnnotationService annotation_{context_};
    LayerService layers_{context_};
    AuthoringService authoring_{context_};
    UndoManager undo_{context_};

    ULONG frameHandle_ = 0;
    std::map<CLSID, ULONG> serviceHandles_;
    std::vector<ULONG> views_;
    std::map<ULONG, std::unique_ptr<CommandRouter>> routers_;
};

}  // namespace host

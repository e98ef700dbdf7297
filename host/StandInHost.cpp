// Assembly of the stand-in host: services made running, views opened and closed.
#include "host/StandInHost.h"

#include <algorithm>

#include "hostapi/host/HostClassIds.h"

namespace host {

StandInHost::StandInHost(Services services, LONG hostMode) : hostMode_(context_, hostMode) {
    using namespace hostapi;
    const auto run = [this](bool running, const CLSID& serviceClass, IUnknown* object) {
        const ULONG handle = broker_.NewHandle();
        broker_.AddObject(handle, object);
        serviceHandles_[serviceClass] = handle;
        if (running) {
            broker_.AddRunning(serviceClass, handle);
        }
        return handle;
    };
    run(services.frame, CLSID_QDFrame, frame_.Identity());
    frameHandle_ = run(services.frameHandle, CLSID_QDFrameHandle, frameHandleObject_.Identity());
    run(services.interaction, CLSID_InteractionService, interaction_.Identity());
    run(services.hostMode, CLSID_HostModeService, hostMode_.Identity());
    run(services.annotation, CLSID_AnnotationService, annotation_.Identity());
    run(services.layer, CLSID_LayerService, layers_.Identity());
    run(services.authoring, CLSID_AuthoringService, authoring_.Identity());
    run(services.undo, CLSID_UndoManager, undo_.Identity());
}

StandInHost::~StandInHost() {
    ReleaseModuleObjects();
}

ULONG StandInHost::ServiceHandle(const CLSID& serviceClass) const {
    auto found = serviceHandles_.find(serviceClass);
    return found == serviceHandles_.end() ? 0 : found->second;
}

void StandInHost::StopService(const CLSID& serviceClass) {
    broker_.StopRunning(serviceClass);
    serviceHandles_.erase(serviceClass);
}

ULONG StandInHost::OpenView() {
    const ULONG view = broker_.NewHandle();
    auto& router = routers_[view];
    router = std::make_unique<CommandRouter>(context_, view);
    broker_.AddObject(view, router->Identity());
    interaction_.ViewInteractionOf(view);
    annotation_.ManagerOf(view);
    views_.push_back(view);
    return view;
}

void StandInHost::CloseView(ULONG viewHandle) {
    auto found = std::find(views_.begin(), views_.end(), viewHandle);
    if (found == views_.end()) {
        return;
    }
    views_.erase(found);
    broker_.RemoveHandle(viewHandle);
    RouterOf(viewHandle).DropTargets();
    interaction_.DropView(viewHandle);
    annotation_.DropView(viewHandle);
    undo_.ClearHistory(viewHandle);
}

CommandRouter& StandInHost::RouterOf(ULONG viewHandle) {
    return *routers_.at(viewHandle);
}

void StandInHost::ReleaseModuleObjects() {
    for (auto& [view, router] : routers_) {
        router->DropTargets();
        interaction_.DropView(view);
        annotation_.DropView(view);
    }
    undo_.ClearAll();
    hostMode_.DropSinks();
    layers_.DropProviders();
    annotation_.Sinks().Drop();
    interaction_.DropCommandSinks();
    broker_.DetachAllClients();
}

}  // namespace host

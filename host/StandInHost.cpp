// Assembly of the stand-in host: services made running, views opened and closed.
#include "host/StandInHost.h"

#include <algorithm>

#include "host/markups/MarkupRenderer.h"

namespace host {

namespace {

// How a host class object makes one object of its class.
template <class Object>
typename HostClassObject<Object>::Make Make() {
    // The class object supplies the context and name on each call; the lambda captures nothing, so
    // it depends on no host being alive.
    return [](HostContext& context, const std::string& name) {
        return std::make_unique<Object>(context, name);
    };
}

}  // namespace

// Only the model is moved out of services; its idle set is still read in the body. The member
// initializers in the header have already built the context, broker and services by then.
StandInHost::StandInHost(Services services, LONG hostMode)
    : model_(std::move(services.model)),
      nodeSets_(context_, hostapi::CLSID_NodeSet, "NodeSet", Make<NodeSet>()),
      partLocations_(context_, hostapi::CLSID_PartLocation, "PartLocation", Make<PartLocation>()),
      partInstances_(context_, hostapi::CLSID_PartInstance, "PartInstance", Make<PartInstance>()),
      partAnchors_(context_, hostapi::CLSID_PartAnchor, "PartAnchor", Make<PartAnchor>()),
      layerObjects_(context_, hostapi::CLSID_Layer, "Layer", Make<Layer>()),
      layerItems_(context_, hostapi::CLSID_LayerItem, "LayerItem", Make<LayerItem>()) {
    // Both get the address of the host's own model, which stays put because the host cannot be
    // copied.
    Transform_.ShowModel(&model_);
    AnchorFiles_.ShowModel(&model_);
    // The object is added to the broker before its class is listed as running, so a handle found
    // by enumeration already has its object. An idle service skips only the listing: it keeps its
    // handle and is still told of views opening and closing.
    const auto run = [&](const CLSID& serviceClass, HostObjectBase& object, IUnknown* identity,
                         HostService& service) {
        const ULONG handle = broker_.NewHandle(object.Name());
        broker_.AddObject(handle, identity);
        serviceHandles_[serviceClass] = handle;
        if (services.idle.count(serviceClass) == 0) {
            broker_.AddRunning(serviceClass, handle);
        }
        services_.push_back(&service);
    };
// The accessor's name gains an underscore to name the member, so Annotation gives Annotation_. The
// one member is passed as host object, as identity and as HostService.
#define ANNOVEX_HOST_SERVICE_RUN(Class, accessor, serviceClass) \
    run(serviceClass, accessor##_, accessor##_.Identity(), accessor##_);
    ANNOVEX_HOST_SERVICES(ANNOVEX_HOST_SERVICE_RUN)
#undef ANNOVEX_HOST_SERVICE_RUN
    HostMode_.SetMode(hostMode);
    // This handle gets no object in the broker here; it only identifies the document to the frame
    // and the views.
    documentHandle_ = broker_.NewHandle("Document");
    Frame_.SetDocumentTitle(documentHandle_, model_.Name());
}

StandInHost::~StandInHost() {
    // The destructor's body runs before any member is destroyed, so a module object released here
    // can still call the services.
    ReleaseModuleObjects();
    // The views' windows go before the annotation service.
    for (const auto& [view, services] : viewServices_) {
        // viewServices_ keeps closed views too, so the manager is asked for only where one exists.
        // The callback refers to the window, which is destroyed before Annotation_ and must not be
        // called afterwards.
        if (Annotation_.HasView(view)) {
            Annotation_.ManagerOf(view).OnMarkupsChanged(nullptr);
        }
    }
}

std::vector<std::string> StandInHost::Problems() const {
    std::vector<std::string> problems = ledger_.Problems();
    // A planned failure still waiting for its call is listed as well, so the list is conclusive
    // only after the calls it was planned for.
    for (const std::string& unfired : faults_.Unfired()) {
        problems.push_back(unfired);
    }
    return problems;
}

ULONG StandInHost::ServiceHandle(const CLSID& serviceClass) const {
    auto found = serviceHandles_.find(serviceClass);
    return found == serviceHandles_.end() ? 0 : found->second;
}

void StandInHost::StopService(const CLSID& serviceClass) {
    broker_.StopRunning(serviceClass);
    // ServiceHandle gives 0 for the class from now on. The service object itself lives on and
    // stays in services_.
    serviceHandles_.erase(serviceClass);
}

ULONG StandInHost::OpenView(LONG width, LONG height) {
    // Closed views stay in routers_, so names are not reused: open two views, close one, and the
    // next is View3.
    const ULONG view = broker_.NewHandle("View" + std::to_string(routers_.size() + 1));
    auto& router = routers_[view];
    router = std::make_unique<CommandRouter>(context_, view);
    broker_.AddObject(view, router->Identity());
    auto& services = viewServices_[view];
    services =
        std::make_unique<ViewServices>(context_, view, documentHandle_, model_, width, height);
    services->Register(broker_, view);
    // This has to come before ManagerOf below, because the annotation service makes the view's
    // manager when told of the view.
    for (HostService* service : services_) {
        service->ViewOpened(view);
    }
    // The view shows the markups its annotation manager holds over the model, and is painted
    // again when they change.
    ViewWindow& window = services->window;
    // The window belongs to a ViewServices held by pointer, so the reference stays valid as more
    // views are added to the map.
    Annotation_.ManagerOf(view).OnMarkupsChanged([&window] { window.Invalidate(); });
    window.AddPainter([this, view](HDC dc) { PaintMarkups(dc, view); });
    views_.push_back(view);
    return view;
}

void StandInHost::PaintMarkups(HDC dc, ULONG viewHandle) {
    // A closed view keeps its window and painter, so a paint can still arrive when its manager is
    // gone.
    if (!Annotation_.HasView(viewHandle)) {
        return;
    }
    const ViewMapping& mapping = ViewOf(viewHandle).window.Mapping();
    for (IAnnotationObject3D* markup : Annotation_.ManagerOf(viewHandle).Markups()) {
        // A markup the store does not know is skipped.
        if (const HostMarkup* held = markups_.Find(markup)) {
            RenderMarkup(dc, mapping, held->State());
        }
    }
}

void StandInHost::CloseView(ULONG viewHandle) {
    // An unknown handle, or a second close of the same view, does nothing.
    auto found = std::find(views_.begin(), views_.end(), viewHandle);
    if (found == views_.end()) {
        return;
    }
    views_.erase(found);
    // The handle goes first, so module code run by the releases below no longer finds the view
    // through the broker.
    broker_.RemoveHandle(viewHandle);
    RouterOf(viewHandle).DropTargets();
    ViewOf(viewHandle).DropSinks();
    for (HostService* service : services_) {
        service->ViewClosed(viewHandle);
    }
}

CommandRouter& StandInHost::RouterOf(ULONG viewHandle) {
    // A closed view still has its router; a handle that was never opened makes at() throw
    // std::out_of_range.
    return *routers_.at(viewHandle);
}

ViewServices& StandInHost::ViewOf(ULONG viewHandle) {
    return *viewServices_.at(viewHandle);
}

// The destructor runs this again after an explicit call, so each step must bear being repeated.
void StandInHost::ReleaseModuleObjects() {
    for (auto& [view, router] : routers_) {
        router->DropTargets();
    }
    for (auto& [view, services] : viewServices_) {
        services->DropSinks();
    }
    for (HostService* service : services_) {
        service->DropModuleObjects();
    }
    markups_.DropModuleObjects();
    broker_.DetachAllClients();
}

}  // namespace host

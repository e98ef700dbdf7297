// The stand-in host as one object: the call record, planned failures and reference ledger
// shared by all its services, the services registered as running with the object broker, and
// views with their per-view services. Tests and the host program build one of these.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/CommandRouter.h"
#include "host/HandleNames.h"
#include "host/HostClassObject.h"
#include "host/HostServices.h"
#include "host/ObjectBroker.h"
#include "host/ProductModel.h"
#include "host/ViewServices.h"
#include "host/markups/MarkupStore.h"
#include "host/markups/PartAnchor.h"
#include "hostapi/HostDataClasses.h"

namespace host {

class StandInHost {
public:
    // Which services run from the start (all, unless left idle); a test may leave one out to
    // see the module cope. An idle service still has its handle.
    struct Services {
        std::set<CLSID> idle;
        // The model every view shows (one document, loaded once).
        ProductModel model = ProductModel::BenchVise();
        Services& Without(const CLSID& serviceClass) {
            idle.insert(serviceClass);
            return *this;
        }
        Services& WithModel(ProductModel shown) {
            model = std::move(shown);
            return *this;
        }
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
    // What is wrong now: host objects the module still references, releases too many, module
    // objects the host still holds, planned failures that never fired. Empty when all is well.
    std::vector<std::string> Problems() const;

    ObjectBroker& Broker() { return broker_; }
    // The host's markup classes and every markup made of them.
    MarkupStore& Markups() { return markups_; }
#define ANNOVEX_HOST_SERVICE_ACCESSOR(Class, accessor, serviceClass) \
    Class& accessor() {                                              \
        return accessor##_;                                          \
    }
    ANNOVEX_HOST_SERVICES(ANNOVEX_HOST_SERVICE_ACCESSOR)
#undef ANNOVEX_HOST_SERVICE_ACCESSOR

    ULONG FrameHandle() const {
        return ServiceHandle(hostapi::CLSID_QDFrameHandle);
    }
    ULONG ServiceHandle(const CLSID& serviceClass) const;
    // A running service stops: the broker neither enumerates nor answers for it any more.
    void StopService(const CLSID& serviceClass);

    // A new view of the model in a window of the given size: its handle answers ICommandRouter
    // and the view's own services (ViewServices), and each running service makes what it keeps
    // per view (the view's annotation manager, its input service).
    ULONG OpenView(LONG width = 480, LONG height = 360);
    // The view goes: its handle answers nothing and everything the host held for it (command
    // targets, pick sinks, markups, group sinks, undo history) is dropped.
    void CloseView(ULONG viewHandle);
    CommandRouter& RouterOf(ULONG viewHandle);
    // The services of a view, open or closed (the host keeps them for its life).
    ViewServices& ViewOf(ULONG viewHandle);
    const ProductModel& Model() const {
        return model_;
    }
    // The document the views show; the frame gives the model's name as its title.
    ULONG DocumentHandle() const {
        return documentHandle_;
    }
    const std::vector<ULONG>& Views() const {
        return views_;
    }

    // Drops every module object the host holds, while the services are still alive.
    void ReleaseModuleObjects();

private:
    // Draws the markups the view's annotation manager holds, in the order they were added.
    void PaintMarkups(HDC dc, ULONG viewHandle);

    // The data moniker and GUID generator classes and the data-access client, for the module.
    HostDataClasses dataClasses_;
    CallLog log_;
    FaultPlan faults_;
    RefLedger ledger_;
    HandleNames handles_;
    HostContext context_{log_, faults_, ledger_, handles_};

    ObjectBroker broker_{context_};
    MarkupStore markups_{context_};
#define ANNOVEX_HOST_SERVICE_MEMBER(Class, accessor, serviceClass) Class accessor##_{context_};
    ANNOVEX_HOST_SERVICES(ANNOVEX_HOST_SERVICE_MEMBER)
#undef ANNOVEX_HOST_SERVICE_MEMBER
    // Every service above, in the order of the list, for what the host tells them all.
    std::vector<HostService*> services_;

    ProductModel model_;
    ULONG documentHandle_ = 0;
    std::map<CLSID, ULONG> serviceHandles_;
    std::vector<ULONG> views_;
    std::map<ULONG, std::unique_ptr<CommandRouter>> routers_;
    std::map<ULONG, std::unique_ptr<ViewServices>> viewServices_;
    // The host classes the module creates by class id.
    HostClassObject<NodeSet> nodeSets_;
    HostClassObject<PartLocation> partLocations_;
    HostClassObject<PartInstance> partInstances_;
    HostClassObject<PartAnchor> partAnchors_;
    HostClassObject<Layer> layerObjects_;
    HostClassObject<LayerItem> layerItems_;
};

}  // namespace host

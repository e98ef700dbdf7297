// The stand-in host as a whole: which services run, a service that stops, views opened and
// closed, and the host dropping every module object it holds before it goes.
#include "host/StandInHost.h"

#include "hostapi/host/HostClassIds.h"
#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The count goes in as the room in the handle array, here one, and comes out as the number found.
// A service that is not running is no error: the call still gives S_OK, with a count of 0.
ULONG RunningCount(StandInHost& host, const CLSID& serviceClass) {
    ULONG count = 1;
    ULONG handle = 0;
    EXPECT_EQ(host.Broker().EnumRunningObjectsByClass(serviceClass, &count, &handle), S_OK);
    return count;
}

TEST(StandInHostTests, RunsTheServicesItWasAskedFor) {
    // Starts from the default set and takes two services out. The table expects 0 for those two
    // and 1 for the other six, so leaving one out must not disturb the rest.
    StandInHost host(StandInHost::Services{}
                         .Without(hostapi::CLSID_QDFrameHandle)
                         .Without(hostapi::CLSID_AuthoringService),
                     0);
    struct Case {
        const char* what;
        CLSID serviceClass;
        ULONG running;
    };
    const Case cases[] = {
        {"frame", hostapi::CLSID_QDFrame, 1},
        {"frame handle", hostapi::CLSID_QDFrameHandle, 0},
        {"interaction", hostapi::CLSID_InteractionService, 1},
        {"host mode", hostapi::CLSID_HostModeService, 1},
        {"annotation", hostapi::CLSID_AnnotationService, 1},
        {"layer", hostapi::CLSID_LayerService, 1},
        {"authoring", hostapi::CLSID_AuthoringService, 0},
        {"undo", hostapi::CLSID_UndoManager, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunningCount(host, c.serviceClass), c.running) << c.what;
    }
}

TEST(StandInHostTests, StoppedServiceIsNeitherEnumeratedNorAnswered) {
    StandInHost host;
    // Taken while the service still runs, because the test needs a handle that was good once and
    // has gone stale.
    const ULONG handle = host.ServiceHandle(hostapi::CLSID_LayerService);
    host.StopService(hostapi::CLSID_LayerService);
    EXPECT_EQ(RunningCount(host, hostapi::CLSID_LayerService), 0u);
    void* service = nullptr;
    EXPECT_EQ(host.Broker().GetInterface(handle, IID_ILayerService, &service), E_HANDLE);
}

TEST(StandInHostTests, ViewsHaveTheirOwnHandlesAndServices) {
    StandInHost host;
    const ULONG first = host.OpenView();
    const ULONG second = host.OpenView();
    EXPECT_NE(first, second);
    // Views are listed in the order they were opened.
    EXPECT_THAT(host.Views(), ElementsAre(first, second));
    // Compares addresses: two views must not share a router or an annotation manager, or what is
    // registered for one would reach the other.
    EXPECT_NE(&host.RouterOf(first), &host.RouterOf(second));
    EXPECT_NE(&host.Annotation().ManagerOf(first), &host.Annotation().ManagerOf(second));
    host.CloseView(first);
    EXPECT_THAT(host.Views(), ElementsAre(second));
    // The second view is still open here, and an open view by itself is no problem.
    EXPECT_THAT(host.Problems(), IsEmpty());
}

TEST(StandInHostTests, ReleasesEveryModuleObjectItHoldsBeforeItGoes) {
    StandInHost host;
    ModuleDouble module(host.Context());
    const ULONG view = host.OpenView();
    // Attaching a client makes the broker hold the module's identity, the first of the eight
    // references. The returned handle is not needed, as nothing is detached one by one.
    const ULONG client = host.Broker().AttachClient(module.Identity());
    (void)client;
    // Filled by two different calls, the second overwriting the first. That does no harm here
    // because neither cookie is used to withdraw anything.
    ULONG cookie = 0;
    ILayerRegistration* registration = nullptr;
    const ULONG itemTypes[1] = {0};
    ASSERT_EQ(host.HostMode().Advise(&module, &cookie), S_OK);
    ASSERT_EQ(host.Annotation().Advise(&module), S_OK);
    ASSERT_EQ(host.Annotation().ManagerOf(view).Group().Advise(&module), S_OK);
    ASSERT_EQ(host.Interaction().AdviseCommandSink(&module), S_OK);
    ASSERT_EQ(host.RouterOf(view).RegisterTarget(&module), S_OK);
    ASSERT_EQ(
        host.Layers().RegisterProvider(&module, GUID_NULL, 1, itemTypes, &registration, &cookie),
        S_OK);
    ASSERT_EQ(host.Undo().PushAction(view, &module), S_OK);
    // This reference belongs to the test, not to the host, and would be reported as outstanding.
    // Giving it back does not end the registration: the provider is still counted below.
    registration->Release();
    // One each from the attached client, host mode, annotation, the view's annotation group,
    // command sink, router target, layer provider and undo action.
    EXPECT_EQ(module.References(), 8u);

    host.ReleaseModuleObjects();
    EXPECT_EQ(module.References(), 0u);
    EXPECT_THAT(host.Problems(), IsEmpty());
}

}  // namespace
}  // namespace host::testing

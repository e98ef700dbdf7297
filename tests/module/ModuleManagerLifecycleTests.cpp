// The module manager's start and stop against the stand-in host, for both editions: the host
// calls in their order, a host without a frame-handle object, the host-mode menu and sink,
// notifications before the broker and after the stop, short notification messages, and the
// module manager gone and its library free to unload after the stop and release.
#include "tests/module/support/ModuleManagerFixture.h"

#include "hostapi/host/FrameModule.h"
#include "hostapi/host/HostClassIds.h"

namespace module_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class ModuleManagerLifecycleTests : public ModuleManagerTest {};

TEST_P(ModuleManagerLifecycleTests, StartsInTheHostsOrder) {
    Attach();
    const ULONG own = link_->Handle();
    host_->Log().Clear();
    link_->Start();
    const std::string ids = "FrameHandle, ModuleManager, ";
    std::vector<std::string> expected = {
        "ObjectBroker.EnumRunningObjectsByClass(CLSID_QDFrameHandle, 1)",
    };
    if (Current()) {
        expected.insert(
            expected.end(),
            {"ObjectBroker.EnumRunningObjectsByClass(CLSID_HostModeService, 1)",
             "ObjectBroker.GetInterface(HostModeService, IHostModeService)",
             "HostModeService.GetMode()", "FrameBroker.AddMenuToMenuPage(" + ids + "143)",
             "HostModeService.Advise(ptr)"});
    }
    expected.push_back(
        "ObjectBroker.RegisterInterest(ModuleManager, 1, kModuleNotificationInterest)");
    if (Current()) {
        expected.insert(expected.end(),
                        {"FrameBroker.AddMenuToMenuPage(" + ids + "146)",
                         "FrameBroker.AddMenuToMenuPage(" + ids + "238)",
                         "FrameBroker.AddMenuToMenuPage(" + ids + "116)",
                         "FrameBroker.AddMenuToMenuPage(" + ids + "263)",
                         "FrameBroker.ShowMenu(FrameHandle, \"Mar&kup\", 0)",
                         "FrameBroker.ShowMenu(FrameHandle, \"&Callouts and Symbols\", 0)"});
    } else {
        expected.insert(expected.end(), {"FrameBroker.AddMenuToMenuPage(" + ids + "279)",
                                         "FrameBroker.AddMenuToMenuPage(" + ids + "210)",
                                         "FrameBroker.AddMenuToMenuPage(" + ids + "202)",
                                         "FrameBroker.AddMenuToMenuPage(" + ids + "241)",
                                         "FrameBroker.ShowMenu(FrameHandle, \"Mar&kup\", 0)"});
    }
    expected.insert(expected.end(),
                    {"ObjectBroker.EnumRunningObjectsByClass(CLSID_InteractionService, 1)",
                     "ObjectBroker.GetInterface(InteractionService, IInteractionService)",
                     "ObjectBroker.EnumRunningObjectsByClass(CLSID_AnnotationService, 1)",
                     "ObjectBroker.GetInterface(AnnotationService, IKPAnnotationManager)",
                     "AnnotationService.Advise(ptr)",
                     "ObjectBroker.EnumRunningObjectsByClass(CLSID_LayerService, 1)",
                     "ObjectBroker.GetInterface(LayerService, ILayerService)",
                     "LayerService.RegisterProvider(ptr, CLSID_AnnovexModuleManager, " +
                         std::string(Current() ? "11" : "9") + ")"});
    EXPECT_THAT(HostCalls(), ElementsAreArray(expected));
    EXPECT_TRUE(host_->Broker().HasInterest(own, hostapi::kModuleNotificationInterest));
    EXPECT_EQ(host_->Layers().ProviderCount(), 1u);
    EXPECT_EQ(host_->Annotation().Sinks().Count(), 1u);
}

TEST_P(ModuleManagerLifecycleTests, StopWithdrawsFromEveryServiceAndTheObjectGoes) {
    Start();
    EXPECT_EQ(TessaLib::useCount(), 1);  // the host sees the toolkit the module started
    const ULONG own = link_->Handle();
    host_->Log().Clear();
    Stop();
    std::vector<std::string> expected;
    if (Current()) {
        expected = {"FrameBroker.RemoveMenuFromMenuPage(FrameHandle, ModuleManager, 143)",
                    "HostModeService.Unadvise(1)"};
    }
    expected.insert(
        expected.end(),
        {"LayerService.UnregisterProvider(1)",
         "ObjectBroker.GetInterface(ModuleManager, ICommandServiceSink)",
         "InteractionService.UnadviseCommandSink(ptr)",
         "ObjectBroker.EnumRunningObjectsByClass(CLSID_AnnotationService, 1)",
         "ObjectBroker.GetInterface(AnnotationService, IKPAnnotationManager)",
         "AnnotationService.Unadvise(ptr)",
         "ObjectBroker.UnregisterInterest(ModuleManager, 1, kModuleNotificationInterest)"});
    EXPECT_THAT(HostCalls(), ElementsAreArray(expected));
    EXPECT_EQ(host_->HostMode().SinkCount(), 0u);
    EXPECT_EQ(host_->Layers().ProviderCount(), 0u);
    EXPECT_EQ(host_->Annotation().Sinks().Count(), 0u);
    EXPECT_FALSE(host_->Broker().HasInterest(own, hostapi::kModuleNotificationInterest));
    // The menus added at the start stay in the menu page; the mode menu goes.
    EXPECT_EQ(host_->Frame().MenuPage().size(), 4u);
    ReleaseModule();
    EXPECT_EQ(TessaLib::useCount(), 0);
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_P(ModuleManagerLifecycleTests, ToolkitCountedOnceForTwoModuleManagers) {
    CComPtr<IUnknown> first = MakeModuleManager();
    CComPtr<IUnknown> second = MakeModuleManager();
    EXPECT_EQ(TessaLib::useCount(), 1);
    first.Release();
    EXPECT_TRUE(TessaLib::isRunning());
    second.Release();
    EXPECT_EQ(TessaLib::useCount(), 0);
}

TEST_P(ModuleManagerLifecycleTests, WithoutFrameHandleNoMenusButSinksAndProvider) {
    MakeHost(host::StandInHost::Services{}.Without(hostapi::CLSID_QDFrameHandle), 1);
    Start();
    EXPECT_THAT(CallsOf("FrameBroker."), IsEmpty());
    EXPECT_THAT(CallsOf("ObjectBroker.EnumRunningObjectsByClass(CLSID_InteractionService"),
                IsEmpty());
    EXPECT_EQ(host_->Annotation().Sinks().Count(), 1u);
    EXPECT_EQ(host_->Layers().ProviderCount(), 1u);
}

// The mode menu follows the host mode while the sink is advised; the earlier edition has no
// host-mode sink, and a host in mode 0 is left alone.
TEST_P(ModuleManagerLifecycleTests, ModeMenuFollowsTheHostMode) {
    struct Case {
        LONG startMode;
        size_t sinks;
    };
    for (const Case& c : {Case{0, 0}, Case{1, Current() ? 1u : 0u}}) {
        SCOPED_TRACE(c.startMode);
        MakeHost(host::StandInHost::Services{}, c.startMode);
        Start();
        EXPECT_EQ(host_->HostMode().SinkCount(), c.sinks);
        host_->Log().Clear();
        host_->HostMode().ChangeMode(2);
        host_->HostMode().ChangeMode(1);
        const std::string menu = "FrameHandle, ModuleManager, 143)";
        if (c.sinks == 1) {
            EXPECT_THAT(CallsOf("FrameBroker."),
                        ElementsAre("FrameBroker.AddMenuToMenuPage(" + menu,
                                    "FrameBroker.RemoveMenuFromMenuPage(" + menu));
        } else {
            EXPECT_THAT(CallsOf("FrameBroker."), IsEmpty());
        }
        StopAndExpectNothingHeld();
    }
}

// Before the broker is handed over and after the stop the module manager holds no broker:
// notifications do nothing and nothing is made.
TEST_P(ModuleManagerLifecycleTests, NotificationsWithoutBrokerDoNothing) {
    module_manager_ = MakeModuleManager();
    CComPtr<IQDObjectClient> client = As<IQDObjectClient>();
    ULONG view = 0x300;
    EXPECT_EQ(client->OnBrokerNotify(hostapi::notify::kStart, 4, reinterpret_cast<BYTE*>(&view)),
              S_OK);
    EXPECT_EQ(
        client->OnBrokerNotify(hostapi::notify::kViewCreated, 4, reinterpret_cast<BYTE*>(&view)),
        S_OK);
    EXPECT_TRUE(managers_->Made().empty());
    EXPECT_EQ(client->SetObjectBroker(nullptr), E_FAIL);
    client.Release();

    link_ = std::make_unique<host::ModuleLink>(host_->Broker());
    ASSERT_EQ(link_->Attach(module_manager_), S_OK);
    link_->Start();
    Stop();
    host_->Log().Clear();
    const ULONG opened = host_->OpenView();
    link_->ViewCreated(opened);
    link_->ViewAttached(opened);
    link_->SaveViewSession(opened);
    EXPECT_TRUE(managers_->Made().empty());
    EXPECT_THAT(HostCalls(), IsEmpty());
    CComPtr<IQDFrameBroker> frame;
    EXPECT_EQ(As<IAnnovexModuleManager>()->GetQDFrameBroker(&frame), S_OK);
    EXPECT_FALSE(frame);
}

// A message shorter than a value it should hold: the value reads as 0 (codes 21 and 23 need
// both of theirs, or do nothing). The messages are exactly as long as given, so a read past
// them shows under the sanitizers.
TEST_P(ModuleManagerLifecycleTests, ShortMessagesAreNotReadPastTheirEnd) {
    Start();
    const ULONG view = OpenView();
    managers_->Made()[0]->sessionBytes = {1, 2, 3};
    host_->Log().Clear();
    const BYTE v0 = static_cast<BYTE>(view), v1 = static_cast<BYTE>(view >> 8);
    struct Case {
        USHORT code;
        std::vector<BYTE> message;
    };
    const Case cases[] = {
        {hostapi::notify::kSaveViewSession, {v0, v1, 0, 0}},
        {hostapi::notify::kSaveViewSession, {v0, v1, 0, 0, 1, 0, 0}},
        {hostapi::notify::kSaveViewSession, {v0, v1, 0, 0, 2, 0, 0, 0}},
        {hostapi::notify::kLoadViewSession, {v0, v1, 0, 0}},
        {hostapi::notify::kLoadViewSession, {v0, v1, 0, 0, 1, 0, 0}},
        {hostapi::notify::kViewClosed, {v0, v1, 0}},
        {hostapi::notify::kViewActivated, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(link_->SendBytes(c.code, c.message), S_OK);
    }
    EXPECT_THAT(CallsOf("FrameBroker."), IsEmpty());
    EXPECT_THAT(CallsOf("Manager1.GetSessionData"), IsEmpty());
    EXPECT_THAT(CallsOf("Manager1.NotifyObjDestroy"), IsEmpty());
    // A view created from an empty message is view 0.
    EXPECT_EQ(link_->SendBytes(hostapi::notify::kViewCreated, {}), S_OK);
    ASSERT_EQ(managers_->Made().size(), 2u);
    EXPECT_TRUE(host_->Log().Contains("Manager2.BindViewHandle(0)"));
}

// Without the interaction service the start ends there: no annotation sink, no provider.
TEST_P(ModuleManagerLifecycleTests, StartEndsWhenTheInteractionServiceCannotBeHad) {
    Attach();
    host_->Faults().Fail("ObjectBroker.GetInterface(InteractionService, IInteractionService",
                         E_NOINTERFACE);
    link_->Start();
    EXPECT_EQ(host_->Annotation().Sinks().Count(), 0u);
    EXPECT_EQ(host_->Layers().ProviderCount(), 0u);
    EXPECT_EQ(host_->Frame().MenuPage().size(), Current() ? 5u : 4u);
}

// A host that sends notification 1 twice: one registration each, all withdrawn at the stop.
TEST_P(ModuleManagerLifecycleTests, RepeatedStartRegistersOnce) {
    Start();
    link_->Start();
    EXPECT_EQ(host_->Layers().ProviderCount(), 1u);
    EXPECT_EQ(host_->Annotation().Sinks().Count(), 1u);
    EXPECT_EQ(host_->HostMode().SinkCount(), Current() ? 1u : 0u);
    Stop();
    ReleaseModule();
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_P(ModuleManagerLifecycleTests, ToolStatesAndFrameModuleAnswers) {
    Start();
    CComPtr<IAnnovexModuleManager> manager = As<IAnnovexModuleManager>();
    struct Case {
        annotationType type;
        ULONG expected;
    };
    // The select tools, unknown types and (in the earlier edition) the callout tool leave the
    // caller's value as it was.
    const Case cases[] = {
        {ANNOVEX_SELECT, 77},     {ANNOVEX_TEXT, 0},
        {ANNOVEX_INSET_IMAGE, 0}, {PINNOTE_CALLOUT, Current() ? 0u : 77u},
        {PINNOTE_SELECT, 77},     {static_cast<annotationType>(40), 77},
    };
    for (const Case& c : cases) {
        ULONG state = 77;
        EXPECT_EQ(manager->GetState(c.type, &state), S_OK);
        EXPECT_EQ(state, c.expected) << c.type;
    }
    EXPECT_EQ(manager->GetState(ANNOVEX_LINE, nullptr), E_POINTER);

    CComPtr<IQDObjectBroker> broker;
    EXPECT_EQ(manager->GetQDObjectBroker(&broker), S_OK);
    EXPECT_EQ(broker.p, static_cast<IQDObjectBroker*>(&host_->Broker()));

    CComPtr<IQDFrameModule> frameModule = As<IQDFrameModule>();
    HINSTANCE__* resources = nullptr;
    EXPECT_EQ(frameModule->GetResourceHandle(&resources), S_OK);
    EXPECT_NE(resources, nullptr);
    LONG first = 5;
    LONG second = 5;
    EXPECT_EQ(frameModule->Reserved9(&first, &second), S_OK);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(frameModule->Reserved4(&first), S_OK);
    EXPECT_EQ(first, 0);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Editions, ModuleManagerLifecycleTests,
                         ::testing::Values(&kCurrentEdition, &kEarlierEdition), EditionName);

}  // namespace module_testing

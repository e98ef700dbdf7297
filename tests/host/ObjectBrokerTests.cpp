// The stand-in object broker: running services by class, interfaces by handle, the client's
// broker hand-over and notifications, interest registration, and planned failures.
#include "host/ObjectBroker.h"

#include "host/ModuleLink.h"

#include "hostapi/host/FrameBroker.h"
#include "hostapi/host/HostClassIds.h"
#include "hostapi/host/HostModeService.h"
#include "hostapi/host/LayerService.h"
#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;

class ObjectBrokerTests : public HostTest {};

// The count is both input and output: the caller passes the room in its handle array and gets back
// the number of running objects. A class that is stopped or unknown is no error, so callers have
// to look at the count and not just at the result.
TEST_F(ObjectBrokerTests, EnumeratesRunningServicesByClass) {
    // Stopped before the table runs, so this class is one the host knows but does not run at the
    // moment.
    host_.StopService(hostapi::CLSID_AuthoringService);
    struct Case {
        const char* what;
        CLSID serviceClass;
        ULONG room;
        ULONG expectedCount;
    };
    const Case cases[] = {
        {"running service", hostapi::CLSID_QDFrame, 1, 1},
        {"stopped service", hostapi::CLSID_AuthoringService, 1, 0},
        {"unknown class", GUID_NULL, 1, 0},
        {"size query", hostapi::CLSID_LayerService, 0, 1},
    };
    for (const auto& c : cases) {
        ULONG count = c.room;
        // A marker that is no expected handle. If it is still there after the call, nothing was
        // written.
        ULONG handle = 0xDEAD;
        EXPECT_EQ(host_.Broker().EnumRunningObjectsByClass(c.serviceClass, &count, &handle), S_OK)
            << c.what;
        EXPECT_EQ(count, c.expectedCount) << c.what;
        // A handle is written only when there was room for it and a service was found. The size
        // query finds one, but its room is 0, so the marker must survive although the pointer
        // passed is valid.
        if (c.room == 1 && c.expectedCount == 1) {
            EXPECT_EQ(handle, host_.ServiceHandle(c.serviceClass)) << c.what;
        } else {
            EXPECT_EQ(handle, 0xDEADu) << c.what << ": no handle is written";
        }
    }
    EXPECT_EQ(host_.Broker().EnumRunningObjectsByClass(hostapi::CLSID_QDFrame, nullptr, nullptr),
              E_POINTER);
}

TEST_F(ObjectBrokerTests, HandsOutInterfacesByHandleWithAReference) {
    const ULONG frame = host_.ServiceHandle(hostapi::CLSID_QDFrame);
    IQDFrameBroker* frameBroker = nullptr;
    ASSERT_EQ(host_.Broker().GetInterface(frame, IID_IQDFrameBroker,
                                          reinterpret_cast<void**>(&frameBroker)),
              S_OK);
    EXPECT_EQ(frameBroker, static_cast<IQDFrameBroker*>(&host_.Frame()));
    // The single reference is the one GetInterface added for the caller, and the Release at the
    // end of the test gives it back.
    EXPECT_EQ(host_.Frame().References(), 1u);

    // The pointer starts as a value other than null, which is never dereferenced, to show that a
    // failed call resets it. A known handle without the interface gives E_NOINTERFACE, an unknown
    // handle E_HANDLE.
    void* object = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(host_.Broker().GetInterface(frame, IID_IHostModeService, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    object = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(host_.Broker().GetInterface(0x7777, IID_IQDFrameBroker, &object), E_HANDLE);
    EXPECT_EQ(object, nullptr);
    frameBroker->Release();
}

// The order matters here: AttachClient gives the client its handle, ConnectClient passes it the
// broker, and notifications are sent to that handle until DetachClient ends the connection.
TEST_F(ObjectBrokerTests, HandsTheClientItsBrokerAndNotifications) {
    const ULONG client = host_.Broker().AttachClient(module_.Identity());
    ASSERT_EQ(host_.Broker().ConnectClient(client), S_OK);
    EXPECT_EQ(module_.lastBroker, static_cast<IQDObjectBroker*>(&host_.Broker()));

    ASSERT_EQ(
        host_.Broker().NotifyValues(client, hostapi::notify::kLoadViewSession, {0x01020304u, 7u}),
        S_OK);
    ASSERT_EQ(host_.Broker().Notify(client, hostapi::notify::kStop, {}), S_OK);
    // The recorded numbers are the notification's code and the message size in bytes: two ULONG
    // values make 8, and an empty list makes 0.
    EXPECT_THAT(module_.calls, ElementsAre("SetObjectBroker(ptr)", "OnBrokerNotify(23, 8)",
                                           "OnBrokerNotify(2, 0)"));

    // The broker answers for the client's own handle through the client's QueryInterface.
    ICommandServiceSink* sink = nullptr;
    ASSERT_EQ(host_.Broker().GetInterface(client, IID_ICommandServiceSink,
                                          reinterpret_cast<void**>(&sink)),
              S_OK);
    EXPECT_EQ(sink, static_cast<ICommandServiceSink*>(&module_));
    sink->Release();
    host_.Broker().DetachClient(client);
}

// The four bytes of the value all differ, so any other byte order would show: 0x01020304 must
// arrive as 04 03 02 01.
TEST_F(ObjectBrokerTests, NotificationMessageKeepsItsLittleEndianLayout) {
    const ULONG client = host_.Broker().AttachClient(module_.Identity());
    ASSERT_EQ(host_.Broker().NotifyValues(client, hostapi::notify::kViewCreated, {0x01020304u}),
              S_OK);
    EXPECT_THAT(module_.lastMessage, ElementsAre(0x04, 0x03, 0x02, 0x01));
    host_.Broker().DetachClient(client);
}

TEST_F(ObjectBrokerTests, KeepsInterestRegistrationsPerHandleAndKey) {
    const GUID key = hostapi::kModuleNotificationInterest;
    EXPECT_EQ(host_.Broker().RegisterInterest(42, 1, &key), S_OK);
    EXPECT_TRUE(host_.Broker().HasInterest(42, key));
    EXPECT_FALSE(host_.Broker().HasInterest(43, key));
    EXPECT_EQ(host_.Broker().UnregisterInterest(42, 1, &key), S_OK);
    EXPECT_FALSE(host_.Broker().HasInterest(42, key));
    // Refused for the null key, yet the call still appears in the log below, with the key printed
    // as zeros. Its line carries no result, unlike the lines of planned answers in the tests
    // further down.
    EXPECT_EQ(host_.Broker().RegisterInterest(42, 1, nullptr), E_POINTER);
    EXPECT_THAT(host_.Log().LinesOf("ObjectBroker.RegisterInterest"),
                ElementsAre("ObjectBroker.RegisterInterest(42, 1, kModuleNotificationInterest)",
                            "ObjectBroker.RegisterInterest(42, 1, {00000000-0000-0000-0000-"
                            "000000000000})"));
}

// A plan can also be a success. The call then answers S_OK without doing its work, which lets a
// test see how a caller copes with a null interface after a good result.
TEST_F(ObjectBrokerTests, PlannedSuccessHandsOutANullInterface) {
    const ULONG layers = host_.ServiceHandle(hostapi::CLSID_LayerService);
    // The text is the beginning of a logged call. As it stops after the service name, it fits a
    // request for whichever interface of that service.
    host_.Faults().Fail("ObjectBroker.GetInterface(LayerService", S_OK);
    void* service = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(host_.Broker().GetInterface(layers, IID_ILayerService, &service), S_OK);
    EXPECT_EQ(service, nullptr);
    EXPECT_TRUE(
        host_.Log().Contains("ObjectBroker.GetInterface(LayerService, ILayerService) -> S_OK"));
}

// A plan waits for a call that fits its text: the request for the other interface passes and does
// not use it up. The first request for IFrameMenus takes the planned answer, and the same request
// then succeeds.
TEST_F(ObjectBrokerTests, PlannedFailureAnswersOnceAndIsLogged) {
    const ULONG frame = host_.ServiceHandle(hostapi::CLSID_QDFrame);
    host_.Faults().Fail("ObjectBroker.GetInterface(FrameBroker, IFrameMenus", E_ACCESSDENIED);
    IFrameMenus* menus = nullptr;
    EXPECT_EQ(
        host_.Broker().GetInterface(frame, IID_IQDFrameBroker, reinterpret_cast<void**>(&menus)),
        S_OK)
        << "a fault for another interface does not match";
    menus->Release();
    EXPECT_EQ(host_.Broker().GetInterface(frame, IID_IFrameMenus, reinterpret_cast<void**>(&menus)),
              E_ACCESSDENIED);
    EXPECT_EQ(menus, nullptr);
    EXPECT_EQ(host_.Broker().GetInterface(frame, IID_IFrameMenus, reinterpret_cast<void**>(&menus)),
              S_OK);
    menus->Release();
    // The log marks only the planned answer with an arrow and its result; the two calls that ran
    // normally appear without one.
    EXPECT_THAT(host_.Log().LinesOf("ObjectBroker.GetInterface"),
                ElementsAre("ObjectBroker.GetInterface(FrameBroker, IQDFrameBroker)",
                            "ObjectBroker.GetInterface(FrameBroker, IFrameMenus) -> E_ACCESSDENIED",
                            "ObjectBroker.GetInterface(FrameBroker, IFrameMenus)"));
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

class ModuleLinkTests : public HostTest {};

// Each row sends one notification through ModuleLink and compares the code and the exact bytes
// that reach the module. Attach comes first, because the link's own handle exists only after it
// and is the content of the start message.
TEST_F(ModuleLinkTests, SendsTheNotificationsWithTheHostsMessageLayouts) {
    ModuleLink link(host_.Broker());
    ASSERT_EQ(link.Attach(module_.Identity()), S_OK);
    const ULONG own = link.Handle();
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing and
        // get the link as an argument.
        HRESULT (*send)(ModuleLink&);
        USHORT code;
        std::vector<ULONG> values;
    };
    const Case cases[] = {
        {"start", [](ModuleLink& l) { return l.Start(); }, 1, {own}},
        {"view created", [](ModuleLink& l) { return l.ViewCreated(0x300); }, 3, {0x300}},
        {"save", [](ModuleLink& l) { return l.SaveViewSession(0x300); }, 21, {0x300, 1}},
        {"load", [](ModuleLink& l) { return l.LoadViewSession(0x300, 0x301); }, 23, {0x300, 0x301}},
        {"stop", [](ModuleLink& l) { return l.Stop(); }, 2, {}},
    };
    for (const auto& c : cases) {
        module_.calls.clear();
        ASSERT_EQ(c.send(link), S_OK) << c.what;
        std::vector<BYTE> expected;
        // Writes each value with its low byte first, so 0x300 becomes 00 03 00 00. The stop row
        // has no values and expects an empty message, so bytes left from the row before would
        // show.
        for (ULONG value : c.values) {
            for (int shift = 0; shift < 32; shift += 8) {
                expected.push_back(static_cast<BYTE>(value >> shift));
            }
        }
        EXPECT_EQ(module_.lastMessage, expected) << c.what;
        EXPECT_EQ(module_.calls.back(), "OnBrokerNotify(" + std::to_string(c.code) + ", " +
                                            std::to_string(expected.size()) + ")")
            << c.what;
    }
    module_.calls.clear();
    ASSERT_EQ(link.ReloadViewSession(0x300, 0x301), S_OK);
    // Reloading does not go out as a broker message but as a session event with the two values
    // themselves: 768 is 0x300 and 769 is 0x301.
    EXPECT_THAT(module_.calls, ::testing::ElementsAre("OnSessionEvent(1, 768, 769)"));
    // The reference count is read only after this, because it reaches 0 once the link has let go
    // of the module.
    link.Detach();
    EXPECT_EQ(module_.References(), 0u);
}

}  // namespace
}  // namespace host::testing

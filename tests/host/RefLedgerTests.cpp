// The reference checker every host test ends with: it must catch a leak, a release too many and
// a module object the host forgot to drop, and stay quiet when all is balanced.
#include "host/RefLedger.h"

#include "host/FaultPlan.h"
#include "host/Held.h"
#include "hostapi/host/HostClassIds.h"
#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(RefLedgerTests, CatchesALeakOfAHostObject) {
    StandInHost host;
    IQDFrameBroker* frame = nullptr;
    ASSERT_EQ(host.Broker().GetInterface(host.ServiceHandle(hostapi::CLSID_QDFrame),
                                         IID_IQDFrameBroker, reinterpret_cast<void**>(&frame)),
              S_OK);
    EXPECT_THAT(host.ReferenceProblems(), ElementsAre("FrameBroker: 1 reference(s) outstanding"));
    frame->Release();
    EXPECT_THAT(host.ReferenceProblems(), IsEmpty());
}

TEST(RefLedgerTests, CatchesAReleaseTooManyWithoutFreeingTheObject) {
    StandInHost host;
    IHostModeService& service = host.HostMode();
    service.AddRef();
    service.Release();
    EXPECT_EQ(service.Release(), 0u);
    EXPECT_THAT(host.ReferenceProblems(),
                ElementsAre("HostModeService: released 1 time(s) too often"));
    LONG mode = -1;
    EXPECT_EQ(service.GetMode(&mode), S_OK) << "the object is still there to be used";
}

TEST(RefLedgerTests, CatchesAModuleObjectTheHostStillHoldsAndTheHostDropsItAtTheEnd) {
    StandInHost host;
    ModuleDouble module(host.Context());
    ULONG cookie = 0;
    ASSERT_EQ(host.HostMode().Advise(&module, &cookie), S_OK);
    ASSERT_EQ(host.Annotation().Advise(&module), S_OK);
    EXPECT_THAT(host.ReferenceProblems(),
                ElementsAre("ModuleDouble: 2 reference(s) outstanding",
                            "AnnotationService: still holds 1 module object(s)",
                            "HostModeService: still holds 1 module object(s)"));
    host.ReleaseModuleObjects();
    EXPECT_THAT(host.ReferenceProblems(), IsEmpty());
}

TEST(RefLedgerTests, HeldReferenceMovesWithoutCountingTwice) {
    StandInHost host;
    ModuleDouble module(host.Context());
    RefLedger& ledger = host.Ledger();
    Held<IUnknown> first(module.Identity(), ledger, "Holder");
    Held<IUnknown> second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(module.References(), 1u);
    second.Reset();
    EXPECT_EQ(module.References(), 0u);
    EXPECT_THAT(host.ReferenceProblems(), IsEmpty());
}

TEST(FaultPlanTests, MatchesByPrefixAndCountsItsUses) {
    struct Case {
        const char* what;
        int times;
        std::vector<bool> failsOnCall;
    };
    const Case cases[] = {
        {"once", 1, {true, false, false}},
        {"twice", 2, {true, true, false}},
        {"always", FaultPlan::kAlways, {true, true, true}},
    };
    for (const auto& c : cases) {
        FaultPlan plan;
        plan.Fail("FrameBroker.WriteSessionBytes(", E_FAIL, c.times);
        EXPECT_FALSE(plan.Take("FrameBroker.ReadSessionBytes(x)").has_value()) << c.what;
        for (size_t call = 0; call < c.failsOnCall.size(); ++call) {
            EXPECT_EQ(plan.Take("FrameBroker.WriteSessionBytes(x)").has_value(),
                      c.failsOnCall[call])
                << c.what << ", call " << call;
        }
    }
}

}  // namespace
}  // namespace host::testing

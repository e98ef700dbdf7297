// The checks every host test ends with: they must catch a leak, a release too many, a module
// object the host forgot to drop and a planned failure that never fired, and stay quiet when all
// is balanced; and the shapes they rest on (held lists, unmodelled slots).
#include "host/RefLedger.h"

#include <functional>

#include "host/FaultPlan.h"
#include "host/Held.h"
#include "host/HeldList.h"
#include "hostapi/host/HostClassIds.h"
#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Problems works out its list afresh on each call: the same host reports one outstanding reference
// while frame is held and nothing once it is released.
TEST(RefLedgerTests, CatchesALeakOfAHostObject) {
    StandInHost host;
    IQDFrameBroker* frame = nullptr;
    // A successful GetInterface hands the caller one counted reference. That one is the whole of
    // the "1 reference(s)" expected below, so handing out the interface must add exactly one.
    ASSERT_EQ(host.Broker().GetInterface(host.ServiceHandle(hostapi::CLSID_QDFrame),
                                         IID_IQDFrameBroker, reinterpret_cast<void**>(&frame)),
              S_OK);
    EXPECT_THAT(host.Problems(), ElementsAre("FrameBroker: 1 reference(s) outstanding"));
    frame->Release();
    EXPECT_THAT(host.Problems(), IsEmpty());
}

TEST(RefLedgerTests, CatchesAReleaseTooManyWithoutFreeingTheObject) {
    StandInHost host;
    // HostMode() gives a plain reference with no count for the caller. The AddRef and first
    // Release below therefore cancel out, 0 to 1 to 0, and the second Release is the one too many.
    IHostModeService& service = host.HostMode();
    service.AddRef();
    service.Release();
    // The count stays at 0 instead of wrapping round to a huge unsigned value. The surplus release
    // shows only in the ledger.
    EXPECT_EQ(service.Release(), 0u);
    EXPECT_THAT(host.Problems(), ElementsAre("HostModeService: released 1 time(s) too often"));
    LONG mode = -1;
    EXPECT_EQ(service.GetMode(&mode), S_OK) << "the object is still there to be used";
}

TEST(RefLedgerTests, CatchesAModuleObjectTheHostStillHoldsAndTheHostDropsItAtTheEnd) {
    StandInHost host;
    // Declared after the host, so it is destroyed first. Pointers the host still held at that
    // moment would dangle, which is why the host has to let go of them inside the test.
    ModuleDouble module(host.Context());
    ULONG cookie = 0;
    ASSERT_EQ(host.HostMode().Advise(&module, &cookie), S_OK);
    ASSERT_EQ(host.Annotation().Advise(&module), S_OK);
    // ElementsAre checks order as well as text. The two Advise calls show up twice over: as 2 on
    // the module object's own line, and as 1 on the line of each service holding it.
    EXPECT_THAT(host.Problems(), ElementsAre("ModuleDouble: 2 reference(s) outstanding",
                                             "AnnotationService: still holds 1 module object(s)",
                                             "HostModeService: still holds 1 module object(s)"));
    host.ReleaseModuleObjects();
    EXPECT_THAT(host.Problems(), IsEmpty());
}

TEST(RefLedgerTests, HeldReferenceMovesWithoutCountingTwice) {
    StandInHost host;
    ModuleDouble module(host.Context());
    RefLedger& ledger = host.Ledger();
    Held<IUnknown> first(module.Identity(), ledger, "Holder");
    // The move hands over the reference taken by first. If it took another one, References() would
    // be 2 here; if first kept its pointer, the one reference would be released twice.
    Held<IUnknown> second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(module.References(), 1u);
    second.Reset();
    EXPECT_EQ(module.References(), 0u);
    EXPECT_THAT(host.Problems(), IsEmpty());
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
        // The planned text ends at the opening bracket, so it fits the method whatever its
        // arguments are, but not a longer method name that merely begins the same way.
        plan.Fail("FrameBroker.WriteSessionBytes(", E_FAIL, c.times);
        // A call that does not match must not use up the plan. In the "once" case the first
        // matching call after this one still has to fail.
        EXPECT_FALSE(plan.Take("FrameBroker.ReadSessionBytes(x)").has_value()) << c.what;
        // Each matching Take spends one use, so order counts. With times = 2, calls 0 and 1 give a
        // failure and call 2 gives none.
        for (size_t call = 0; call < c.failsOnCall.size(); ++call) {
            EXPECT_EQ(plan.Take("FrameBroker.WriteSessionBytes(x)").has_value(),
                      c.failsOnCall[call])
                << c.what << ", call " << call;
        }
    }
}

// A planned failure that never fires tests nothing: it counts as a problem, as a leak does.
TEST(FaultPlanTests, APlannedFailureThatNeverFiresIsAProblem) {
    struct Case {
        const char* what;
        int times;
        int calls;
        std::vector<std::string> problems;
    };
    // The shortfall is times less calls: 3 planned and 1 call leave "2 more planned". kAlways has
    // no number to run down, so a single firing satisfies it and only zero firings are a problem.
    const Case cases[] = {
        {"fired as planned", 2, 2, {}},
        {"always, fired once", FaultPlan::kAlways, 1, {}},
        {"never fired",
         1,
         0,
         {"planned failure of \"HostModeService.GetMode(\" fired 0 time(s), 1 more planned"}},
        {"fired too few times",
         3,
         1,
         {"planned failure of \"HostModeService.GetMode(\" fired 1 time(s), 2 more planned"}},
        {"always, never fired",
         FaultPlan::kAlways,
         0,
         {"planned failure of \"HostModeService.GetMode(\" fired 0 time(s), always planned"}},
    };
    for (const auto& c : cases) {
        // A new host for each case keeps firings and problems of one case out of the next.
        StandInHost host;
        host.Faults().Fail("HostModeService.GetMode(", E_FAIL, c.times);
        LONG mode = 0;
        for (int call = 0; call < c.calls; ++call) {
            // No case makes more calls than it planned failures, so every call in this loop must
            // fail.
            EXPECT_EQ(host.HostMode().GetMode(&mode), E_FAIL) << c.what;
        }
        EXPECT_EQ(host.Problems(), c.problems) << c.what;
        // Three of the cases leave unfired failures behind on purpose. They are cleared before the
        // host goes out of scope.
        host.Faults().Clear();
    }
}

// Every placeholder slot and not-yet-modelled method is logged and gives the planned failure
// like a modelled one; unplanned, it answers E_NOTIMPL.
TEST(FaultPlanTests, UnmodelledSlotsAreLoggedAndHonourThePlan) {
    StandInHost host;
    struct Case {
        // Serves both as the log line expected and as the text of the planned failure. A full line
        // with its arguments works as a plan because it is a prefix of itself.
        const char* line;
        std::function<HRESULT()> call;
    };
    IQDObjectBroker& broker = host.Broker();
    // No view is opened for this number; it only has to come back after the @ in the log line.
    IViewInteraction& interaction = host.Interaction().ViewInteractionOf(7);
    IKPAnnotationManager& annotation = host.Annotation();
    ICalloutManager* callouts = nullptr;
    const Case cases[] = {
        {"ObjectBroker.Reserved6()", [&] { return broker.Reserved6(); }},
        {"ViewInteraction@7.Reserved12()", [&] { return interaction.Reserved12(); }},
        {"AnnotationService.GetCalloutManager(7)",
         [&] { return annotation.GetCalloutManager(7, &callouts); }},
    };
    for (const auto& c : cases) {
        // Each case logs two calls, one unplanned and one planned. Without clearing, the lines of
        // the case before would break the exact match below.
        host.Log().Clear();
        EXPECT_EQ(c.call(), E_NOTIMPL) << c.line;
        EXPECT_THAT(host.Log().Lines(), ElementsAre(c.line));
        // Planned only after the unplanned call has been checked, since the plan would otherwise
        // replace its E_NOTIMPL. The call that follows uses it up, which keeps Problems empty at
        // the end.
        host.Faults().Fail(c.line, E_ACCESSDENIED);
        EXPECT_EQ(c.call(), E_ACCESSDENIED) << c.line;
    }
    EXPECT_THAT(host.Problems(), IsEmpty());
}

// A held list lets go of an entry before the object's release runs, and a call to every entry
// goes on safely when one of them withdraws itself while it is called.
TEST(HeldListTests, AnEntryWithdrawnWhileCalledStaysAliveUntilTheCallReturns) {
    StandInHost host;
    ModuleDouble first(host.Context());
    ModuleDouble second(host.Context());
    // Declared after both doubles, so the list is destroyed before the objects it points to.
    HeldList<IHostModeSink> list(host.Ledger(), "List");
    ULONG firstCookie = 0;
    ASSERT_EQ(list.Add(&first, &firstCookie), S_OK);
    ASSERT_EQ(list.Add(&second), S_OK);
    ASSERT_EQ(list.Add(&second), S_OK);
    EXPECT_EQ(list.Add(nullptr), E_POINTER);
    EXPECT_EQ(second.References(), 2u) << "added twice, held twice";
    int calls = 0;
    // Three entries give three calls: one for first and two for second. Removing the first entry
    // in the middle of the walk must neither skip nor repeat those after it.
    EXPECT_EQ(list.CallEach([&](IHostModeSink*) {
        if (calls++ == 0) {
            EXPECT_EQ(list.Remove(firstCookie), S_OK);
            // Remove has already given back the list's reference. The one left belongs to CallEach
            // and goes when it returns, hence the 0 checked afterwards.
            EXPECT_EQ(first.References(), 1u) << "the call's own reference keeps it";
        }
        return S_OK;
    }),
              S_OK);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(first.References(), 0u);
    // A cookie is good for one removal; using it again is refused and leaves the other entries
    // alone.
    EXPECT_EQ(list.Remove(firstCookie), E_INVALIDARG);
    // Removal by pointer takes out one matching entry, not all of them: second was added twice, so
    // one entry stays for Drop to release.
    EXPECT_EQ(list.Remove(&second), S_OK);
    EXPECT_EQ(list.Count(), 1u);
    list.Drop();
    EXPECT_EQ(second.References(), 0u);
    EXPECT_THAT(host.Problems(), IsEmpty());
}

}  // namespace
}  // namespace host::testing

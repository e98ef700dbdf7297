// The stand-in host-mode service: advise by cookie holds the sink, slot 4 withdraws it (so a
// module manager can be destroyed), and a mode change reaches every advised sink.
#include "host/HostModeService.h"

#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class HostModeServiceTests : public HostTest {};

// Advise takes a reference and gives out a cookie, and that cookie is what ends the advise, not
// the sink pointer.
TEST_F(HostModeServiceTests, AdvisedSinkIsHeldUntilUnadvisedByItsCookie) {
    ULONG cookie = 0;
    ASSERT_EQ(host_.HostMode().Advise(&module_, &cookie), S_OK);
    // Zero is not a valid cookie, so a caller can use it to mean that nothing is advised.
    EXPECT_NE(cookie, 0u);
    EXPECT_EQ(module_.References(), 1u);
    // A sink still advised is reported from both sides: the module object with a reference too
    // many and the service that holds it.
    EXPECT_THAT(host_.Problems(),
                ElementsAre(HasSubstr("ModuleDouble: 1 reference(s) outstanding"),
                            HasSubstr("HostModeService: still holds 1 module object(s)")));

    // A cookie that was not given out is refused and leaves the real advise in place, as the next
    // line shows by succeeding.
    EXPECT_EQ(host_.HostMode().Unadvise(cookie + 1), E_INVALIDARG);
    EXPECT_EQ(host_.HostMode().Unadvise(cookie), S_OK);
    EXPECT_EQ(module_.References(), 0u);
    EXPECT_EQ(host_.HostMode().Unadvise(cookie), E_INVALIDARG) << "a cookie is used once";
}

// GetMode reports the mode and ChangeMode both stores the new one and tells the sinks.
TEST_F(HostModeServiceTests, ModeChangeReachesAdvisedSinksAndGetModeReadsIt) {
    ULONG cookie = 0;
    ASSERT_EQ(host_.HostMode().Advise(&module_, &cookie), S_OK);
    // Not a mode the test expects, so reading 0 shows that the call wrote the value.
    LONG mode = -1;
    EXPECT_EQ(host_.HostMode().GetMode(&mode), S_OK);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(host_.HostMode().ChangeMode(2), S_OK);
    EXPECT_EQ(host_.HostMode().GetMode(&mode), S_OK);
    EXPECT_EQ(mode, 2);
    EXPECT_THAT(module_.calls, ElementsAre("OnHostModeChanged(2)"));
    EXPECT_EQ(host_.HostMode().GetMode(nullptr), E_POINTER);
    // Withdrawn at the end so that the service no longer holds the fixture's module object.
    EXPECT_EQ(host_.HostMode().Unadvise(cookie), S_OK);
}

// Uses a second host of its own, because the fixture's host starts in mode 0.
TEST_F(HostModeServiceTests, StartsInTheModeTheHostWasGiven) {
    StandInHost modeTwo(2);
    LONG mode = 0;
    EXPECT_EQ(modeTwo.HostMode().GetMode(&mode), S_OK);
    EXPECT_EQ(mode, 2);
    // The new host's log holds this one call, so starting in mode 2 is not logged as a mode
    // change.
    EXPECT_THAT(modeTwo.Log().Lines(), ElementsAre("HostModeService.GetMode()"));
}

// A sink that, when told of a change, withdraws the sink of a cookie (its own or another's),
// and is freed by its last release, as a module object is.
class WithdrawingSink final : public IHostModeSink {
public:
    WithdrawingSink(IHostModeService& service, bool& destroyed)
        : service_(service), destroyed_(destroyed) {}
    HRESULT QueryInterface(REFIID iid, void** object) override {
        // Only these two interfaces are answered; for others the output is set to null, as COM
        // requires of a refused query.
        if (iid != IID_IUnknown && iid != IID_IHostModeSink) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IHostModeSink*>(this);
        // The pointer handed out counts as a new reference, which the caller has to release.
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        if (--references_ == 0) {
            // No member may be touched after this, which is why 0 is returned as a literal and not
            // read from the counter.
            delete this;
            return 0;
        }
        return references_;
    }
    HRESULT OnHostModeChanged(LONG) override {
        // Counted before the withdrawal below; calls must point to a counter before the sink is
        // told of a change.
        ++*calls;
        // Cookie 0 means that nothing is to be withdrawn; otherwise the result of Unadvise becomes
        // the sink's own answer.
        return withdrawCookie == 0 ? S_OK : service_.Unadvise(withdrawCookie);
    }
    ULONG withdrawCookie = 0;
    int* calls = nullptr;

private:
    // Private, so that the sink cannot live on the stack or be deleted from outside; it ends
    // through Release. The flag lives in the test and outlasts the object.
    ~WithdrawingSink() { destroyed_ = true; }
    IHostModeService& service_;
    bool& destroyed_;
    // Starts at 1 for the reference of whoever created it.
    ULONG references_ = 1;
};

// Pins down what happens when the list of sinks changes while it is being told: the withdrawn sink
// still gets this change and must stay alive until then.
TEST_F(HostModeServiceTests, SinkWithdrawnDuringAChangeIsStillToldAndFreedAfterwards) {
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    int firstCalls = 0;
    int secondCalls = 0;
    auto* first = new WithdrawingSink(host_.HostMode(), firstDestroyed);
    auto* second = new WithdrawingSink(host_.HostMode(), secondDestroyed);
    first->calls = &firstCalls;
    second->calls = &secondCalls;
    ULONG firstCookie = 0;
    ULONG secondCookie = 0;
    ASSERT_EQ(host_.HostMode().Advise(first, &firstCookie), S_OK);
    ASSERT_EQ(host_.HostMode().Advise(second, &secondCookie), S_OK);
    // Set after both advises, because the second cookie is not known earlier.
    first->withdrawCookie = secondCookie;  // the first told withdraws the second
    // Each sink had two references, the creator's and the service's; after these releases,
    // withdrawing a sink is enough to free it.
    first->Release();                      // the service holds the only references now
    second->Release();

    // The first sink withdraws the second during its own call, the second is still told, and its
    // last reference goes when the round is over.
    EXPECT_EQ(host_.HostMode().ChangeMode(2), S_OK);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1) << "the change was under way when it was withdrawn";
    EXPECT_TRUE(secondDestroyed) << "freed once the change was told";
    EXPECT_FALSE(firstDestroyed);
    // Only the first sink is left, and its own cookie still works below.
    EXPECT_EQ(host_.HostMode().SinkCount(), 1u);
    EXPECT_EQ(host_.HostMode().Unadvise(firstCookie), S_OK);
    // Its last reference was the service's, so the Unadvise just made has destroyed it.
    EXPECT_TRUE(firstDestroyed);
}

}  // namespace
}  // namespace host::testing

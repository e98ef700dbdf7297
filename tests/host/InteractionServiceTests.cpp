// The stand-in interaction service and the views' command routers: command sinks counted per
// advise, claimed codes, command targets per view and the host routing commands to them.
#include "host/InteractionService.h"

#include "hostapi/host/HostClassIds.h"
#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;

class InteractionServiceTests : public HostTest {};

// The same sink advised twice counts as two, and each entry holds a reference of its own.
TEST_F(InteractionServiceTests, EachAdviseOfACommandSinkNeedsItsOwnUnadvise) {
    InteractionService& interaction = host_.Interaction();
    ASSERT_EQ(interaction.AdviseCommandSink(&module_), S_OK);
    ASSERT_EQ(interaction.AdviseCommandSink(&module_), S_OK);
    EXPECT_EQ(interaction.CommandSinkCount(), 2u);
    ASSERT_EQ(interaction.UnadviseCommandSink(&module_), S_OK);
    EXPECT_EQ(interaction.CommandSinkCount(), 1u);
    // One of the two entries is left, and with it one reference.
    EXPECT_EQ(module_.References(), 1u);
    ASSERT_EQ(interaction.UnadviseCommandSink(&module_), S_OK);
    // Both advises have been taken back, so a third withdrawal finds no entry.
    EXPECT_EQ(interaction.UnadviseCommandSink(&module_), E_INVALIDARG);
}

// The host puts a list of codes to the sinks and gets one flag for each code, in the same order.
TEST_F(InteractionServiceTests, HostAsksAdvisedSinksAndRecordsClaimedCodes) {
    InteractionService& interaction = host_.Interaction();
    ASSERT_EQ(interaction.AdviseCommandSink(&module_), S_OK);
    std::vector<LONG> flags;
    LONG handled = 0;
    // The module handles 16 of the three codes, so the flags are 0, 1, 0 and the count is 1.
    ASSERT_EQ(interaction.QueryHandledCodes({4, 16, 32}, flags, handled), S_OK);
    EXPECT_THAT(flags, ElementsAre(0, 1, 0));
    EXPECT_EQ(handled, 1);
    ASSERT_EQ(interaction.ToggleActiveMode(), S_OK);
    ASSERT_EQ(interaction.ClaimCode(16), S_OK);
    EXPECT_THAT(interaction.ClaimedCodes(), ElementsAre(16));
    // ClaimCode is absent here: it is recorded by the service and not passed on to the sinks.
    EXPECT_THAT(module_.calls, ElementsAre("QueryHandledCodes(3)", "ToggleActiveMode()"));
    ASSERT_EQ(interaction.UnadviseCommandSink(&module_), S_OK);
}

// Pick sinks are kept per view, and the view interaction can be had only while the handle belongs
// to an open view.
TEST_F(InteractionServiceTests, ViewInteractionExistsForOpenViewsOnly) {
    const ULONG view = host_.OpenView();
    IViewInteraction* interaction = nullptr;
    ASSERT_EQ(host_.Interaction().GetViewInteraction(view, &interaction), S_OK);
    ASSERT_EQ(interaction->AdvisePickSink(module_.Identity()), S_OK);
    // The advise made through the interface is counted in the object the host keeps for that view.
    EXPECT_EQ(host_.Interaction().ViewInteractionOf(view).PickSinkCount(), 1u);
    ASSERT_EQ(interaction->UnadvisePickSink(module_.Identity()), S_OK);
    interaction->Release();
    // A handle beyond the one view opened; the pointer still has its old value here, so the null
    // below was written by the failing call.
    EXPECT_EQ(host_.Interaction().GetViewInteraction(view + 100, &interaction), E_HANDLE);
    EXPECT_EQ(interaction, nullptr);
}

// A module gets the router through the service broker, while the host sends commands through
// RouterOf; both must be the same router for the target to be reached.
TEST_F(InteractionServiceTests, ViewRouterRoutesCommandsToRegisteredTargets) {
    const ULONG view = host_.OpenView();
    ICommandRouter* router = nullptr;
    ASSERT_EQ(
        host_.Broker().GetInterface(view, IID_ICommandRouter, reinterpret_cast<void**>(&router)),
        S_OK);
    ASSERT_EQ(router->RegisterTarget(&module_), S_OK);
    // The double recognises this one command, which makes 148 the handled case and 9999 the
    // unknown one.
    module_.knownCommand = 148;

    EXPECT_EQ(host_.RouterOf(view).RouteCommand(148), S_OK);
    // The target is still asked, as the call list below shows, and with nobody to handle the
    // command the result is an error.
    EXPECT_EQ(host_.RouterOf(view).RouteCommand(9999), E_UNEXPECTED);
    ULONG flags = 0;
    EXPECT_EQ(host_.RouterOf(view).RouteCommandState(148, &flags), S_OK);
    // The flags started at 0, so the enabled bit came from the target's answer.
    EXPECT_EQ(flags, kCommandEnabled);
    EXPECT_THAT(module_.calls,
                ElementsAre("ExecuteCommand(148)", "ExecuteCommand(9999)", "GetCommandState(148)"));

    // Takes back the router's hold on the module; a second attempt has no registration to match.
    ASSERT_EQ(router->UnregisterTarget(&module_), S_OK);
    EXPECT_EQ(router->UnregisterTarget(&module_), E_INVALIDARG);
    router->Release();
}

// Closing the view releases registered targets by itself, without UnregisterTarget.
TEST_F(InteractionServiceTests, ClosedViewAnswersNothingAndDropsItsTargets) {
    const ULONG view = host_.OpenView();
    ASSERT_EQ(host_.RouterOf(view).RegisterTarget(&module_), S_OK);
    host_.CloseView(view);
    EXPECT_EQ(module_.References(), 0u);
    void* router = nullptr;
    // The broker refuses the handle of a closed view, so no router can be reached through it any
    // more.
    EXPECT_EQ(host_.Broker().GetInterface(view, IID_ICommandRouter, &router), E_HANDLE);
}

}  // namespace
}  // namespace host::testing

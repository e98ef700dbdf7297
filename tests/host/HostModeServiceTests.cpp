// The stand-in host-mode service: advise by cookie holds the sink, slot 4 withdraws it (so a
// module manager can be destroyed), and a mode change reaches every advised sink.
#include "host/HostModeService.h"

#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class HostModeServiceTests : public HostTest {};

TEST_F(HostModeServiceTests, AdvisedSinkIsHeldUntilUnadvisedByItsCookie) {
    ULONG cookie = 0;
    ASSERT_EQ(host_.HostMode().Advise(&module_, &cookie), S_OK);
    EXPECT_NE(cookie, 0u);
    EXPECT_EQ(module_.References(), 1u);
    EXPECT_THAT(host_.ReferenceProblems(),
                ElementsAre(HasSubstr("ModuleDouble: 1 reference(s) outstanding"),
                            HasSubstr("HostModeService: still holds 1 module object(s)")));

    EXPECT_EQ(host_.HostMode().Unadvise(cookie + 1), E_INVALIDARG);
    EXPECT_EQ(host_.HostMode().Unadvise(cookie), S_OK);
    EXPECT_EQ(module_.References(), 0u);
    EXPECT_EQ(host_.HostMode().Unadvise(cookie), E_INVALIDARG) << "a cookie is used once";
}

TEST_F(HostModeServiceTests, ModeChangeReachesAdvisedSinksAndGetModeReadsIt) {
    ULONG cookie = 0;
    ASSERT_EQ(host_.HostMode().Advise(&module_, &cookie), S_OK);
    LONG mode = -1;
    EXPECT_EQ(host_.HostMode().GetMode(&mode), S_OK);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(host_.HostMode().ChangeMode(2), S_OK);
    EXPECT_EQ(host_.HostMode().GetMode(&mode), S_OK);
    EXPECT_EQ(mode, 2);
    EXPECT_THAT(module_.calls, ElementsAre("OnHostModeChanged(2)"));
    EXPECT_EQ(host_.HostMode().GetMode(nullptr), E_POINTER);
    EXPECT_EQ(host_.HostMode().Unadvise(cookie), S_OK);
}

TEST_F(HostModeServiceTests, StartsInTheModeTheHostWasGiven) {
    StandInHost modeTwo(2);
    LONG mode = 0;
    EXPECT_EQ(modeTwo.HostMode().GetMode(&mode), S_OK);
    EXPECT_EQ(mode, 2);
    EXPECT_THAT(modeTwo.Log().Lines(), ElementsAre("HostModeService.GetMode()"));
}

}  // namespace
}  // namespace host::testing

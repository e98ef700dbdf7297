// The module manager with the module's own markup manager per view, for both editions: each
// view gets one, bound to the module manager and the view (and in the current edition to the
// host's authoring object), and closing the view or stopping the module with the view still
// open lets go of every reference on both sides.
#include "tests/module/support/ModuleManagerFixture.h"

#include "host/ViewServices.h"

namespace module_testing {
namespace {

class ModuleManagerRealManagerTests : public ModuleManagerTest {
protected:
    void SetUp() override {
        ModuleManagerTest::SetUp();
        UseRealManager();
    }
    CComPtr<IAnnovexManager> ManagerOf(ULONG view) {
        CComPtr<IAnnovexManager> found;
        EXPECT_EQ(As<IAnnovexViewLookup>()->GetManagerForView(view, &found), S_OK);
        return found;
    }
};

TEST_P(ModuleManagerRealManagerTests, EachViewGetsItsOwnBoundManager) {
    Start();
    const ULONG first = OpenView();
    const ULONG second = OpenView();
    CComPtr<IAnnovexManager> firstManager = ManagerOf(first);
    CComPtr<IAnnovexManager> secondManager = ManagerOf(second);
    ASSERT_TRUE(firstManager);
    ASSERT_TRUE(secondManager);
    EXPECT_NE(firstManager.p, secondManager.p);
    // Each made its part object and bound it to itself.
    ASSERT_EQ(parts_->Made().size(), 2u);
    EXPECT_EQ((*parts_)[0].manager, firstManager.p);
    EXPECT_EQ((*parts_)[1].manager, secondManager.p);

    // The current edition's manager has the authoring binding, and got the host's object.
    CComPtr<IAuthoringBinding> binding;
    EXPECT_EQ(SUCCEEDED(firstManager->QueryInterface(IID_PPV_ARGS(&binding))), Current());
    CComPtr<IRemoveAllPromptSetting> prompt;
    EXPECT_EQ(SUCCEEDED(firstManager->QueryInterface(IID_PPV_ARGS(&prompt))), Current());
    if (Current()) {
        EXPECT_EQ(binding->SetAuthoringService(nullptr), E_POINTER);
    }
    binding.Release();
    prompt.Release();
    // The view's services are bound: the current edition's manager hears its unit settings.
    EXPECT_EQ(host_->ViewOf(first).settings.SinkCount(), Current() ? 1u : 0u);
    const ULONG authoringHeld = host_->Authoring().Object().References();

    firstManager.Release();
    secondManager.Release();
    link_->ViewClosed(first);
    EXPECT_EQ(host_->ViewOf(first).settings.SinkCount(), 0u);
    EXPECT_EQ((*parts_)[0].References(), 0u);
    EXPECT_EQ((*parts_)[1].References(), 1u);
    // The closed view's manager let go of the authoring object with everything else.
    if (Current()) {
        EXPECT_EQ(host_->Authoring().Object().References(), authoringHeld - 1);
    }
    link_->ViewClosed(second);
    EXPECT_EQ((*parts_)[1].References(), 0u);
}

TEST_P(ModuleManagerRealManagerTests, StopWithViewsOpenBalancesEveryReference) {
    Start();
    OpenView();
    OpenView();
    Stop();
    EXPECT_EQ((*parts_)[0].References(), 0u);
    EXPECT_EQ((*parts_)[1].References(), 0u);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Editions, ModuleManagerRealManagerTests,
                         ::testing::Values(&kCurrentEdition, &kEarlierEdition), EditionName);

}  // namespace module_testing

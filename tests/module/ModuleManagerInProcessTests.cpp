// What only a module manager made in this process shows: the menu-call suppression flag that
// a text source's registration sets (a registration the active view's manager refuses leaves
// it as it was, so the menus do not stay frozen), and the command callback advised with the
// host's interaction service until the stop.
#include "module/objects/AnnovexModuleManager.h"
#include "tests/module/support/ModuleManagerFixture.h"

namespace module_testing {
namespace {

class ModuleManagerInProcessTests : public ModuleManagerTest {
protected:
    void SetUp() override {
        ModuleManagerTest::SetUp();
        CComObject<AnnovexModuleManager>* made = nullptr;
        ASSERT_EQ(CComObject<AnnovexModuleManager>::CreateInstance(&made), S_OK);
        object_ = made;
        module_manager_ = made->GetUnknown();
        link_ = std::make_unique<host::ModuleLink>(host_->Broker());
        ASSERT_EQ(link_->Attach(module_manager_), S_OK);
        link_->Start();
    }
    void TearDown() override {
        object_ = nullptr;
        ModuleManagerTest::TearDown();
    }
    AnnovexModuleManager* object_ = nullptr;
};

TEST_P(ModuleManagerInProcessTests, RefusedRegistrationLeavesTheMenusFree) {
    OpenView();
    CComPtr<ITextSourceRegistration> registration = As<ITextSourceRegistration>();
    IUnknown* source = static_cast<IUnknown*>(managers_.get());

    host_->Faults().Fail("Manager1.RegisterTextSource(", E_FAIL);
    EXPECT_EQ(registration->RegisterTextSource(source), E_FAIL);
    EXPECT_FALSE(object_->MenuCallsSuppressed());

    EXPECT_EQ(registration->RegisterTextSource(source), S_OK);
    EXPECT_TRUE(object_->MenuCallsSuppressed());
    // A null source changes nothing.
    EXPECT_EQ(registration->UnregisterTextSource(nullptr), E_INVALIDARG);
    EXPECT_TRUE(object_->MenuCallsSuppressed());
    EXPECT_EQ(registration->UnregisterTextSource(source), S_OK);
    EXPECT_FALSE(object_->MenuCallsSuppressed());
}

TEST_P(ModuleManagerInProcessTests, CommandCallbackAdvisedUntilTheStop) {
    EXPECT_EQ(object_->ConnectCommandSink(), S_OK);
    EXPECT_EQ(host_->Interaction().CommandSinkCount(), 1u);
    Stop();
    EXPECT_EQ(host_->Interaction().CommandSinkCount(), 0u);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(InProcess, ModuleManagerInProcessTests,
                         ::testing::Values(&kCurrentEdition), EditionName);

}  // namespace module_testing

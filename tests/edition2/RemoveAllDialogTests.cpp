// The remove-all confirmation of the earlier edition's resources, answered by a scripted
// person: only OK confirms.
#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/DialogScript.h"
#include "platform/mfc/AppModule.h"
#include "res/resource.h"
#include "tools/RemoveAllDlg.h"

namespace {

class RemoveAllDialogTests : public ::testing::Test {
protected:
    void SetUp() override {
        resources_ = LoadLibraryA(ANNOVEX_EARLIER_RESOURCES);
        ASSERT_NE(resources_, nullptr);
        previous_ = AfxGetResourceHandle();
        AfxSetResourceHandle(resources_);
    }
    void TearDown() override {
        AfxSetResourceHandle(previous_);
        FreeLibrary(resources_);
    }
    HMODULE resources_ = nullptr;
    HINSTANCE previous_ = nullptr;
};

TEST_F(RemoveAllDialogTests, OnlyOkConfirms) {
    auto script = std::make_shared<DialogScript>();
    script->ExpectDialog(IDD_REMOVE_ALL_DIALOG_EARLIER, "Confirm to Remove All")
        .Shows(2002,
               "You have selected to remove all markups.\nIf you wish to continue, select OK.")
        .Ok();
    script->ExpectDialog(IDD_REMOVE_ALL_DIALOG_EARLIER).Cancel();
    script->ExpectDialog(IDD_REMOVE_ALL_DIALOG_EARLIER).Close();
    ScopedDialogDriver use(script);
    EXPECT_TRUE(ConfirmRemoveAll());
    EXPECT_FALSE(ConfirmRemoveAll());
    EXPECT_FALSE(ConfirmRemoveAll());
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
}

}  // namespace

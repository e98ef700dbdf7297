// The remove-all confirmation of the earlier edition's resources, answered by a scripted
// person: only OK confirms.
#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/DialogScript.h"
#include "res/resource.h"
#include "tests/support/ResourceModuleScope.h"
#include "tools/RemoveAllDlg.h"

namespace {

// Each test starts with the earlier resources chosen, so the dialog ids and texts it scripts are
// looked up in that module.
class RemoveAllDialogTests : public ::testing::Test {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so no dialog is opened against
    // the wrong resources.
    void SetUp() override { ASSERT_TRUE(resources_.Use(ANNOVEX_EARLIER_RESOURCES)); }
    ResourceModuleScope resources_;
};

TEST_F(RemoveAllDialogTests, OnlyOkConfirms) {
    auto script = std::make_shared<DialogScript>();
    script->ExpectDialog(IDD_REMOVE_ALL_DIALOG_EARLIER, "Confirm to Remove All")
        .Shows(2002,
               "You have selected to remove all markups.\nIf you wish to continue, select OK.")
        .Ok();
    // The three expectations are met in the order they were added: the first call gets OK and
    // returns true, the second gets Cancel and the third a close, and both return false.
    script->ExpectDialog(IDD_REMOVE_ALL_DIALOG_EARLIER).Cancel();
    script->ExpectDialog(IDD_REMOVE_ALL_DIALOG_EARLIER).Close();
    // The driver has to be in place before the first ConfirmRemoveAll, because its dialog is
    // answered by the script.
    ScopedDialogDriver use(script);
    EXPECT_TRUE(ConfirmRemoveAll());
    EXPECT_FALSE(ConfirmRemoveAll());
    EXPECT_FALSE(ConfirmRemoveAll());
    // An empty problem list shows that the title and the text of control 2002 matched as well as
    // the answers.
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
}

}  // namespace

// The stand-in authoring service (one authoring object, its layer authoring) and the undo
// manager's per-view histories of pushed actions.
#include "host/AuthoringService.h"
#include "host/UndoManager.h"

#include <string>

#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;

class AuthoringAndUndoTests : public HostTest {};

// Asks twice for the authoring object and compares the pointers, then works through its second
// interface.
TEST_F(AuthoringAndUndoTests, AuthoringServiceHandsOutItsOneObject) {
    IAuthoringObject* first = nullptr;
    IAuthoringObject* second = nullptr;
    ASSERT_EQ(host_.Authoring().GetAuthoringObject(&first), S_OK);
    ASSERT_EQ(host_.Authoring().GetAuthoringObject(&second), S_OK);
    EXPECT_EQ(first, second);
    ILayerAuthoring* layerAuthoring = nullptr;
    // The layer authoring interface comes from the authoring object itself, not from the service.
    ASSERT_EQ(first->QueryInterface(IID_ILayerAuthoring, reinterpret_cast<void**>(&layerAuthoring)),
              S_OK);
    EXPECT_EQ(first->AuthorLegend(), S_OK);
    EXPECT_EQ(first->AuthorControl(), S_OK);
    EXPECT_EQ(layerAuthoring->GenerateReport(), S_OK);
    // All three lines bear the name AuthoringObject, including the report asked for through
    // ILayerAuthoring, so both interfaces log as one object.
    EXPECT_THAT(host_.Log().LinesOf("AuthoringObject."),
                ElementsAre("AuthoringObject.AuthorLegend()", "AuthoringObject.AuthorControl()",
                            "AuthoringObject.GenerateReport()"));
    // The object is shared, but each call that handed it out added a reference, so first and
    // second are both released although they are equal.
    layerAuthoring->Release();
    second->Release();
    first->Release();
}

TEST_F(AuthoringAndUndoTests, RefusedAuthoringObjectLeavesANullOutput) {
    // The fault is chosen by the start of the logged call, open bracket included, and gives the
    // result that call is to return.
    host_.Faults().Fail("AuthoringService.GetAuthoringObject(", E_ACCESSDENIED);
    // Starts as a non-null value so that the null check below proves the refused call wrote to the
    // output.
    IAuthoringObject* object = reinterpret_cast<IAuthoringObject*>(0x1);
    EXPECT_EQ(host_.Authoring().GetAuthoringObject(&object), E_ACCESSDENIED);
    EXPECT_EQ(object, nullptr);
}

// Walks one view's history through undo, redo and a push that drops the redo steps, and counts the
// references the history holds on its actions.
TEST_F(AuthoringAndUndoTests, UndoHistoryUndoesRedoesAndForgetsRedoOnAPush) {
    UndoManager& undo = host_.Undo();
    ASSERT_EQ(undo.PushAction(0x300, &module_), S_OK);
    ASSERT_EQ(undo.PushAction(0x300, &module_), S_OK);
    EXPECT_EQ(undo.UndoCount(0x300), 2u);
    // Nothing was pushed for view 0x301, and asking about it gives 0 instead of an error.
    EXPECT_EQ(undo.UndoCount(0x301), 0u) << "histories are per view";

    EXPECT_EQ(undo.Undo(0x300), S_OK);
    EXPECT_EQ(undo.RedoCount(0x300), 1u);
    EXPECT_EQ(undo.Redo(0x300), S_OK);
    // Undone again so that a redo step is waiting when the next push comes; without it the push
    // would have nothing to forget.
    EXPECT_EQ(undo.Undo(0x300), S_OK);
    ASSERT_EQ(undo.PushAction(0x300, &module_), S_OK);
    EXPECT_EQ(undo.RedoCount(0x300), 0u);
    // S_FALSE is a success code, so an empty history is not reported as a failure; callers must
    // compare with S_OK and not use SUCCEEDED.
    EXPECT_EQ(undo.Redo(0x300), S_FALSE) << "nothing to redo";
    EXPECT_THAT(module_.calls, ElementsAre("Undo()", "Redo()", "Undo()"));
    // Two actions remain: of the first two pushes one was undone and then dropped with the redo
    // steps, and the third push added one, so 2 - 1 + 1 = 2.
    EXPECT_EQ(module_.References(), 2u);

    // Clearing releases the held actions, which brings the module's count back to 0.
    undo.ClearHistory(0x300);
    EXPECT_EQ(module_.References(), 0u);
    EXPECT_EQ(undo.Undo(0x300), S_FALSE);
}

}  // namespace
// Names are listed newest first, in the order in which Undo would take them.
TEST_F(AuthoringAndUndoTests, UndoHistoryNamesEachStepAsTheEditMenuShowsIt) {
    UndoManager& undo = host_.Undo();
    ASSERT_EQ(undo.PushAction(0x300, &module_), S_OK);
    ASSERT_EQ(undo.PushAction(0x300, &module_), S_OK);
    // The action leaves the host's own name as it is.
    EXPECT_THAT(undo.UndoNames(0x300), ElementsAre("Action 2", "Action 1"));
    std::string name;
    // The optional second argument receives the name of the step that was undone.
    EXPECT_EQ(undo.Undo(0x300, &name), S_OK);
    EXPECT_EQ(name, "Action 2");
    EXPECT_THAT(undo.RedoNames(0x300), ElementsAre("Action 2"));
    // Numbers go on counting the view's pushes; the dropped redo step's number is not reused.
    ASSERT_EQ(undo.PushAction(0x300, &module_), S_OK);
    // The undone second step is gone and the third push is numbered 3, leaving a gap where 2 was.
    EXPECT_THAT(undo.UndoNames(0x300), ElementsAre("Action 3", "Action 1"));
    // The name still holds "Action 2" from the undo above, so the empty text below shows that a
    // redo with nothing to do clears it.
    EXPECT_EQ(undo.Redo(0x300, &name), S_FALSE);
    EXPECT_EQ(name, "");
    // Lets go of the module's references that the history still holds before the fixture is taken
    // down.
    undo.ClearHistory(0x300);
}

}  // namespace host::testing

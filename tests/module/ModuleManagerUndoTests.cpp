// The module's own undo bridge, made by the module manager at the host's event 18 for the view's
// own markup manager, in both editions: the markups handed to the manager are recorded in the
// view's undo history, undone and redone through the host's Edit commands, the bridge is unbound
// at event 36 and the view's close, and the history outliving it gives every reference back.
#include "tests/module/support/ModuleManagerFixture.h"

#include "hostapi/host/AnnotationService.h"

namespace module_testing {
namespace {

class ModuleManagerUndoTests : public ModuleManagerTest {
protected:
    void SetUp() override {
        ModuleManagerTest::SetUp();
        UseRealManager();
        UseRealBridge();
        Start();
        view_ = OpenView();
        ASSERT_EQ(host_->Annotation().ReportViewSupportCreated(view_), S_OK);
        ASSERT_EQ(As<IAnnovexViewLookup>()->GetManagerForView(view_, &manager_.p), S_OK);
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_.Release();
        CloseView();
        ModuleManagerTest::TearDown();
    }
    // The viewer closes the view: the module hears notification 12, then the host drops what it
    // kept for the view, its undo history among it.
    void CloseView() {
        if (view_ != 0) {
            link_->ViewClosed(view_);
            host_->CloseView(view_);
        }
        view_ = 0;
    }
    // A markup of the host's line class handed to the view's manager.
    IAnnotationObject3D* HandLine() {
        auto* line =
            static_cast<IAnnotationObject3D*>(&host_->Markups().Make(host::MarkupKind::Line));
        EXPECT_EQ(manager_->AddAnnotationMarkup(line, 1, 0, 0, 1), S_OK);
        return line;
    }
    bool Shown(IAnnotationObject3D* markup) {
        return host_->Annotation().ManagerOf(view_).Holds(markup);
    }

    ULONG view_ = 0;
    CComPtr<IAnnovexManager> manager_;
};

TEST_P(ModuleManagerUndoTests, EventEighteenGivesTheViewABridgeThatRecordsItsMarkups) {
    EXPECT_EQ(host_->Annotation().ManagerOf(view_).Group().Sinks().Count(), 1u);
    IAnnotationObject3D* first = HandLine();
    IAnnotationObject3D* second = HandLine();
    EXPECT_EQ(host_->Undo().UndoCount(view_), 2u);

    // Undoing the second creation takes the markup off the view; the first stays.
    EXPECT_EQ(host_->Undo().Undo(view_), S_OK);
    EXPECT_FALSE(Shown(second));
    EXPECT_TRUE(Shown(first));
    EXPECT_EQ(host_->Undo().RedoCount(view_), 1u);
    // Redoing it re-creates the markup from the bytes the step kept, without a new step.
    EXPECT_EQ(host_->Undo().Redo(view_), S_OK);
    EXPECT_EQ(host_->Annotation().ManagerOf(view_).MarkupCount(), 2u);
    EXPECT_FALSE(Shown(second));
    EXPECT_EQ(host_->Undo().UndoCount(view_), 2u);
    // And the creation step now undoes the re-created markup.
    EXPECT_EQ(host_->Undo().Undo(view_), S_OK);
    EXPECT_EQ(host_->Annotation().ManagerOf(view_).MarkupCount(), 1u);

    // Event 36 unbinds the bridge: the steps left in the history do nothing.
    ASSERT_EQ(host_->Annotation().ReportViewSupportDestroyed(view_), S_OK);
    EXPECT_EQ(host_->Annotation().ManagerOf(view_).Group().Sinks().Count(), 0u);
    EXPECT_EQ(host_->Undo().Undo(view_), E_FAIL);
    EXPECT_TRUE(Shown(first));
}

TEST_P(ModuleManagerUndoTests, AHistoryThatOutlivesItsViewGivesEveryReferenceBack) {
    IAnnotationObject3D* line = HandLine();
    // The viewer's own edit of the markup is a second step (the manager's layer notice that
    // follows it is not built yet, so the host hears that failure).
    host_->Annotation().ManagerOf(view_).Group().ReportChange(line, [] {});
    EXPECT_EQ(host_->Undo().UndoCount(view_), 2u);
    manager_.Release();
    // The module lets go of the view; the host keeps the history until it drops the view.
    const ULONG view = view_;
    link_->ViewClosed(view);
    EXPECT_EQ(host_->Undo().UndoCount(view), 2u);
    EXPECT_EQ(host_->Undo().Undo(view), E_FAIL);
    EXPECT_EQ(host_->Undo().Redo(view), E_FAIL);
    CloseView();
    EXPECT_EQ(host_->Undo().UndoCount(view) + host_->Undo().RedoCount(view), 0u);
    // TearDown checks that nothing is referenced and the library may unload.
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Editions, ModuleManagerUndoTests,
                         ::testing::Values(&kCurrentEdition, &kEarlierEdition), EditionName);

}  // namespace module_testing

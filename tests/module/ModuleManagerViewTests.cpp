// The module manager's views against the stand-in host, for both editions: two views
// created, attached, activated and closed; the lookups by view; a second manager for one
// view; the undo bridge on events 18 and 36; and views still open when the module stops.
#include "tests/module/support/ModuleManagerFixture.h"

#include "hostapi/host/HostClassIds.h"

namespace module_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class ModuleManagerViewTests : public ModuleManagerTest {
protected:
    IAnnovexManager* DoubleOf(size_t index) { return &(*managers_)[index]; }
    // The module manager's answer for a view, compared by identity.
    IAnnovexManager* LookUp(ULONG view) {
        IAnnovexManager* found = reinterpret_cast<IAnnovexManager*>(&found);  // not null
        EXPECT_EQ(As<IAnnovexViewLookup>()->GetManagerForView(view, &found), S_OK);
        if (found != nullptr) {
            found->Release();
        }
        return found;
    }
};

TEST_P(ModuleManagerViewTests, TwoViewsCreatedAttachedActivatedAndClosed) {
    Start();
    const ULONG first = OpenView();
    const ULONG second = host_->OpenView();
    link_->ViewCreated(second);
    // A created view is the active one at once, before it is attached or activated.
    EXPECT_EQ(LookUp(0), DoubleOf(1));
    link_->ViewAttached(second);

    std::vector<std::string> expected = {"Manager1.BindAnnovexModuleManager(ptr)",
                                         "Manager1.BindViewHandle(View1)"};
    if (Current()) {
        expected.push_back("Manager1.SetAuthoringService(ptr)");
    }
    // The activation brings the tool menus up to date before the session.
    expected.insert(expected.end(), {"Manager1.NotifyObjCreate()", "Manager1.GetGUIState()"});
    if (Current()) {
        expected.push_back("Manager1.GetActiveMode()");
    }
    expected.push_back("Manager1.SyncSessionData()");
    EXPECT_THAT(CallsOf("Manager1."), ::testing::ElementsAreArray(expected));
    // The authoring object is fetched once for the module manager's life.
    EXPECT_THAT(CallsOf("AuthoringService.GetAuthoringObject"), SizeIs(Current() ? 1u : 0u));
    EXPECT_EQ(host_->RouterOf(first).TargetCount(), 1u);
    EXPECT_EQ(host_->RouterOf(second).TargetCount(), 1u);

    EXPECT_EQ(LookUp(first), DoubleOf(0));
    EXPECT_EQ(LookUp(second), DoubleOf(1));
    link_->ViewActivated(first);
    EXPECT_EQ(LookUp(0), DoubleOf(0));

    link_->ViewClosed(first);
    EXPECT_TRUE(host_->Log().Contains("Manager1.NotifyObjDestroy()"));
    EXPECT_FALSE((*managers_)[0].HoldsModuleManager());
    EXPECT_EQ(host_->RouterOf(first).TargetCount(), 0u);
    // The closed view has no manager (null, S_OK), and stays the active view.
    EXPECT_EQ(LookUp(first), nullptr);
    EXPECT_EQ(LookUp(0), nullptr);
    EXPECT_EQ(LookUp(second), DoubleOf(1));
    EXPECT_EQ(As<IAnnovexViewLookup>()->GetManagerForView(second, nullptr), E_POINTER);

    link_->ViewClosed(second);
    EXPECT_EQ((*managers_)[0].References(), 0u);
    EXPECT_EQ((*managers_)[1].References(), 0u);
}

// The authoring service is bound to each new manager; when that cannot be done the new
// manager is dropped and the view has none.
TEST_P(ModuleManagerViewTests, ManagerThatCannotBindAuthoringIsDropped) {
    if (!Current()) {
        GTEST_SKIP() << "the earlier edition binds no authoring service";
    }
    for (const char* refused :
         {"AuthoringService.GetAuthoringObject", "Manager1.SetAuthoringService",
          "ObjectBroker.EnumRunningObjectsByClass(CLSID_AuthoringService"}) {
        SCOPED_TRACE(refused);
        MakeHost(host::StandInHost::Services{}, 2);
        Start();
        host_->Faults().Fail(refused, E_FAIL);
        const ULONG view = OpenView();
        ASSERT_THAT(managers_->Made(), SizeIs(1u));
        EXPECT_EQ(LookUp(view), nullptr);
        EXPECT_EQ((*managers_)[0].References(), 0u);
        EXPECT_FALSE((*managers_)[0].HoldsModuleManager());
        // The next view gets its manager, and the authoring object is fetched for it.
        const ULONG next = OpenView();
        EXPECT_EQ(LookUp(next), DoubleOf(1));
        EXPECT_TRUE(host_->Log().Contains("Manager2.SetAuthoringService(ptr)"));
        StopAndExpectNothingHeld();
    }
}

TEST_P(ModuleManagerViewTests, SecondManagerForAViewReplacesAndRetiresTheFirst) {
    Start();
    const ULONG view = OpenView();
    host_->Annotation().ReportViewSupportCreated(view);
    ASSERT_THAT(bridges_->Made(), SizeIs(1u));
    link_->ViewCreated(view);
    EXPECT_EQ(LookUp(view), DoubleOf(1));
    // The first manager withdraws, and the bridge that pointed at it is unbound and dropped.
    EXPECT_TRUE(host_->Log().Contains("Manager1.NotifyObjDestroy()"));
    EXPECT_TRUE(host_->Log().Contains("Bridge1.BindData(0, null, null, null, null)"));
    EXPECT_EQ((*managers_)[0].References(), 0u);
    EXPECT_EQ((*bridges_)[0].References(), 0u);
    host_->Annotation().ReportViewSupportCreated(view);
    ASSERT_THAT(bridges_->Made(), SizeIs(2u));
    EXPECT_TRUE(host_->Log().Contains("Manager2.SetUndoObject(ptr)"));
}

// A closing view: its bridge is unbound, then its manager withdraws while the module manager
// still finds it for the view, and only then do the entries go.
TEST_P(ModuleManagerViewTests, ViewCloseUnbindsAndWithdrawsBeforeTheEntriesGo) {
    Start();
    const ULONG view = OpenView();
    host_->Annotation().ReportViewSupportCreated(view);
    ASSERT_THAT(bridges_->Made(), SizeIs(1u));
    IAnnovexManager* foundDuringDestroy = nullptr;
    (*managers_)[0].duringDestroy = [&] { foundDuringDestroy = LookUp(view); };
    host_->Log().Clear();
    link_->ViewClosed(view);
    EXPECT_EQ(foundDuringDestroy, DoubleOf(0));
    const std::vector<std::string> lines = host_->Log().Lines();
    const auto unbind =
        std::find(lines.begin(), lines.end(), "Bridge1.BindData(0, null, null, null, null)");
    const auto destroy = std::find(lines.begin(), lines.end(), "Manager1.NotifyObjDestroy()");
    EXPECT_TRUE(unbind < destroy && destroy != lines.end()) << testing::PrintToString(lines);
    EXPECT_EQ(LookUp(view), nullptr);
    EXPECT_EQ((*bridges_)[0].References(), 0u);
    EXPECT_EQ((*managers_)[0].References(), 0u);
}

TEST_P(ModuleManagerViewTests, UndoBridgeMadeOnEvent18AndUnboundOnEvent36) {
    Start();
    const ULONG early = host_->OpenView();
    // No view has a manager yet: no bridge.
    host_->Annotation().ReportViewSupportCreated(early);
    EXPECT_THAT(bridges_->Made(), IsEmpty());

    const ULONG view = OpenView();
    host_->Log().Clear();
    EXPECT_EQ(host_->Annotation().ReportViewSupportCreated(view), S_OK);
    EXPECT_THAT(
        host_->Log().Lines(),
        ElementsAre("ObjectBroker.EnumRunningObjectsByClass(CLSID_UndoManager, 1)",
                    "ObjectBroker.GetInterface(UndoManager, IUndoRedoManager)",
                    "Bridge1.BindData(View2, ptr, ptr, ptr, ptr)", "Manager1.SetUndoObject(ptr)"));
    EXPECT_TRUE((*bridges_)[0].Bound());

    host_->Log().Clear();
    EXPECT_EQ(host_->Annotation().ReportViewSupportDestroyed(view), S_OK);
    EXPECT_TRUE(host_->Log().Contains("Bridge1.BindData(0, null, null, null, null)"));
    EXPECT_FALSE((*bridges_)[0].Bound());
    // The unbound bridge stays the view's until the view closes.
    EXPECT_GT((*bridges_)[0].References(), 0u);
    link_->ViewClosed(view);
    EXPECT_EQ((*bridges_)[0].References(), 0u);
}

TEST_P(ModuleManagerViewTests, NoBridgeWithoutTheHostsUndoManager) {
    MakeHost(host::StandInHost::Services{}.Without(hostapi::CLSID_UndoManager), 2);
    Start();
    const ULONG view = OpenView();
    EXPECT_EQ(host_->Annotation().ReportViewSupportCreated(view), E_FAIL);
    EXPECT_THAT(bridges_->Made(), IsEmpty());
    EXPECT_FALSE(host_->Log().Contains("Manager1.SetUndoObject(ptr)"));
}

TEST_P(ModuleManagerViewTests, SecondEvent18UnbindsTheBridgeItReplaces) {
    Start();
    OpenView();
    host_->Annotation().ReportViewSupportCreated(host_->Views().back());
    host_->Annotation().ReportViewSupportCreated(host_->Views().back());
    ASSERT_THAT(bridges_->Made(), SizeIs(2u));
    // Otherwise both would stay advised on the view's annotation group.
    EXPECT_FALSE((*bridges_)[0].Bound());
    EXPECT_EQ((*bridges_)[0].References(), 0u);
    EXPECT_TRUE((*bridges_)[1].Bound());
}

// A second event 18 whose bridge cannot be bound or handed over leaves the view the bridge
// that works.
TEST_P(ModuleManagerViewTests, FailedSecondEvent18KeepsTheViewsBridge) {
    for (const char* refused : {"Bridge2.BindData(", "Manager1.SetUndoObject("}) {
        SCOPED_TRACE(refused);
        MakeHost(host::StandInHost::Services{}, 2);
        Start();
        const ULONG view = OpenView();
        host_->Annotation().ReportViewSupportCreated(view);
        host_->Faults().Fail(refused, E_FAIL);
        EXPECT_EQ(host_->Annotation().ReportViewSupportCreated(view), E_FAIL);
        ASSERT_THAT(bridges_->Made(), SizeIs(2u));
        EXPECT_TRUE((*bridges_)[0].Bound());
        EXPECT_FALSE((*bridges_)[1].Bound());
        EXPECT_EQ((*bridges_)[1].References(), 0u);
        // Still the view's bridge: event 36 unbinds it, the close lets it go.
        host_->Annotation().ReportViewSupportDestroyed(view);
        EXPECT_FALSE((*bridges_)[0].Bound());
        link_->ViewClosed(view);
        EXPECT_EQ((*bridges_)[0].References(), 0u);
        StopAndExpectNothingHeld();
    }
}

TEST_P(ModuleManagerViewTests, BridgeThatCannotBeHandedOverIsUnboundAndDropped) {
    Start();
    const ULONG view = OpenView();
    host_->Faults().Fail("Manager1.SetUndoObject(", E_FAIL);
    EXPECT_EQ(host_->Annotation().ReportViewSupportCreated(view), E_FAIL);
    ASSERT_THAT(bridges_->Made(), SizeIs(1u));
    EXPECT_FALSE((*bridges_)[0].Bound());
    EXPECT_EQ((*bridges_)[0].References(), 0u);
}

// Views the host did not close before notification 2 would keep the module manager alive
// through their managers and command routers: the stop closes them.
TEST_P(ModuleManagerViewTests, StopClosesTheViewsStillOpen) {
    Start();
    const ULONG first = OpenView();
    host_->Annotation().ReportViewSupportCreated(first);
    const ULONG second = OpenView();
    host_->Annotation().ReportViewSupportCreated(second);
    // A view attached without a manager still has this object as its command target, once
    // however often it is attached.
    const ULONG unmanaged = host_->OpenView();
    link_->ViewAttached(unmanaged);
    link_->ViewAttached(unmanaged);
    ASSERT_EQ(host_->RouterOf(unmanaged).TargetCount(), 1u);
    Stop();
    for (const char* line : {"Manager1.NotifyObjDestroy()", "Manager2.NotifyObjDestroy()",
                             "Bridge1.BindData(0, null, null, null, null)",
                             "Bridge2.BindData(0, null, null, null, null)"}) {
        EXPECT_TRUE(host_->Log().Contains(line)) << line;
    }
    EXPECT_EQ(host_->RouterOf(first).TargetCount(), 0u);
    EXPECT_EQ(host_->RouterOf(second).TargetCount(), 0u);
    EXPECT_EQ(host_->RouterOf(unmanaged).TargetCount(), 0u);
    ReleaseModule();
    EXPECT_THAT(Problems(), IsEmpty());
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Editions, ModuleManagerViewTests,
                         ::testing::Values(&kCurrentEdition, &kEarlierEdition), EditionName);

}  // namespace module_testing

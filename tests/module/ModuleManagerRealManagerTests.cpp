// The module manager with the module's own markup manager per view, for both editions: each
// view gets one, bound to the module manager and the view (and in the current edition to the
// host's authoring object), and closing the view or stopping the module with the view still
// open lets go of every reference on both sides.
#include "tests/module/support/ModuleManagerFixture.h"

#include "host/ViewServices.h"
#include "host/markups/MarkupStore.h"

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

// A session's markups, in the version-0 stream both editions read and as an old record list,
// come back into their view's own manager from the host's session records.
TEST_P(ModuleManagerRealManagerTests, SessionRecordsRestoreTheirMarkupsIntoTheView) {
    Start();
    const ULONG view = OpenView();
    auto saved = [](host::MarkupKind kind) {
        host::MarkupState state;
        state.kind = kind;
        return host::SaveMarkupState(state);
    };
    auto put32 = [](std::vector<BYTE>& bytes, DWORD value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<BYTE>(value >> shift));
        }
    };
    auto putId = [&](std::vector<BYTE>& bytes, const GUID& id) {
        put32(bytes, id.Data1);
        for (WORD half : {id.Data2, id.Data3}) {
            bytes.push_back(static_cast<BYTE>(half));
            bytes.push_back(static_cast<BYTE>(half >> 8));
        }
        bytes.insert(bytes.end(), id.Data4, id.Data4 + 8);
    };
    // One layer "A" holding a visible line and a hidden ellipse.
    std::vector<BYTE> session;
    put32(session, 1);
    put32(session, 2);
    session.insert(session.end(), {'A', 0});
    put32(session, 2);
    for (auto [kind, state] :
         {std::pair{host::MarkupKind::Line, 1}, {host::MarkupKind::Ellipse, 0}}) {
        const std::vector<BYTE> bytes = saved(kind);
        put32(session, static_cast<DWORD>(bytes.size()));
        put32(session, static_cast<DWORD>(state));
        putId(session, host::MarkupStore::ClassIdOf(kind));
        session.insert(session.end(), bytes.begin(), bytes.end());
    }
    host_->Frame().SetSessionRecord(kSessionDataRecordKey, view, session);
    ASSERT_EQ(link_->LoadViewSession(view, view), S_OK);
    host::AnnotationManager3D& annotations = host_->Annotation().ManagerOf(view);
    ASSERT_EQ(annotations.MarkupCount(), 2u);
    std::vector<LONG> shown;
    for (IAnnotationObject3D* markup : annotations.Markups()) {
        shown.push_back(host_->Markups().Find(markup)->State().visible);
    }
    EXPECT_THAT(shown, ::testing::ElementsAre(1, 0));

    // The old record list takes precedence: the view is cleared and gets its one polygon.
    std::vector<BYTE> records;
    const std::vector<BYTE> polygon = saved(host::MarkupKind::Polygon);
    putId(records, host::MarkupStore::ClassIdOf(host::MarkupKind::Polygon));
    put32(records, static_cast<DWORD>(polygon.size()));
    records.insert(records.end(), polygon.begin(), polygon.end());
    host_->Frame().SetSessionRecord(kOldMarkupRecordKey, view, records);
    ASSERT_EQ(link_->LoadViewSession(view, view), S_OK);
    ASSERT_EQ(annotations.MarkupCount(), 1u);
    EXPECT_EQ(host_->Markups().Find(annotations.Markups()[0])->Kind(), host::MarkupKind::Polygon);
}

// The anchor the Anchor item shows checked is the one the view draws with: showing the tool set
// again starts floating in the view too, as in the module's own state, so the next Anchor turns
// anchored drawing on and the one after turns it off again.
TEST_P(ModuleManagerRealManagerTests, AnchorToggleFollowsTheToolSetShownAgain) {
    Start();
    const ULONG view = OpenView();
    CComPtr<IAnnovexManager> manager = ManagerOf(view);
    ASSERT_TRUE(manager);
    auto id = [&](ULONG current) { return Current() ? current : EarlierId(current); };
    auto command = [&](ULONG current) { return host_->RouterOf(view).RouteCommand(id(current)); };
    // The Anchor item's check and the anchor the view draws with, which must agree.
    auto anchored = [&]() {
        ULONG flags = 0;
        EXPECT_EQ(host_->RouterOf(view).RouteCommandState(id(158), &flags), S_OK);
        annotationAnchorType anchor = ANNOVEX_FLOAT;
        EXPECT_EQ(manager->GetAnchorMode(&anchor), S_OK);
        EXPECT_EQ((flags & kCommandChecked) != 0, anchor == ANNOVEX_ANCHOR);
        return anchor == ANNOVEX_ANCHOR;
    };
    ASSERT_EQ(command(147), S_OK);  // the tool set shown
    ASSERT_EQ(command(148), S_OK);  // the line tool
    ASSERT_EQ(command(158), S_OK);
    EXPECT_TRUE(anchored());
    ASSERT_EQ(command(147), S_OK);  // hidden
    ASSERT_EQ(command(147), S_OK);  // and shown again: floating
    EXPECT_FALSE(anchored());
    ASSERT_EQ(command(158), S_OK);
    EXPECT_TRUE(anchored());
    ASSERT_EQ(command(158), S_OK);
    EXPECT_FALSE(anchored());
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Editions, ModuleManagerRealManagerTests,
                         ::testing::Values(&kCurrentEdition, &kEarlierEdition), EditionName);

}  // namespace module_testing

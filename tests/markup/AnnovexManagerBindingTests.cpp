// The markup manager's binding to its view when the host has created it: the view's services
// in their order, handed to the part object; each optional service missing or failing; and the
// withdrawal when the view closes and at the final release, which leave no sink advised and no
// reference held.
#include "tests/markup/support/MarkupManagerFixture.h"
#include "tests/markup/support/ViewServicesDouble.h"

namespace markup_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ViewBindingTest : public MarkupManagerTest {
protected:
    void SetUp() override {
        MarkupManagerTest::SetUp();
        view_ = host_.OpenView();
        host_.Broker().AddObject(view_, viewServices_.Identity());
    }
    void TearDown() override {
        // Every case ends as a closing view does.
        if (manager_) {
            EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
            EXPECT_FALSE(viewServices_.SettingsSinkAdvised());
        }
        MarkupManagerTest::TearDown();
    }
    void RunOptionalServices() {
        Run(hostapi::CLSID_TransformService, "TransformService", transform_.Identity());
        Run(hostapi::CLSID_AnchorFileService, "AnchorFileService", anchorFile_.Identity());
    }
    void Run(REFCLSID serviceClass, const std::string& name, IUnknown* service) {
        const ULONG handle = host_.Broker().NewHandle(name);
        host_.Broker().AddObject(handle, service);
        host_.Broker().AddRunning(serviceClass, handle);
    }

    ULONG view_ = 0;
    ViewDouble viewServices_{host_.Context()};
    TransformServiceDouble transform_{host_.Context()};
    AnchorFileServiceDouble anchorFile_{host_.Context()};
};

TEST_F(ViewBindingTest, BindsTheViewServicesAndHandsThemToThePartObject) {
    RunOptionalServices();
    MakeBoundManager(view_);
    host_.Log().Clear();
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);

    EXPECT_THAT(host_.Log().LinesOf("View3D."),
                ElementsAre("View3D.GetSelectionManager()", "View3D.GetVisibilityManager()",
                            "View3D.GetDocumentHandle()", "View3D.Advise(ptr)",
                            "View3D.GetUnitsEnabled()"));
    EXPECT_THAT(host_.Log().LinesOf("Part1."),
                ElementsAre("Part1.BindManage3DObjects(ptr)", "Part1.BindFrameBroker(ptr)",
                            "Part1.BindDocHandle(20481)", "Part1.BindViewHandle(View1)",
                            "Part1.BindObjectBroker(ptr)"));
    EXPECT_EQ(transform_.References(), 1u);
    EXPECT_EQ(anchorFile_.References(), 1u);
    EXPECT_EQ(viewServices_.selection.References(), 1u);
    EXPECT_TRUE(viewServices_.SettingsSinkAdvised());
    // The frame broker and the document view were only borrowed.
    EXPECT_EQ(host_.Frame().References(), 0u);

    // The view closes: the sink is withdrawn from the object it was advised with; the
    // bindings stay until the manager goes, and then every reference is let go.
    EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
    EXPECT_FALSE(viewServices_.SettingsSinkAdvised());
    EXPECT_EQ(transform_.References(), 1u);
    ReleaseManager();
    EXPECT_EQ(transform_.References(), 0u);
    EXPECT_EQ(viewServices_.References(), 0u);
    EXPECT_EQ(viewServices_.visibility.References(), 0u);
}

// Each step that fails ends the binding with its result and keeps what was bound before; the
// optional services missing is no failure; the results of the sink advises do not matter.
TEST_F(ViewBindingTest, EachServiceMissingOrFailing) {
    struct Case {
        const char* name;
        bool optionalRunning;
        const char* missing;      // an interface the view lacks
        const char* failingCall;  // a call prefix that fails with `failure`
        HRESULT failure;
        HRESULT expected;
        bool partBound;  // the part object got every binding
        ULONG transformHeld;
        ULONG anchorFileHeld;
        bool settingsAdvised;
    };
    const Case cases[] = {
        {"everything", true, nullptr, nullptr, S_OK, S_OK, true, 1, 1, true},
        {"no optional service runs", false, nullptr, nullptr, S_OK, S_OK, true, 0, 0, true},
        {"no 3D view", true, "IView3DObjects", nullptr, S_OK, E_NOINTERFACE, false, 0, 0, false},
        {"no model tree", true, "IManage3DObjects", nullptr, S_OK, E_NOINTERFACE, false, 0, 0,
         false},
        {"selection manager fails", true, nullptr, "View3D.GetSelectionManager(", E_FAIL, E_FAIL,
         false, 0, 0, false},
        {"visibility manager fails", true, nullptr, "View3D.GetVisibilityManager(", E_UNEXPECTED,
         E_UNEXPECTED, false, 0, 0, false},
        {"frame broker fails", true, nullptr, "ModuleManager.GetQDFrameBroker(", E_FAIL, E_FAIL,
         false, 0, 0, false},
        {"no document view", true, "IQDDocumentView", nullptr, S_OK, E_NOINTERFACE, false, 0, 0,
         false},
        {"document handle fails", true, nullptr, "View3D.GetDocumentHandle(", E_FAIL, E_FAIL, false,
         0, 0, false},
        {"part binding fails", true, nullptr, "Part.BindFrameBroker(", E_FAIL, E_FAIL, false, 0, 0,
         false},
        {"transform search fails", true, nullptr,
         "ObjectBroker.EnumRunningObjectsByClass(CLSID_TransformService", E_UNEXPECTED,
         E_UNEXPECTED, true, 0, 0, false},
        {"transform refused", true, nullptr, "ObjectBroker.GetInterface(TransformService",
         E_NOINTERFACE, E_NOINTERFACE, true, 0, 0, false},
        {"anchor-file service refused", true, nullptr,
         "ObjectBroker.GetInterface(AnchorFileService", E_NOINTERFACE, E_NOINTERFACE, true, 1, 0,
         false},
        {"no view settings", true, "IViewSettings", nullptr, S_OK, E_NOINTERFACE, true, 1, 1,
         false},
        {"settings advise refused", true, nullptr, "View3D.Advise(", E_FAIL, S_OK, true, 1, 1,
         false},
        {"units flag fails", true, nullptr, "View3D.GetUnitsEnabled(", E_FAIL, S_OK, true, 1, 1,
         true},
    };
    bool running = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.optionalRunning && !running) {
            RunOptionalServices();
            running = true;
        } else if (!c.optionalRunning && running) {
            host_.Broker().StopRunning(hostapi::CLSID_TransformService);
            host_.Broker().StopRunning(hostapi::CLSID_AnchorFileService);
            running = false;
        }
        viewServices_.missing.clear();
        if (c.missing != nullptr) {
            viewServices_.missing.insert(c.missing);
        }
        MakeBoundManager(view_);
        // "Part." names this manager's part object.
        const std::string part = parts_->Made().back()->Name();
        if (c.failingCall != nullptr) {
            std::string call = c.failingCall;
            if (call.rfind("Part.", 0) == 0) {
                call = part + call.substr(4);
            }
            host_.Faults().Fail(call, c.failure);
        }
        host_.Log().Clear();
        EXPECT_EQ(manager_->NotifyObjCreate(), c.expected);

        EXPECT_EQ(host_.Log().Contains(part + ".BindObjectBroker(ptr)"), c.partBound);
        EXPECT_EQ(transform_.References(), c.transformHeld);
        EXPECT_EQ(anchorFile_.References(), c.anchorFileHeld);
        EXPECT_EQ(viewServices_.SettingsSinkAdvised(), c.settingsAdvised);

        EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
        EXPECT_FALSE(viewServices_.SettingsSinkAdvised());
        ReleaseManager();
        EXPECT_EQ(viewServices_.References(), 0u);
        EXPECT_EQ(transform_.References(), 0u);
        EXPECT_EQ(anchorFile_.References(), 0u);
        EXPECT_THAT(host_.Faults().Unfired(), IsEmpty());
    }
}

// The host attaching a view twice binds it again but advises each sink once, so that the one
// withdrawal at the close leaves none.
TEST_F(ViewBindingTest, SecondBindingAdvisesNothingTwice) {
    MakeBoundManager(view_);
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);
    EXPECT_THAT(host_.Log().LinesOf("View3D.Advise("), ::testing::SizeIs(1));
    EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
    EXPECT_FALSE(viewServices_.SettingsSinkAdvised());
}

// A manager released while its view is still bound (the module manager dropped it without a
// close) withdraws nothing it did not advise and leaves nothing held.
TEST_F(ViewBindingTest, FinalReleaseWithoutCloseLeavesNothingHeld) {
    RunOptionalServices();
    MakeBoundManager(view_);
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);
    EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
    ReleaseManager();
    EXPECT_EQ(viewServices_.References(), 0u);
    EXPECT_EQ(viewServices_.selection.References(), 0u);
    EXPECT_EQ(viewServices_.visibility.References(), 0u);
    EXPECT_EQ(moduleManager_->References(), 0u);
}

TEST_F(ViewBindingTest, RedrawAsksTheBoundView) {
    MakeBoundManager(view_);
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);
    host_.Log().Clear();
    host_.Faults().Fail("View3D.Draw(", E_FAIL);
    EXPECT_EQ(manager_->Redraw(), S_OK);
    EXPECT_EQ(manager_->Redraw(), S_OK);
    EXPECT_THAT(host_.Log().LinesOf("View3D."),
                ElementsAre("View3D.Draw() -> E_FAIL", "View3D.Draw()"));
}

TEST_F(ViewBindingTest, NodeKeysComeFromTheModelTree) {
    MakeBoundManager(view_);
    const BYTE path[] = {7, 1, 2};
    EXPECT_EQ(object_->NodeKeyFromPath(path, sizeof path), 0u);  // no model tree yet
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);
    EXPECT_EQ(object_->NodeKeyFromPath(path, sizeof path), 107u);
    EXPECT_EQ(object_->NodeKeyFromPath(path, 0), 0u);
    EXPECT_EQ(object_->NodeKeyFromPath(nullptr, 3), 0u);
    host_.Faults().Fail("View3D.GetKey(", E_FAIL);
    EXPECT_EQ(object_->NodeKeyFromPath(path, sizeof path), 0u);
}

}  // namespace
}  // namespace markup_testing

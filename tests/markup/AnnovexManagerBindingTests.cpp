// The markup manager's binding to its view when the host has created it: the view's services
// in their order, handed to the part object; each optional service missing or failing; and the
// withdrawal when the view closes and at the final release, which leave no sink advised and no
// reference held.
#include "host/ViewServices.h"
#include "hostapi/host/HostClassIds.h"
#include "tests/markup/support/MarkupManagerFixture.h"

namespace markup_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ViewBindingTest : public MarkupManagerTest {
protected:
    void SetUp() override {
        MarkupManagerTest::SetUp();
        view_ = host_.OpenView();
    }
    host::ViewServices& Services() { return host_.ViewOf(view_); }
    // The references the manager holds of the optional services and the view's objects.
    ULONG Held() {
        return host_.Transform().References() + host_.AnchorFiles().References() +
               Services().view.References() + Services().selection.References() +
               Services().visibility.References() + Services().settings.References() +
               Services().document.References();
    }
};

TEST_F(ViewBindingTest, BindsTheViewServicesAndHandsThemToThePartObject) {
    MakeBoundManager(view_);
    const ULONG transformBefore = host_.Transform().References();
    const ULONG anchorBefore = host_.AnchorFiles().References();
    host_.Log().Clear();
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);

    EXPECT_THAT(host_.Log().LinesOf("View1"),
                ElementsAre("View1.GetSelectionManager()", "View1.GetVisibilityManager()",
                            "View1.Document.GetDocumentHandle()",
                            // The preference exchange reads the view's length-unit setting.
                            "View1.Settings.GetUnitsEnabled()", "View1.Settings.Advise(ptr)",
                            "View1.Settings.GetUnitsEnabled()"));
    const std::string document = std::to_string(Services().document.DocumentHandle());
    EXPECT_THAT(host_.Log().LinesOf("Part1."),
                ElementsAre("Part1.BindManage3DObjects(ptr)", "Part1.BindFrameBroker(ptr)",
                            "Part1.BindDocHandle(" + document + ")", "Part1.BindViewHandle(View1)",
                            "Part1.BindObjectBroker(ptr)"));
    EXPECT_EQ(host_.Transform().References(), transformBefore + 1);
    EXPECT_EQ(host_.AnchorFiles().References(), anchorBefore + 1);
    EXPECT_EQ(Services().selection.References(), 1u);
    EXPECT_EQ(Services().settings.SinkCount(), 1u);
    // The frame broker and the document view were only borrowed.
    EXPECT_EQ(host_.Frame().References(), 0u);
    EXPECT_EQ(Services().document.References(), 0u);

    // The view closes: the sink is withdrawn from the object it was advised with; the
    // bindings stay until the manager goes, and then every reference is let go.
    EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
    EXPECT_EQ(Services().settings.SinkCount(), 0u);
    EXPECT_EQ(host_.Transform().References(), transformBefore + 1);
    ReleaseManager();
    EXPECT_EQ(host_.Transform().References(), transformBefore);
    EXPECT_EQ(Held(), transformBefore + anchorBefore);
}

// Each step that fails ends the binding with its result and keeps what was bound before; the
// results of the sink advise and of the units flag do not matter.
TEST_F(ViewBindingTest, EachServiceMissingOrFailing) {
    struct Case {
        const char* name;
        const IID* missing;       // an interface the view does not answer
        const char* failingCall;  // a call prefix that fails with `failure`
        HRESULT failure;
        HRESULT expected;
        bool partBound;  // the part object got every binding
        bool transformHeld;
        bool anchorFileHeld;
        bool settingsAdvised;
    };
    const Case cases[] = {
        {"everything", nullptr, nullptr, S_OK, S_OK, true, true, true, true},
        {"no 3D view", &IID_IView3DObjects, nullptr, S_OK, E_NOINTERFACE, false, false, false,
         false},
        {"no model tree", &IID_IManage3DObjects, nullptr, S_OK, E_NOINTERFACE, false, false, false,
         false},
        {"selection manager fails", nullptr, "View1.GetSelectionManager(", E_FAIL, E_FAIL, false,
         false, false, false},
        {"visibility manager fails", nullptr, "View1.GetVisibilityManager(", E_UNEXPECTED,
         E_UNEXPECTED, false, false, false, false},
        {"annotation search fails", nullptr,
         "ObjectBroker.EnumRunningObjectsByClass(CLSID_AnnotationService", E_FAIL, E_FAIL, false,
         false, false, false},
        {"frame broker fails", nullptr, "ModuleManager.GetQDFrameBroker(", E_FAIL, E_FAIL, false,
         false, false, false},
        {"no document view", &IID_IQDDocumentView, nullptr, S_OK, E_NOINTERFACE, false, false,
         false, false},
        {"document handle fails", nullptr, "View1.Document.GetDocumentHandle(", E_FAIL, E_FAIL,
         false, false, false, false},
        {"part binding fails", nullptr, "Part.BindFrameBroker(", E_FAIL, E_FAIL, false, false,
         false, false},
        {"transform search fails", nullptr,
         "ObjectBroker.EnumRunningObjectsByClass(CLSID_TransformService", E_UNEXPECTED,
         E_UNEXPECTED, true, false, false, false},
        {"transform refused", nullptr, "ObjectBroker.GetInterface(TransformService", E_NOINTERFACE,
         E_NOINTERFACE, true, false, false, false},
        {"anchor-file service refused", nullptr, "ObjectBroker.GetInterface(AnchorFileService",
         E_NOINTERFACE, E_NOINTERFACE, true, true, false, false},
        {"no view settings", &IID_IViewSettings, nullptr, S_OK, E_NOINTERFACE, true, true, true,
         false},
        {"settings advise refused", nullptr, "View1.Settings.Advise(", E_FAIL, S_OK, true, true,
         true, false},
        {"units flag fails", nullptr, "View1.Settings.GetUnitsEnabled(", E_FAIL, S_OK, true, true,
         true, true},
    };
    const ULONG transformBefore = host_.Transform().References();
    const ULONG anchorBefore = host_.AnchorFiles().References();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.missing == &IID_IQDDocumentView) {
            Services().document.Withhold(*c.missing);
        } else if (c.missing == &IID_IViewSettings) {
            Services().settings.Withhold(*c.missing);
        } else if (c.missing != nullptr) {
            Services().view.Withhold(*c.missing);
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
        EXPECT_EQ(host_.Transform().References(), transformBefore + (c.transformHeld ? 1 : 0));
        EXPECT_EQ(host_.AnchorFiles().References(), anchorBefore + (c.anchorFileHeld ? 1 : 0));
        EXPECT_EQ(Services().settings.SinkCount(), c.settingsAdvised ? 1u : 0u);

        EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
        EXPECT_EQ(Services().settings.SinkCount(), 0u);
        ReleaseManager();
        EXPECT_EQ(Held(), transformBefore + anchorBefore);
        EXPECT_THAT(host_.Faults().Unfired(), IsEmpty());
        if (c.missing != nullptr) {
            Services().document.Offer(*c.missing);
            Services().settings.Offer(*c.missing);
            Services().view.Offer(*c.missing);
        }
    }
}

// A host that runs neither optional service, nor an annotation service: the binding succeeds
// and leaves them unbound.
TEST_F(ViewBindingTest, OptionalServicesThatDoNotRunAreNoError) {
    host_.StopService(hostapi::CLSID_TransformService);
    host_.StopService(hostapi::CLSID_AnchorFileService);
    host_.StopService(hostapi::CLSID_AnnotationService);
    MakeBoundManager(view_);
    host_.Log().Clear();
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);
    EXPECT_THAT(host_.Log().LinesOf("ObjectBroker.GetInterface(TransformService"), IsEmpty());
    EXPECT_THAT(host_.Log().LinesOf("ObjectBroker.GetInterface(AnchorFileService"), IsEmpty());
    EXPECT_EQ(host_.Annotation().References(), 0u);
    EXPECT_EQ(Services().settings.SinkCount(), 1u);
    EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
}

// The host attaching a view twice binds it again but advises each sink once, so that the one
// withdrawal at the close leaves none.
TEST_F(ViewBindingTest, SecondBindingAdvisesNothingTwice) {
    MakeBoundManager(view_);
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);
    EXPECT_EQ(Services().settings.SinkCount(), 1u);
    EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
    EXPECT_EQ(Services().settings.SinkCount(), 0u);
}

TEST_F(ViewBindingTest, RedrawAsksTheBoundView) {
    MakeBoundManager(view_);
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);
    host_.Log().Clear();
    host_.Faults().Fail("View1.Draw(", E_FAIL);
    EXPECT_EQ(manager_->Redraw(), S_OK);
    EXPECT_EQ(manager_->Redraw(), S_OK);
    EXPECT_THAT(host_.Log().LinesOf("View1.Draw"),
                ElementsAre("View1.Draw() -> E_FAIL", "View1.Draw()"));
    EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
}

TEST_F(ViewBindingTest, NodeKeysComeFromTheModelTree) {
    MakeBoundManager(view_);
    const ULONG key = host_.Model().Root();
    const std::string path = host_.Model().PathOf(key);
    const auto* bytes = reinterpret_cast<const BYTE*>(path.data());
    const ULONG size = static_cast<ULONG>(path.size());
    EXPECT_EQ(object_->NodeKeyFromPath(bytes, size), 0u);  // no model tree yet
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);
    EXPECT_EQ(object_->NodeKeyFromPath(bytes, size), key);
    EXPECT_EQ(object_->NodeKeyFromPath(bytes, 0), 0u);
    EXPECT_EQ(object_->NodeKeyFromPath(nullptr, size), 0u);
    const BYTE unknown[] = {'n', 'o', 'n', 'e'};
    EXPECT_EQ(object_->NodeKeyFromPath(unknown, sizeof unknown), 0u);
    EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
}

}  // namespace
}  // namespace markup_testing

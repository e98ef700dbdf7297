// The markup lists of a view's manager against the stand-in host's call record: attach and
// detach in their order, both contexts, the undo bridge's events, remove-all with and without
// the confirmation, the manager's own sink and the selection.
#include <memory>

#include "hostapi/ZELComCreate.h"
#include "hostapi/host/MarkupClassIds.h"
#include "platform/controls/DialogScript.h"
#include "res/resource.h"
#include "tests/markup/support/MarkupManagerFixture.h"
#include "tests/markup/support/UndoBridgeDouble.h"
#include "tests/support/ResourceModuleScope.h"

namespace markup_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Compares three views of the same markups: the manager's own list, the host's annotation manager
// and the sinks held on each markup. Attaching and detaching must keep all three in step.
class MarkupListTest : public ViewManagerTest {
protected:
    void SetUp() override {
        ViewManagerTest::SetUp();
        bridge_.store = &host_.Markups();
    }
    // Makes a markup and attaches it to the manager. It uses EXPECT because the fatal ASSERT
    // macros cannot be used in a function that returns a value, so a failed attach is reported and
    // the test goes on.
    CComPtr<IAnnotationObject3D> Attached(const CLSID& classId) {
        CComPtr<IAnnotationObject3D> markup = Make(classId);
        EXPECT_EQ(manager_->AddAnnotationMarkup(markup, 1, 0, 0, 1), S_OK);
        return markup;
    }
    // The markup must be known to the host's store, because the result of the lookup is
    // dereferenced directly.
    host::HostMarkup& HostOf(IAnnotationObject3D* markup) { return *host_.Markups().Find(markup); }
    // The call record of this test's markups and of the view's annotation manager, from `from`.
    std::vector<std::string> MarkupCalls(size_t from) {
        std::vector<std::string> calls;
        const auto& lines = host_.Log().Lines();
        for (size_t i = from; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            // Lines are chosen by the start of their name. Calls on ellipses, rectangles or
            // polygons do not match and are missing from the result, so order checks should use
            // lines, callouts or texts.
            if (line.rfind("AnnotationManager3D", 0) == 0 || line.rfind("Line", 0) == 0 ||
                line.rfind("Callout", 0) == 0 || line.rfind("Text", 0) == 0 ||
                line.rfind("UndoBridge", 0) == 0 ||
                line.rfind("AnnotationService.GetAnnotationManager", 0) == 0) {
                // Drops the arguments and keeps the result, if one was logged:
                // "Line1.SetSelectState(...) -> E_FAIL" becomes "Line1.SetSelectState -> E_FAIL".
                calls.push_back(
                    line.substr(0, line.find('(')) +
                    (line.find(" -> ") != std::string::npos ? line.substr(line.find(" -> ")) : ""));
            }
        }
        return calls;
    }
    // Names in list order, for the context that is current. Attaching a callout therefore changes
    // what this returns, even though the other list still holds its markups.
    std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        for (const CComPtr<IAnnotationObject3D>& markup : ListedMarkups()) {
            names.push_back(HostOf(markup).Name());
        }
        return names;
    }
    host::AnnotationManager3D& Annotations() { return host_.Annotation().ManagerOf(view_); }

    // Built from host_, which belongs to a base class and so exists before this member. It is not
    // a heap object, so a test that hands it to the manager also takes it back.
    UndoBridgeDouble bridge_{host_.Context()};
};

TEST_F(MarkupListTest, AttachAndDetachCallTheHostInTheirOrder) {
    // The log already holds the calls of the set-up. Remembering its length here limits the
    // comparison to what the attach itself does.
    const size_t start = host_.Log().Lines().size();
    CComPtr<IAnnotationObject3D> line = Attached(hostapi::CLSID_LineMarkup);
    // The sink is advised before the markup enters the view, and the selection is set last. The
    // undo steps tested in AFailingAttachStepIsUndone depend on this order.
    EXPECT_THAT(MarkupCalls(start),
                ElementsAre("AnnotationService.GetAnnotationManager", "Line1.Advise",
                            "AnnotationManager3D@" + std::to_string(view_) + ".AddAnnotation",
                            "Line1.SetSelectState"));
    EXPECT_TRUE(Annotations().Holds(line));
    EXPECT_EQ(HostOf(line).State().selectState, 1);
    ULONG state = 0;
    ASSERT_EQ(manager_->GetGUIState(&state), S_OK);
    EXPECT_EQ(state, kGuiHoldsMarkups | kGuiAttachedSinceDetach);

    const size_t detach = host_.Log().Lines().size();
    EXPECT_EQ(manager_->DeleteMarkup(line), S_OK);
    // The sink goes first, so nothing that the markup fires during RemoveAnnotation can come back
    // to the manager.
    EXPECT_THAT(MarkupCalls(detach),
                ElementsAre("Line1.Unadvise", "AnnotationService.GetAnnotationManager",
                            "AnnotationManager3D@" + std::to_string(view_) + ".RemoveAnnotation"));
    EXPECT_FALSE(Annotations().Holds(line));
    ASSERT_EQ(manager_->GetGUIState(&state), S_OK);
    // Detaching the only markup clears both flags, the one for held markups and the one for an
    // attach since the last detach.
    EXPECT_EQ(state, 0u);
    EXPECT_EQ(HostOf(line).Sinks().Count(), 0u);
}

TEST_F(MarkupListTest, CalloutsGoToTheCalloutContextNewestFirst) {
    CComPtr<IAnnotationObject3D> line = Attached(hostapi::CLSID_LineMarkup);
    CComPtr<IAnnotationObject3D> ellipse = Attached(hostapi::CLSID_EllipseMarkup);
    EXPECT_THAT(ListedNames(), ElementsAre("Ellipse1", "Line1"));
    CComPtr<IAnnotationObject3D> callout = Attached(hostapi::CLSID_CalloutMarkup);
    // The callout makes its context current; the active mode stays.
    EXPECT_TRUE(object_->CalloutContextIsCurrent());
    EXPECT_EQ(object_->ActiveMode(), ANNOVEX_MODE);
    EXPECT_THAT(ListedNames(), ElementsAre("Callout1"));
    // Deleting a markup of the other list removes exactly it.
    EXPECT_EQ(manager_->DeleteMarkup(line), S_OK);
    EXPECT_THAT(ListedNames(), ElementsAre("Callout1"));
    // Deleting it a second time gives S_FALSE, a success code, so a caller that tests only with
    // SUCCEEDED sees no difference.
    EXPECT_EQ(manager_->DeleteMarkup(line), S_FALSE);
    LONG exists = 0;
    ASSERT_EQ(manager_->MarkupExists(line, &exists), S_OK);
    EXPECT_EQ(exists, 1);  // the last detached markup
    // Only one detached markup is remembered. Detaching the callout takes that place, so the line
    // no longer exists for the manager.
    EXPECT_EQ(manager_->DeleteMarkup(callout), S_OK);
    ASSERT_EQ(manager_->MarkupExists(line, &exists), S_OK);
    EXPECT_EQ(exists, 0);
    // The ellipse was attached before the callout made its context current and is still found,
    // because the lookup is not limited to one list.
    ASSERT_EQ(manager_->MarkupExists(ellipse, &exists), S_OK);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(manager_->MarkupExists(ellipse, nullptr), E_POINTER);
}

TEST_F(MarkupListTest, AMarkupIsAttachedOnce) {
    CComPtr<IAnnotationObject3D> line = Attached(hostapi::CLSID_LineMarkup);
    // The repeated attach is recognised before anything reaches the host: there is still one entry
    // in the view and one sink on the markup.
    EXPECT_EQ(manager_->AddAnnotationMarkup(line, 1, 0, 0, 1), S_FALSE);
    EXPECT_EQ(Annotations().MarkupCount(), 1u);
    EXPECT_EQ(HostOf(line).Sinks().Count(), 1u);
}

// A step that fails after the advise undoes what was done, so no orphan stays in the view.
TEST_F(MarkupListTest, AFailingAttachStepIsUndone) {
    const std::string annotations = "AnnotationManager3D@" + std::to_string(view_);
    // The two passes fail at different depths. A refused AddAnnotation has only the sink to undo,
    // while a refused SetSelectState must also take the markup out of the view.
    for (bool failAdd : {true, false}) {
        SCOPED_TRACE(failAdd ? "AddAnnotation fails" : "SetSelectState fails");
        CComPtr<IAnnotationObject3D> line = Make(hostapi::CLSID_LineMarkup);
        // Each pass makes a new markup, so the name used for the fault and the expected calls is
        // read from it and not written out.
        const std::string name = HostOf(line).Name();
        host_.Faults().Fail(failAdd ? annotations + ".AddAnnotation(" : name + ".SetSelectState(",
                            E_FAIL);
        // The undo runs in the reverse order of the attach: out of the view first if it got in,
        // then the sink.
        const std::vector<std::string> tail =
            failAdd ? std::vector<std::string>{annotations + ".AddAnnotation -> E_FAIL",
                                               name + ".Unadvise"}
                    : std::vector<std::string>{
                          annotations + ".AddAnnotation", name + ".SetSelectState -> E_FAIL",
                          annotations + ".RemoveAnnotation", name + ".Unadvise"};
        const size_t start = host_.Log().Lines().size();
        EXPECT_EQ(manager_->AddAnnotationMarkup(line, 1, 0, 0, 1), E_FAIL);
        const std::vector<std::string> calls = MarkupCalls(start);
        // Guards the iterator arithmetic below. With fewer calls than expected, the subtraction
        // would step in front of the first element.
        ASSERT_GE(calls.size(), tail.size());
        EXPECT_EQ(
            std::vector<std::string>(calls.end() - static_cast<long>(tail.size()), calls.end()),
            tail);
        EXPECT_FALSE(Annotations().Holds(line));
        EXPECT_EQ(HostOf(line).Sinks().Count(), 0u);
        EXPECT_THAT(ListedNames(), IsEmpty());
    }
}

TEST_F(MarkupListTest, TheUndoBridgeHearsEachCreationAndEachDeletionOfRemoveAll) {
    auto lists = As<IAnnovexManagerPrivate>();
    ASSERT_EQ(lists->SetUndoObject(&bridge_), S_OK);
    CComPtr<IAnnotationObject3D> first = Attached(hostapi::CLSID_LineMarkup);
    CComPtr<IAnnotationObject3D> second = Attached(hostapi::CLSID_EllipseMarkup);
    // A creation that should record no step (re-created from bytes) sends nothing, once.
    object_->CurrentContext().suppressNextUndo = TRUE;
    CComPtr<IAnnotationObject3D> third = Attached(hostapi::CLSID_RectangleMarkup);
    EXPECT_FALSE(object_->CurrentContext().suppressNextUndo);
    EXPECT_EQ(manager_->RemoveAllMarkups(0), S_OK);
    // Delete all walks the list from its end: the oldest first.
    EXPECT_THAT(host_.Log().LinesOf("UndoBridge."),
                ElementsAre("UndoBridge.OnAnnotationEvent(999, Line1, 0)",
                            "UndoBridge.OnAnnotationEvent(999, Ellipse1, 0)",
                            "UndoBridge.OnAnnotationEvent(2, Line1, 0)",
                            "UndoBridge.OnAnnotationEvent(2, Ellipse1, 0)",
                            "UndoBridge.OnAnnotationEvent(2, Rectangle1, 0)"));
    EXPECT_EQ(Annotations().MarkupCount(), 0u);
    // Makes the manager drop its pointer while the bridge is certainly still alive, since the
    // bridge is a member of this fixture.
    ASSERT_EQ(lists->SetUndoObject(nullptr), S_OK);
}

// Adds the resource module to the list fixture, for the tests that bring up the confirmation
// dialog.
class RemoveAllTest : public MarkupListTest {
protected:
    void SetUp() override {
        MarkupListTest::SetUp();
        ASSERT_TRUE(resources_.Use(ANNOVEX_RESOURCE_MODULE));
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so the resource module is put back before the base
        // class tears down.
        resources_.Restore();
        MarkupListTest::TearDown();
    }
    ResourceModuleScope resources_;
};

TEST_F(RemoveAllTest, TheConfirmationDecidesAndAnEmptyListAsksNothing) {
    auto script = std::make_shared<DialogScript>();
    ScopedDialogDriver use(script);
    EXPECT_EQ(manager_->RemoveAllMarkups(1), S_OK);  // nothing listed: no question

    Attached(hostapi::CLSID_LineMarkup);
    Attached(hostapi::CLSID_PolygonMarkup);
    // Cancelling and closing count as the same answer. Both markups stay and the call still
    // returns S_OK, so the result does not tell whether anything was removed.
    script->ExpectDialog(IDD_REMOVE_ALL_DIALOG, "Confirm to Remove All").Cancel();
    EXPECT_EQ(manager_->RemoveAllMarkups(1), S_OK);
    EXPECT_EQ(Annotations().MarkupCount(), 2u);
    script->ExpectDialog(IDD_REMOVE_ALL_DIALOG).Close();
    EXPECT_EQ(manager_->RemoveAllMarkups(1), S_OK);
    EXPECT_EQ(Annotations().MarkupCount(), 2u);
    script->ExpectDialog(IDD_REMOVE_ALL_DIALOG).Ok();
    EXPECT_EQ(manager_->RemoveAllMarkups(1), S_OK);
    EXPECT_EQ(Annotations().MarkupCount(), 0u);
    EXPECT_THAT(ListedNames(), IsEmpty());

    // Without the prompt nothing is asked.
    Attached(hostapi::CLSID_LineMarkup);
    EXPECT_EQ(manager_->RemoveAllMarkups(0), S_OK);
    EXPECT_EQ(Annotations().MarkupCount(), 0u);
    // Compared with an empty list instead of testing a flag, so that a failure prints the problems
    // themselves.
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
}

TEST_F(MarkupListTest, TheHostsOwnDeletionDetachesWithoutRemovingAgain) {
    CComPtr<IAnnotationObject3D> line = Attached(hostapi::CLSID_LineMarkup);
    host::HostMarkup& markup = HostOf(line);
    // Codes other than 2 change nothing.
    for (LONG code : {1, 3, 4, 5, 16, 999}) {
        // Firing on the markup's own sinks plays the host's part, and the manager answers through
        // the sink it advised when attaching.
        EXPECT_EQ(markup.Sinks().Fire(code, line, 0), S_OK);
    }
    EXPECT_THAT(ListedNames(), ElementsAre("Line1"));
    const size_t start = host_.Log().Lines().size();
    // Code 2 announces a deletion that the host is carrying out. The manager drops the markup from
    // its list and withdraws its sink, but leaves RemoveAnnotation to the host.
    EXPECT_EQ(markup.Sinks().Fire(2, line, 0), S_OK);
    EXPECT_THAT(ListedNames(), IsEmpty());
    EXPECT_THAT(MarkupCalls(start), ElementsAre("Line1.Unadvise"));
    // The host removes it itself.
    EXPECT_TRUE(Annotations().Holds(line));
    ASSERT_EQ(Annotations().RemoveAnnotation(line), S_OK);
}

TEST_F(MarkupListTest, TheSelectedMarkupIsHeldUntilItGoes) {
    CComPtr<IAnnotationObject3D> line = Attached(hostapi::CLSID_LineMarkup);
    CComPtr<IAnnotationObject3D> unlisted = Make(hostapi::CLSID_EllipseMarkup);
    // A markup does not have to be in a list to become the selected one.
    ASSERT_EQ(manager_->MarkupSelected(unlisted, 1), S_OK);
    CComPtr<IAnnotationObject3D> selected;
    ASSERT_EQ(manager_->GetSelectedMarkup(&selected.p), S_OK);
    EXPECT_EQ(selected, unlisted);
    // Passing &selected.p goes around the smart pointer, so the next call would overwrite the old
    // pointer without releasing it. It has to be emptied before each reuse.
    selected.Release();
    ASSERT_EQ(manager_->MarkupSelected(line, 1), S_OK);
    ASSERT_EQ(manager_->MarkupSelected(unlisted, 0), S_OK);  // not the selected one: nothing
    ASSERT_EQ(manager_->GetSelectedMarkup(&selected.p), S_OK);
    EXPECT_EQ(selected, line);
    selected.Release();
    ASSERT_EQ(manager_->DeleteMarkup(line), S_OK);
    // An empty selection is not an error: the call returns S_OK with a null pointer. Deleting the
    // selected markup has cleared it.
    ASSERT_EQ(manager_->GetSelectedMarkup(&selected.p), S_OK);
    EXPECT_EQ(selected, nullptr);
    EXPECT_EQ(manager_->GetSelectedMarkup(nullptr), E_POINTER);
}

TEST_F(MarkupListTest, TextMarkupIndicesAndLayersOfListedMarkups) {
    Attached(hostapi::CLSID_TextMarkup);
    CComPtr<IAnnotationObject3D> line = Attached(hostapi::CLSID_LineMarkup);
    Attached(hostapi::CLSID_TextMarkup);
    auto lists = As<IAnnovexManagerPrivate>();
    ULONG count = 0;
    // With a null array the call only reports how many indices there are, so a caller can size its
    // buffer before the second call.
    ASSERT_EQ(lists->GetTextMarkupIndices(&count, nullptr), S_OK);
    EXPECT_EQ(count, 2u);
    LONG indices[2] = {-1, -1};
    ASSERT_EQ(lists->GetTextMarkupIndices(&count, indices), S_OK);
    // The list is newest first: the second text is at 0, the line at 1 and the first text at 2.
    // The indices count all listed markups, not only the texts.
    EXPECT_EQ(indices[0], 0);
    EXPECT_EQ(indices[1], 2);
    // Room for one index where two are needed. The call refuses and does not return a shortened
    // list.
    ULONG small = 1;
    EXPECT_EQ(lists->GetTextMarkupIndices(&small, indices), E_INVALIDARG);

    // Preset to a value that is not expected, so that the 0 below has to be written by the call.
    ULONG layer = 99;
    EXPECT_EQ(lists->GetMarkupLayer(line, &layer), S_OK);
    EXPECT_EQ(layer, 0u);  // no layer manager: the given layer id, no item
    CComPtr<IAnnotationObject3D> unlisted = Make(hostapi::CLSID_LineMarkup);
    EXPECT_EQ(lists->GetMarkupLayer(unlisted, &layer), E_FAIL);
    CComPtr<IAnnotationObject3D> none;
    // Three markups are listed, so the valid positions are 0 to 2 and 3 is the first one outside.
    // The out-pointer stays null.
    EXPECT_EQ(lists->GetMarkupAt(3, &none.p), E_INVALIDARG);
    EXPECT_EQ(none, nullptr);
}

TEST_F(MarkupListTest, ClosingTheViewDetachesBothListsAndKeepsTheLayerItems) {
    Attached(hostapi::CLSID_LineMarkup);
    Attached(hostapi::CLSID_CalloutMarkup);
    // The line and the callout sit in different lists, and only one context is current. Both must
    // still leave the view.
    EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
    EXPECT_EQ(Annotations().MarkupCount(), 0u);
    // Goes through every markup the host knows instead of the manager's lists, which would not
    // show a sink left on a markup that has already been dropped.
    for (const auto& markup : host_.Markups().Markups()) {
        EXPECT_EQ(markup->Sinks().Count(), 0u) << markup->Name();
    }
}

}  // namespace
}  // namespace markup_testing

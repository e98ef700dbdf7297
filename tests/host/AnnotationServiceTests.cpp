// The stand-in annotation service: its event source and the view-support events 18 and 36,
// each view's annotation manager holding its markups, and the view's group event source.
#include "host/AnnotationService.h"

#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;

// Adds nothing to its base; the tests need an object with an identity to report and a reference
// count to read.
class MarkupDouble : public HostObject<IAnnotationObject3D> {
public:
    explicit MarkupDouble(HostContext& context) : HostObject(context, "MarkupDouble") {}
};

class AnnotationServiceTests : public HostTest {
protected:
    AnnotationService& annotation() { return host_.Annotation(); }
    // Built on the fixture's own host context, so it belongs to the same host as the views under
    // test.
    MarkupDouble markup_{host_.Context()};
};

// Compares the object that came with the event against the one the service hands out for the view.
TEST_F(AnnotationServiceTests, ViewSupportEventsCarryTheViewsAnnotationManager) {
    const ULONG view = host_.OpenView();
    IAnnotationEventSource* source = nullptr;
    ASSERT_EQ(
        annotation().QueryInterface(IID_IAnnotationEventSource, reinterpret_cast<void**>(&source)),
        S_OK);
    // Advising comes before the reports, since the sink can record only what is fired while it is
    // advised.
    ASSERT_EQ(source->Advise(&module_), S_OK);

    ASSERT_EQ(annotation().ReportViewSupportCreated(view), S_OK);
    IAnnotationManager3D* carried = nullptr;
    // The event carries a plain object, so the manager interface has to be asked for; this adds a
    // reference that the test releases below.
    ASSERT_EQ(module_.lastAnnotationObject->QueryInterface(IID_IAnnotationManager3D,
                                                           reinterpret_cast<void**>(&carried)),
              S_OK);
    IAnnotationManager3D* viewManager = nullptr;
    ASSERT_EQ(annotation().GetAnnotationManager(view, &viewManager), S_OK);
    // Both pointers have the same interface type, so equality means the event carried the view's
    // own manager and not another object for it.
    EXPECT_EQ(carried, viewManager);
    ASSERT_EQ(annotation().ReportViewSupportDestroyed(view), S_OK);
    // Creation is reported as event 18 and destruction as event 36, one call each and in that
    // order.
    EXPECT_THAT(module_.calls, ElementsAre("OnAnnotationEvent(0, 18, ptr, 0)",
                                           "OnAnnotationEvent(0, 36, ptr, 0)"));

    ASSERT_EQ(source->Unadvise(&module_), S_OK);
    // The single advise was used up by the line before, so a second withdrawal has nothing to
    // match and is refused.
    EXPECT_EQ(source->Unadvise(&module_), E_INVALIDARG);
    // One release for each pointer obtained above: carried and source from QueryInterface,
    // viewManager from GetAnnotationManager.
    carried->Release();
    viewManager->Release();
    source->Release();
}

// ReportChange takes the edit as a callable and runs it between two events, so a sink can see the
// state on both sides of it.
TEST_F(AnnotationServiceTests, TheViewersOwnEditIsReportedAroundTheEdit) {
    const ULONG view = host_.OpenView();
    AnnotationGroup& group = annotation().ManagerOf(view).Group();
    ASSERT_EQ(group.Advise(&module_), S_OK);
    // The callable writes into the same list as the sink, which is what lets one list prove the
    // order: event 4, the edit, event 16.
    ASSERT_EQ(group.ReportChange(markup_.Identity(), [&] { module_.calls.push_back("the edit"); }),
              S_OK);
    EXPECT_THAT(module_.calls, ElementsAre("OnAnnotationEvent(0, 4, ptr, 0)", "the edit",
                                           "OnAnnotationEvent(0, 16, ptr, 0)"));
    ASSERT_EQ(group.Unadvise(&module_), S_OK);
}

// Advises are counted and not merged: the same sink advised twice holds two entries, and each
// Unadvise takes away one.
TEST_F(AnnotationServiceTests, AdviseTwiceIsHeardTwiceUntilBothAreWithdrawn) {
    ASSERT_EQ(annotation().Advise(&module_), S_OK);
    ASSERT_EQ(annotation().Advise(&module_), S_OK);
    // One Fire makes two calls, one for each entry of the same sink.
    ASSERT_EQ(annotation().Sinks().Fire(2, nullptr, 5), S_OK);
    EXPECT_EQ(module_.calls.size(), 2u);
    ASSERT_EQ(annotation().Unadvise(&module_), S_OK);
    EXPECT_EQ(annotation().Sinks().Count(), 1u);
    ASSERT_EQ(annotation().Unadvise(&module_), S_OK);
    // With both entries gone the service has given back both references it held on the sink.
    EXPECT_EQ(module_.References(), 0u);
}

// Follows the markup's reference count through both ways of leaving a manager: explicit removal
// and closing the view.
TEST_F(AnnotationServiceTests, ViewAnnotationManagerHoldsItsMarkupsUntilRemovedOrClosed) {
    const ULONG view = host_.OpenView();
    AnnotationManager3D& manager = annotation().ManagerOf(view);
    ASSERT_EQ(manager.AddAnnotation(&markup_), S_OK);
    EXPECT_TRUE(manager.Holds(&markup_));
    // The manager holds exactly one reference for an added markup.
    EXPECT_EQ(markup_.References(), 1u);
    ASSERT_EQ(manager.RemoveAnnotation(&markup_), S_OK);
    // The markup is already out, so the second removal is refused and must not release it again;
    // the count below stays at 0.
    EXPECT_EQ(manager.RemoveAnnotation(&markup_), E_INVALIDARG);
    EXPECT_EQ(markup_.References(), 0u);

    // Added afresh, so that the close has a markup to drop without any RemoveAnnotation call.
    ASSERT_EQ(manager.AddAnnotation(&markup_), S_OK);
    host_.CloseView(view);
    EXPECT_EQ(markup_.References(), 0u) << "a closed view drops its markups";
    // The manager can still be asked after its view is closed, and it answers with an empty list.
    EXPECT_EQ(manager.MarkupCount(), 0u);
}

// Reaches the group through the interfaces alone, from view to manager to group to event source,
// and then checks the result on the host's side.
TEST_F(AnnotationServiceTests, ViewGroupIsAnEventSourceOfItsOwn) {
    const ULONG view = host_.OpenView();
    IAnnotationManager3D* manager = nullptr;
    ASSERT_EQ(annotation().GetAnnotationManager(view, &manager), S_OK);
    IAnnotationGroup3D* group = nullptr;
    ASSERT_EQ(manager->GetAnnotationGroup3D(&group), S_OK);
    IAnnotationEventSource* groupSource = nullptr;
    ASSERT_EQ(
        group->QueryInterface(IID_IAnnotationEventSource, reinterpret_cast<void**>(&groupSource)),
        S_OK);
    ASSERT_EQ(groupSource->Advise(&module_), S_OK);
    // The advise made through the interface shows up in the sinks of the group that ManagerOf
    // gives, so both ways lead to the same group.
    EXPECT_EQ(annotation().ManagerOf(view).Group().Sinks().Count(), 1u);
    EXPECT_EQ(annotation().Sinks().Count(), 0u) << "the service's own source is separate";
    ASSERT_EQ(groupSource->Unadvise(&module_), S_OK);
    // Released in the reverse order of getting them; each of the three calls above handed out a
    // reference.
    groupSource->Release();
    group->Release();
    manager->Release();
}

TEST_F(AnnotationServiceTests, UnknownViewGivesNoManager) {
    // A non-null start value makes the check meaningful: the pointer can be null afterwards only
    // if the failing call cleared it.
    IAnnotationManager3D* manager = reinterpret_cast<IAnnotationManager3D*>(0x1);
    EXPECT_EQ(annotation().GetAnnotationManager(0x999, &manager), E_HANDLE);
    EXPECT_EQ(manager, nullptr);
}

}  // namespace
}  // namespace host::testing

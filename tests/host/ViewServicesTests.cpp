// A stand-in view's own services: reached by GetInterface on the view handle and by query, the
// view's point mappings and redraw, its window's slots, the messages its event source passes to
// an advised sink, its units, its document, and what a test switches off or makes fail.
#include "host/ViewServices.h"

#include "hostapi/host/HostClassIds.h"
#include "platform/user/Cursor.h"
#include "platform/user/Messages.h"
#include "tests/host/support/HostTestSupport.h"
#include "tests/host/support/ViewSinkDouble.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Adds to the common host fixture a way to fetch a view's interfaces and one sink object that can
// be advised on any of its services.
class ViewServicesTests : public HostTest {
protected:
    // The interface type picks the identifier asked for. The caller owns the returned reference
    // and must release it. A failure is recorded without ending the test, so a caller that cannot
    // go on without the object has to check for null.
    template <class Interface>
    Interface* FromView(ULONG view) {
        Interface* object = nullptr;
        EXPECT_EQ(host_.Broker().GetInterface(view, IID_PPV_ARGS(&object)), S_OK);
        return object;
    }
    // A member of the derived fixture, so it is built after host_, whose context it needs, and
    // destroyed before it.
    ViewSinkDouble sinks_{host_.Context()};
};

TEST_F(ViewServicesTests, ViewServicesAnswerByHandleAndByQuery) {
    const ULONG view = host_.OpenView(320, 240);
    IView3DObjects* objects = FromView<IView3DObjects>(view);
    ASSERT_NE(objects, nullptr);
    IManage3DObjects* tree = nullptr;
    IViewWindow* window = nullptr;
    IViewEventSource* events = nullptr;
    // The queries form a chain, objects to tree to window, and objects to events, to show that one
    // service leads to the others whichever interface the caller starts from.
    ASSERT_EQ(objects->QueryInterface(IID_PPV_ARGS(&tree)), S_OK);
    ASSERT_EQ(tree->QueryInterface(IID_PPV_ARGS(&window)), S_OK);
    ASSERT_EQ(objects->QueryInterface(IID_PPV_ARGS(&events)), S_OK);
    LONG width = 0;
    LONG height = 0;
    ASSERT_EQ(window->GetDrawingAreaSize(&width, &height), S_OK);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);

    IQDDocumentView* document = FromView<IQDDocumentView>(view);
    ULONG documentHandle = 0;
    ASSERT_EQ(document->GetDocumentHandle(&documentHandle), S_OK);
    EXPECT_EQ(documentHandle, host_.DocumentHandle());
    char title[64] = {};
    ASSERT_EQ(host_.Frame().GetTitle(documentHandle, title, sizeof title), S_OK);
    EXPECT_STREQ(title, "Bench vise");
    IViewSettings* settings = FromView<IViewSettings>(view);
    ASSERT_NE(settings, nullptr);

    // Six references, three from GetInterface and three from QueryInterface, each given back once.
    // The interfaces have different types, so they are cast to the one base they share.
    for (IUnknown* held : {static_cast<IUnknown*>(objects), static_cast<IUnknown*>(tree),
                           static_cast<IUnknown*>(window), static_cast<IUnknown*>(events),
                           static_cast<IUnknown*>(document), static_cast<IUnknown*>(settings)}) {
        held->Release();
    }
    // A second view has services of its own; a closed view answers nothing.
    const ULONG second = host_.OpenView();
    // Compared while both views are open, before the first is closed below.
    EXPECT_NE(&host_.ViewOf(second).view, &host_.ViewOf(view).view);
    host_.CloseView(view);
    // The pointer was released above and still has its old value. Clearing it lets the last check
    // show that the refused call left nothing in it.
    objects = nullptr;
    EXPECT_EQ(host_.Broker().GetInterface(view, IID_PPV_ARGS(&objects)), E_HANDLE);
    EXPECT_EQ(objects, nullptr);
}

TEST_F(ViewServicesTests, PointsMapBetweenWindowNormalizedAndWorld) {
    const ULONG view = host_.OpenView(400, 200);
    IView3DObjects* objects = FromView<IView3DObjects>(view);
    struct Case {
        float screen[2];
        float normalized[2];
    };
    // The view is 400 by 200, so the point 100, 50 becomes 100/400 and 50/200, both 0.25. The far
    // corner maps to exactly 1, and each row is checked in both directions.
    const Case cases[] = {{{0, 0}, {0, 0}}, {{100, 50}, {0.25f, 0.25f}}, {{400, 200}, {1, 1}}};
    for (const Case& c : cases) {
        // -1 is not an expected result in any row, so an output that was never written is noticed.
        float normalized[2] = {-1, -1};
        float screen[2] = {-1, -1};
        ASSERT_EQ(objects->NormalizedScreenPointFromScreenPoint(c.screen, normalized), S_OK);
        ASSERT_EQ(objects->ScreenPointFromNormalizedScreenPoint(c.normalized, screen), S_OK);
        EXPECT_FLOAT_EQ(normalized[0], c.normalized[0]);
        EXPECT_FLOAT_EQ(normalized[1], c.normalized[1]);
        EXPECT_FLOAT_EQ(screen[0], c.screen[0]);
        EXPECT_FLOAT_EQ(screen[1], c.screen[1]);
    }
    // A world point lands where the picture draws it: the top of the base, seen from above, is
    // painted in the base's colour at the point the view gives for the centre of that face.
    const float baseTop[3] = {0, 30, 0};
    float normalized[2] = {};
    ASSERT_EQ(objects->NormalizedScreenPointFromWorldPoint(baseTop, normalized), S_OK);
    // The value is turned into a pixel column below, so it must lie strictly inside the picture's
    // width.
    ASSERT_GT(normalized[0], 0.0f);
    ASSERT_LT(normalized[0], 1.0f);
    const auto picture = host_.ViewOf(view).window.Picture();
    ASSERT_NE(picture, nullptr);
    // Scales back by the window size and cuts off the fraction: 0.5 across would be column 200 of
    // 400.
    const COLORREF shown = picture->Pixel(static_cast<LONG>(normalized[0] * 400),
                                          static_cast<LONG>(normalized[1] * 200));
    // Only the background is ruled out; the exact shade of the face is not compared.
    EXPECT_NE(shown, kViewBackground);
    EXPECT_EQ(objects->NormalizedScreenPointFromScreenPoint(nullptr, normalized), E_POINTER);
    objects->Release();
}

TEST_F(ViewServicesTests, DrawIsCountedAndCameraAndWindowSlotsAnswer) {
    const ULONG view = host_.OpenView();
    IView3DObjects* objects = FromView<IView3DObjects>(view);
    ASSERT_EQ(objects->Draw(), S_OK);
    ASSERT_EQ(objects->Draw(), S_OK);
    // Reads the count from the service itself, which is the same object the interface pointer
    // leads to.
    EXPECT_EQ(host_.ViewOf(view).view.DrawCount(), 2);

    ICameraMount* camera = nullptr;
    ASSERT_EQ(objects->GetCameraMount(&camera), S_OK);
    float length = 0;
    ASSERT_EQ(camera->GetViewVectorLength(&length), S_OK);
    EXPECT_GT(length, 0.0f);
    camera->Release();

    IViewWindow* window = FromView<IViewWindow>(view);
    ASSERT_EQ(window->EnableViewInput(0), S_OK);
    EXPECT_FALSE(host_.ViewOf(view).view.InputEnabled());
    ASSERT_EQ(window->EnableViewInput(1), S_OK);
    HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    ASSERT_EQ(window->SetViewCursor(cross, 1), S_OK);
    EXPECT_EQ(host_.ViewOf(view).window.Cursor(), cross);
    // With 0 as the second argument the cursor passed in does not matter: the window goes back to
    // the arrow. With 1 a cursor is required, so null is refused below.
    ASSERT_EQ(window->SetViewCursor(cross, 0), S_OK);
    EXPECT_EQ(host_.ViewOf(view).window.Cursor(), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(window->SetViewCursor(nullptr, 1), E_INVALIDARG);
    // Unmodelled slots say so and are logged like any call.
    EXPECT_EQ(window->Reserved40(), E_NOTIMPL);
    // The log names views by number, and this is the first view opened in this test's host.
    EXPECT_TRUE(host_.Log().Contains("View1.Reserved40()"));
    window->Release();
    objects->Release();
}

TEST_F(ViewServicesTests, EventSourceHoldsItsSinksAndPassesTheWindowsMessages) {
    const ULONG view = host_.OpenView();
    IViewEventSource* events = nullptr;
    IView3DObjects* objects = FromView<IView3DObjects>(view);
    ASSERT_EQ(objects->QueryInterface(IID_PPV_ARGS(&events)), S_OK);
    // The event source was obtained by its own query and has its own reference, so it stays usable
    // after this release.
    objects->Release();
    ASSERT_EQ(events->Advise(&sinks_), S_OK);
    // The source keeps exactly one reference for one Advise.
    EXPECT_EQ(sinks_.References(), 1u);
    host_.ViewOf(view).window.Mouse(WM_LBUTTONDOWN, 30, 40, false, false);
    host_.ViewOf(view).window.Mouse(WM_LBUTTONUP, 31, 41, false, false);
    // Each message arrives once, in the order sent, with its own position: the button goes up one
    // pixel further on in both directions than it went down.
    EXPECT_THAT(sinks_.calls,
                ElementsAre("OnViewEvent(" + std::to_string(WM_LBUTTONDOWN) + ", 30, 40)",
                            "OnViewEvent(" + std::to_string(WM_LBUTTONUP) + ", 31, 41)"));
    ASSERT_EQ(events->Unadvise(&sinks_), S_OK);
    // The sink is no longer held, so a second withdrawal is an error and not a silent success.
    EXPECT_EQ(events->Unadvise(&sinks_), E_INVALIDARG);
    host_.ViewOf(view).window.Mouse(WM_MOUSEMOVE, 5, 5, false, false);
    // Still the two calls from before: the mouse move came after Unadvise and reached nobody.
    EXPECT_EQ(sinks_.calls.size(), 2u);
    EXPECT_EQ(events->Advise(nullptr), E_POINTER);
    events->Release();
}

TEST_F(ViewServicesTests, SettingsConvertUnitsAndTellTheirSinks) {
    const ULONG view = host_.OpenView();
    IViewSettings* settings = FromView<IViewSettings>(view);
    LONG enabled = -1;
    ASSERT_EQ(settings->GetUnitsEnabled(&enabled), S_OK);
    // Units are off in a newly opened view; the -1 above shows that the call really wrote the 0.
    EXPECT_EQ(enabled, 0);
    struct Case {
        float value;
        LONG from, to;
        float expected;
    };
    // All rows follow from 96 pixels, 72 points and 25.4 millimetres to the inch. 72 points are
    // one inch and so 96 pixels; converting a unit to itself leaves the value alone.
    const Case cases[] = {
        {96, hostapi::view_unit::kPixels, hostapi::view_unit::kInches, 1},
        {1, hostapi::view_unit::kInches, hostapi::view_unit::kMillimetres, 25.4f},
        {72, hostapi::view_unit::kPoints, hostapi::view_unit::kPixels, 96},
        {3, hostapi::view_unit::kMillimetres, hostapi::view_unit::kMillimetres, 3},
    };
    for (const Case& c : cases) {
        // ConvertWidth changes its argument in place, so it gets a copy. ConvertLength writes to a
        // separate output, and both must agree.
        float width = c.value;
        ASSERT_EQ(settings->ConvertWidth(&width, c.from, c.to), S_OK);
        EXPECT_NEAR(width, c.expected, 1e-4);
        float length = 0;
        ASSERT_EQ(settings->ConvertLength(c.value, c.from, &length, c.to, 1), S_OK);
        EXPECT_NEAR(length, c.expected, 1e-4);
    }
    // A unit the view does not know changes nothing.
    float width = 2;
    EXPECT_EQ(settings->ConvertWidth(&width, 9, hostapi::view_unit::kPixels), E_INVALIDARG);
    EXPECT_EQ(width, 2);

    ASSERT_EQ(settings->Advise(&sinks_), S_OK);
    // Changed on the service directly, as the viewer would do it; the module's interface is used
    // only to listen and to read the result. The sink has been told once by the time this returns.
    ASSERT_EQ(host_.ViewOf(view).settings.ChangeUnits(1, hostapi::view_unit::kInches), S_OK);
    EXPECT_THAT(sinks_.calls, ElementsAre("OnViewSettingsChanged(1, 2)"));
    ViewUnitRecord record{0, 0, 0, 1};
    LONG first = -1;
    LONG second = -1;
    // What is read back must match the change just announced, so a module may ask again instead of
    // relying on the call to its sink.
    ASSERT_EQ(settings->GetCurrentUnit(&record, &first, &second), S_OK);
    EXPECT_EQ(record.unit, hostapi::view_unit::kInches);
    EXPECT_EQ(first, 0);
    ASSERT_EQ(settings->Unadvise(&sinks_), S_OK);
    settings->Release();
}

// What a test switches off or makes fail, each the way the module meets it.
TEST_F(ViewServicesTests, ServicesCanBeWithheldOrMadeToFail) {
    const ULONG view = host_.OpenView();
    ViewServices& services = host_.ViewOf(view);
    // Withheld on the view service and, below, on the settings service, to cover both ways in: a
    // query on an object already held, and GetInterface on the view handle.
    services.view.Withhold(UuidOf<IManage3DObjects>());
    services.settings.Withhold(UuidOf<IViewSettings>());
    IView3DObjects* objects = FromView<IView3DObjects>(view);
    IManage3DObjects* tree = nullptr;
    EXPECT_EQ(objects->QueryInterface(IID_PPV_ARGS(&tree)), E_NOINTERFACE);
    EXPECT_EQ(tree, nullptr);
    IViewSettings* settings = nullptr;
    EXPECT_EQ(host_.Broker().GetInterface(view, IID_PPV_ARGS(&settings)), E_NOINTERFACE);
    // Undoes the withholding for an object already handed out: the same objects pointer that
    // refused the query now answers it. The tree it gives is needed for the visibility check
    // further down.
    services.view.Offer(UuidOf<IManage3DObjects>());
    ASSERT_EQ(objects->QueryInterface(IID_PPV_ARGS(&tree)), S_OK);

    host_.Faults().Fail("View1.Draw(", E_FAIL);
    host_.Faults().Fail("View1.GetVisibilityManager(", E_OUTOFMEMORY);
    EXPECT_EQ(objects->Draw(), E_FAIL);
    // A planned failure takes the place of the call's work, so the failed Draw is not counted.
    EXPECT_EQ(services.view.DrawCount(), 0);
    IVisibilityManager* visibility = nullptr;
    EXPECT_EQ(tree->GetVisibilityManager(&visibility), E_OUTOFMEMORY);
    // On failure the output stays null, so there is no visibility manager to release.
    EXPECT_EQ(visibility, nullptr);
    // The log line of a planned failure has the result added after the arrow.
    EXPECT_THAT(host_.Log().LinesOf("View1.Draw"), ElementsAre("View1.Draw() -> E_FAIL"));
    tree->Release();
    objects->Release();
}

// Closing a view lets go of every module sink its services hold, as the viewer's view does when
// it goes, so a module that never unadvised leaks nothing through a closed view.
TEST_F(ViewServicesTests, ClosingAViewDropsEverySinkItsServicesHold) {
    const ULONG view = host_.OpenView();
    // This reference is used again after CloseView, so the test relies on the host keeping a
    // closed view's services in place.
    ViewServices& services = host_.ViewOf(view);
    ASSERT_EQ(services.view.Advise(&sinks_), S_OK);
    ASSERT_EQ(services.visibility.Advise(&sinks_), S_OK);
    ASSERT_EQ(services.nodes.Advise(&sinks_, hostapi::node_change::kDeletion), S_OK);
    ASSERT_EQ(services.settings.Advise(&sinks_), S_OK);
    // One reference from each of the four services. Closing the view must bring all four back, so
    // a service that forgot its sinks would leave a number above 0.
    EXPECT_EQ(sinks_.References(), 4u);
    host_.CloseView(view);
    EXPECT_EQ(sinks_.References(), 0u);
    EXPECT_EQ(services.visibility.SinkCount(), 0u);
    // Nothing reaches the dropped sinks any more.
    services.window.Mouse(WM_LBUTTONDOWN, 1, 1, false, false);
    EXPECT_EQ(services.visibility.HideAll(), S_OK);
    EXPECT_THAT(sinks_.calls, IsEmpty());
}

// A sink left advised, or a reference the module keeps, is what the host reports at the end.
TEST(ViewServicesLedgerTests, SinksLeftAdvisedAndReferencesKeptAreReported) {
    // Uses a host of its own instead of the fixture's, since it leaves references open on purpose
    // and reads the problems halfway through.
    StandInHost host;
    ViewSinkDouble sinks(host.Context());
    const ULONG view = host.OpenView();
    IViewSettings* settings = nullptr;
    ASSERT_EQ(host.Broker().GetInterface(view, IID_PPV_ARGS(&settings)), S_OK);
    ASSERT_EQ(settings->Advise(&sinks), S_OK);
    const std::vector<std::string> problems = host.Problems();
    // Looks for one matching entry and not an exact list, because the sink left advised and the
    // interface still held are both open at this point.
    EXPECT_THAT(problems, ::testing::Contains(HasSubstr("View1.Settings")));
    // Unadvise goes through the settings pointer, so it has to come before the release of that
    // pointer.
    settings->Unadvise(&sinks);
    settings->Release();
    EXPECT_THAT(host.Problems(), IsEmpty());
    host.ReleaseModuleObjects();
}

}  // namespace
}  // namespace host::testing

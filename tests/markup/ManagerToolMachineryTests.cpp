// The drawing tools' shared machinery of the markup manager against the stand-in host: the two
// input sinks and their advise rules, the tool cursors by shape, Shift, fill and anchor, the
// inside test and clamping to the view rectangle, the status-line prompt, and the anchor and
// fill commands taking the module-wide modes into the active mode's context.
#include <string>
#include <vector>

#include "hostapi/ZELComCreate.h"
#include "hostapi/host/MarkupClassIds.h"
#include "res/resource.h"
#include "tests/markup/support/DrawingManagerFixture.h"

namespace markup_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The ordinals of the system cursors IDC_ARROW and IDC_CROSS. The other cursor ids in this file,
// such as 122 or 142, are loaded through the manager's LoadToolCursor.
constexpr UINT kArrow = 32512;
constexpr UINT kCross = 32515;

// Adds the manager's sink control interface to the drawing fixture, so that the tests can advise
// and withdraw each sink directly instead of through a shape or a menu command.
class InputSinkTest : public DrawingManagerTest {
protected:
    void SetUp() override {
        DrawingManagerTest::SetUp();
        sinks_ = As<IInputSinkControl>();
    }
    void TearDown() override {
        // Released before the base class tears down. As a member, the pointer would otherwise keep
        // its reference until the fixture object is destroyed, which comes after every TearDown.
        sinks_.Release();
        DrawingManagerTest::TearDown();
    }
    CComPtr<IInputSinkControl> sinks_;
};

TEST_F(InputSinkTest, TheEventSinkIsAdvisedOnce) {
    EXPECT_EQ(sinks_->AdviseEventSink(1), S_OK);
    // The second advise succeeds without adding a sink: the count stays 1, so a single unadvise is
    // enough to return to 0.
    EXPECT_EQ(sinks_->AdviseEventSink(1), S_OK);
    EXPECT_EQ(EventSinksHeld(), 1u);
    BOOL previous = FALSE;
    EXPECT_EQ(sinks_->UnadviseEventSink(&previous), S_OK);
    // The out-argument tells whether the sink was advised before the call, not whether the call
    // worked. It is TRUE for the first withdrawal and FALSE for the second, though both return
    // S_OK.
    EXPECT_TRUE(previous);
    EXPECT_EQ(EventSinksHeld(), 0u);
    // Emptied here so that the check at the end sees only the second withdrawal, which must not
    // reach the view.
    host_.Log().Clear();
    EXPECT_EQ(sinks_->UnadviseEventSink(&previous), S_OK);
    EXPECT_FALSE(previous);
    EXPECT_THAT(host_.Log().LinesOf("View1.Unadvise"), IsEmpty());
}

TEST_F(InputSinkTest, TheAnchorSinkIsAdvisedEveryTimeOnceTheInteractionIsBound) {
    // Without the view's interaction object nothing is advised.
    EXPECT_EQ(sinks_->AdviseAnchorSink(1), S_OK);
    // The call above still returned S_OK, so its result alone does not tell a caller whether a
    // sink is held.
    EXPECT_EQ(PickSinksHeld(), 0u);
    ASSERT_EQ(object_->BindInteractionService(), S_OK);
    // With the interaction bound, an argument of 0 is accepted as well and advises nothing.
    EXPECT_EQ(sinks_->AdviseAnchorSink(0), S_OK);
    EXPECT_EQ(PickSinksHeld(), 0u);
    host_.Log().Clear();
    EXPECT_EQ(sinks_->AdviseAnchorSink(1), S_OK);
    EXPECT_EQ(sinks_->AdviseAnchorSink(1), S_OK);
    // Unlike the event sink, this one is not guarded against repetition: two calls leave two
    // sinks, and the code 16 is claimed once per call.
    EXPECT_EQ(PickSinksHeld(), 2u);
    EXPECT_EQ(host_.Interaction().ClaimedCodes(), (std::vector<LONG>{16, 16}));
    BOOL previous = FALSE;
    EXPECT_EQ(sinks_->UnadviseAnchorSink(&previous), S_OK);
    EXPECT_TRUE(previous);
    // The out-argument is optional. The count is read only after this second withdrawal, so the
    // test does not fix how many sinks one call takes away.
    EXPECT_EQ(sinks_->UnadviseAnchorSink(nullptr), S_OK);
    EXPECT_EQ(PickSinksHeld(), 0u);
}

TEST_F(InputSinkTest, AFailingCallKeepsTheFlags) {
    ASSERT_EQ(object_->BindInteractionService(), S_OK);
    // A fault is used up by the call it hits: the first AdviseEventSink below fails with it, and
    // the later one succeeds without the fault being cleared.
    host_.Faults().Fail("View1.Advise(", E_FAIL);
    EXPECT_EQ(sinks_->AdviseEventSink(1), E_FAIL);
    host_.Faults().Fail("InteractionService.ClaimCode(", E_ACCESSDENIED);
    EXPECT_EQ(sinks_->AdviseAnchorSink(1), E_ACCESSDENIED);
    // The refused claim must leave no pick sink behind, and its own error code is what the caller
    // gets.
    EXPECT_EQ(PickSinksHeld(), 0u);
    // Starts as TRUE so that the FALSE below has to be written by the call. It shows that the
    // failed advise did not mark the event sink as advised.
    BOOL previous = TRUE;
    sinks_->UnadviseEventSink(&previous);
    EXPECT_FALSE(previous);

    ASSERT_EQ(sinks_->AdviseAnchorSink(1), S_OK);
    ASSERT_EQ(sinks_->AdviseEventSink(1), S_OK);
    host_.Faults().Fail("ViewInteraction@" + std::to_string(view_) + ".UnadvisePickSink(", E_FAIL);
    host_.Faults().Fail("View1.Unadvise(", E_FAIL);
    // A failed withdrawal returns the host's error and leaves the flag set. That is why the
    // repeated calls below still report TRUE and can finish the withdrawal.
    EXPECT_EQ(sinks_->UnadviseAnchorSink(nullptr), E_FAIL);
    EXPECT_EQ(sinks_->UnadviseEventSink(nullptr), E_FAIL);
    EXPECT_EQ(sinks_->UnadviseAnchorSink(&previous), S_OK);
    EXPECT_TRUE(previous);
    EXPECT_EQ(sinks_->UnadviseEventSink(&previous), S_OK);
    EXPECT_TRUE(previous);
}

TEST_F(InputSinkTest, ClosingTheViewWithdrawsBothSinks) {
    ASSERT_EQ(object_->BindInteractionService(), S_OK);
    ASSERT_EQ(sinks_->AdviseAnchorSink(1), S_OK);
    ASSERT_EQ(sinks_->AdviseEventSink(1), S_OK);
    // Both sinks are held at this point and no unadvise call follows, so the zero counts below are
    // the work of NotifyObjDestroy alone.
    EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
    EXPECT_EQ(EventSinksHeld(), 0u);
    EXPECT_EQ(PickSinksHeld(), 0u);
}

// Which sink the current shape needs: shape × anchor × whether the module reports the tool.
struct SinkCase {
    annotationType shape;
    annotationAnchorType anchor;
    bool chosen;
    // The sinks expected after the update. No row expects both kinds, because a shape takes its
    // input from one or the other.
    size_t eventSinks;
    size_t pickSinks;
};

// Runs UpdateInputSinks twice per row, first for a line in the opposite anchor mode and then for
// the row's shape, so the counts show the change from one state to the next.
class SinkChoiceTest : public DrawingManagerTest, public ::testing::WithParamInterface<SinkCase> {};

TEST_P(SinkChoiceTest, FollowsShapeAnchorAndToolState) {
    const SinkCase& c = GetParam();
    if (c.chosen) {
        ChooseTool(c.shape);
    }
    // Start from the other sink advised, so that each case shows what is withdrawn too.
    MarkupModeContext& context = object_->CurrentContext();
    context.shapeType = ANNOVEX_LINE;
    ChooseTool(ANNOVEX_LINE);
    // The opposite of the row's mode. For {ANNOVEX_LINE, ANNOVEX_FLOAT, true, 1, 0} the line
    // starts out anchored, so the update below has to replace the pick sink with the event sink.
    context.anchorMode = c.anchor == ANNOVEX_FLOAT ? ANNOVEX_ANCHOR : ANNOVEX_FLOAT;
    ASSERT_EQ(object_->UpdateInputSinks(), S_OK);
    if (!c.chosen) {
        // The set-up has just chosen the line, so a row with chosen == false must take it out
        // again. Otherwise {ANNOVEX_LINE, ANNOVEX_ANCHOR, false} would still find its tool
        // reported and get a pick sink.
        moduleManager_->toolStates.erase(ANNOVEX_LINE);
    }
    context.shapeType = c.shape;
    context.anchorMode = c.anchor;
    EXPECT_EQ(object_->UpdateInputSinks(), S_OK);
    EXPECT_EQ(EventSinksHeld(), c.eventSinks);
    EXPECT_EQ(PickSinksHeld(), c.pickSinks);
}

// For shapes that draw, the anchor mode picks the sink: floating gives the event sink, anchored
// the pick sink. ANNOVEX_SELECT gets neither in both modes, even when the module reports it
// chosen.
INSTANTIATE_TEST_SUITE_P(
    Sinks, SinkChoiceTest,
    ::testing::Values(SinkCase{ANNOVEX_LINE, ANNOVEX_FLOAT, true, 1, 0},
                      SinkCase{ANNOVEX_LINE, ANNOVEX_ANCHOR, true, 0, 1},
                      SinkCase{ANNOVEX_TEXT, ANNOVEX_ANCHOR, true, 0, 1},
                      SinkCase{PINNOTE_CALLOUT, ANNOVEX_FLOAT, true, 1, 0},
                      // A tool the module does not report chosen: neither, also anchored.
                      SinkCase{ANNOVEX_LINE, ANNOVEX_ANCHOR, false, 0, 0},
                      SinkCase{ANNOVEX_RECTANGLE, ANNOVEX_FLOAT, false, 0, 0},
                      SinkCase{ANNOVEX_SELECT, ANNOVEX_FLOAT, true, 0, 0},
                      SinkCase{ANNOVEX_SELECT, ANNOVEX_ANCHOR, true, 0, 0},
                      // The module-wide state never reports the callouts' select tool.
                      SinkCase{PINNOTE_SELECT, ANNOVEX_FLOAT, false, 0, 0}));

TEST_F(DrawingManagerTest, AnAnchoredShapeWithoutAnInteractionServiceGetsNoSink) {
    // Stopped before the update, because the anchored line needs this service for its pick sink.
    // The update must then fail and must not fall back to the event sink; which error it returns
    // is left open.
    host_.StopService(hostapi::CLSID_InteractionService);
    ChooseTool(ANNOVEX_LINE);
    MarkupModeContext& context = object_->CurrentContext();
    context.shapeType = ANNOVEX_LINE;
    context.anchorMode = ANNOVEX_ANCHOR;
    EXPECT_TRUE(FAILED(object_->UpdateInputSinks()));
    EXPECT_EQ(EventSinksHeld(), 0u);
}

// The tool cursor: shape × anchor argument × Shift × fill × the context's anchor mode.
struct CursorCase {
    UINT type;
    // The argument of SetToolCursor, which is separate from the context's anchor mode below. The
    // value 1 gives cursor 142 for the line and for text alike.
    int anchor;
    bool shift;
    bool filled;
    // Matters for text when the argument is not 1: {ANNOVEX_TEXT, 0} shows 136 in a floating
    // context and no cursor in an anchored one.
    bool anchoredContext;
    UINT cursor;  // 0: none shown
};

class ToolCursorTest : public DrawingManagerTest,
                       public ::testing::WithParamInterface<CursorCase> {};

TEST_P(ToolCursorTest, ShowsTheShapesCursor) {
    const CursorCase& c = GetParam();
    // Some cursor is shown before, so that each case shows that it is replaced or withdrawn.
    ASSERT_EQ(object_->SetArrowOrCrossCursor(ANNOVEX_LINE), S_OK);
    MarkupModeContext& context = object_->CurrentContext();
    context.fillMode = c.filled ? ANNOVEX_FILL : ANNOVEX_WIREFRAME;
    context.anchorMode = c.anchoredContext ? ANNOVEX_ANCHOR : ANNOVEX_FLOAT;
    // Shift is read from the gesture state, so the test sets it there and needs no keyboard input.
    object_->Gesture().shiftHeld = c.shift;
    EXPECT_EQ(object_->SetToolCursor(c.type, c.anchor), S_OK);
    EXPECT_EQ(ShownCursor(), c.cursor);
    // For a row without a cursor, the window itself must have lost the one set at the start, not
    // only the manager's record of it.
    if (c.cursor == 0) {
        EXPECT_EQ(GetWindowCursor(View().Window().Window()), nullptr);
    }
}

// Shift and fill each select another cursor for closed shapes: the rectangle goes from 124 to 139
// with Shift, to 126 when filled and to 140 with both. The line ignores both and stays at 122.
INSTANTIATE_TEST_SUITE_P(
    Cursors, ToolCursorTest,
    ::testing::Values(CursorCase{ANNOVEX_SELECT, 0, false, false, false, kArrow},
                      CursorCase{ANNOVEX_TEXT, 0, false, false, false, 136},
                      // Anchored text shows no cursor until its part is picked.
                      CursorCase{ANNOVEX_TEXT, 0, false, false, true, 0},
                      CursorCase{ANNOVEX_LINE, 0, true, true, false, 122},
                      CursorCase{ANNOVEX_POLYLINE, 0, false, false, false, 133},
                      CursorCase{ANNOVEX_FREEHAND_LINE, 0, false, false, false, 135},
                      CursorCase{ANNOVEX_RECTANGLE, 0, false, false, false, 124},
                      CursorCase{ANNOVEX_RECTANGLE, 0, true, false, false, 139},
                      CursorCase{ANNOVEX_RECTANGLE, 0, false, true, false, 126},
                      CursorCase{ANNOVEX_RECTANGLE, 0, true, true, false, 140},
                      CursorCase{ANNOVEX_POLYGON, 0, true, false, false, 134},
                      CursorCase{ANNOVEX_POLYGON, 0, true, true, false, 141},
                      CursorCase{ANNOVEX_ELLIPSE, 0, false, false, false, 128},
                      CursorCase{ANNOVEX_ELLIPSE, 0, true, false, false, 137},
                      CursorCase{ANNOVEX_ELLIPSE, 0, false, true, false, 130},
                      CursorCase{ANNOVEX_ELLIPSE, 0, true, true, false, 138},
                      CursorCase{ANNOVEX_INSET_IMAGE, 0, false, false, false, 145},
                      CursorCase{PINNOTE_CALLOUT, 0, false, false, false, kArrow},
                      CursorCase{PINNOTE_SELECT, 0, false, false, false, kArrow},
                      CursorCase{ANNOVEX_LINE, 1, false, false, true, 142},
                      CursorCase{ANNOVEX_TEXT, 1, false, false, true, 142},
                      // An anchor argument other than 1 picks by shape.
                      CursorCase{ANNOVEX_RECTANGLE, 2, false, false, false, 124}));

TEST_F(DrawingManagerTest, TheToolCursorsAreTheirSizeWithTheirHotspots) {
    // The same ids that the ToolCursorTest rows expect, apart from the system arrow. A new tool
    // cursor belongs in both places.
    for (UINT id : {122u, 124u, 126u, 128u, 130u, 133u, 134u, 135u, 136u, 137u, 138u, 139u, 140u,
                    141u, 142u, 145u}) {
        CursorShape shape;
        ASSERT_TRUE(GetCursorShape(object_->LoadToolCursor(id), &shape)) << id;
        EXPECT_EQ(shape.size.cx, 32) << id;
        EXPECT_EQ(shape.size.cy, 32) << id;
        // The hotspot is the pixel that Windows reports as the mouse position, so moving it would
        // shift every picked point. Cursor 135, the freehand line's, has its own.
        const POINT hotspot = id == 135 ? POINT{11, 20} : POINT{7, 6};
        EXPECT_EQ(shape.hotspot.x, hotspot.x) << id;
        EXPECT_EQ(shape.hotspot.y, hotspot.y) << id;
    }
}

TEST_F(DrawingManagerTest, TheGestureCursorIsTheCrossOrTheArrow) {
    // This cursor goes by the type alone: the select tools and the callout get the arrow, the
    // other shapes the cross. ANNOVEX_LINE, for example, gives 32515 here but 122 from
    // SetToolCursor.
    const std::pair<UINT, UINT> cases[] = {
        {ANNOVEX_SELECT, kArrow},   {ANNOVEX_TEXT, kCross},          {ANNOVEX_LINE, kCross},
        {ANNOVEX_POLYLINE, kCross}, {ANNOVEX_FREEHAND_LINE, kCross}, {ANNOVEX_RECTANGLE, kCross},
        {ANNOVEX_POLYGON, kCross},  {ANNOVEX_ELLIPSE, kCross},       {ANNOVEX_INSET_IMAGE, kCross},
        {PINNOTE_CALLOUT, kArrow},  {PINNOTE_SELECT, kArrow}};
    for (const auto& [type, cursor] : cases) {
        EXPECT_EQ(object_->SetArrowOrCrossCursor(type), S_OK);
        EXPECT_EQ(ShownCursor(), cursor) << type;
    }
}

TEST_F(DrawingManagerTest, ACursorNeedsTheViewWindow) {
    ASSERT_EQ(object_->SetToolCursor(ANNOVEX_LINE, 0), S_OK);
    const HCURSOR shown = object_->ToolCursor();
    // The count of 2 makes the lookup fail for both calls below, one for each way of setting a
    // cursor.
    host_.Faults().Fail("ObjectBroker.GetInterface(", E_NOINTERFACE, 2);
    EXPECT_EQ(object_->SetToolCursor(ANNOVEX_RECTANGLE, 0), E_NOINTERFACE);
    EXPECT_EQ(object_->SetArrowOrCrossCursor(ANNOVEX_LINE), E_NOINTERFACE);
    // The new cursor is not recorded before the window is found, so a failure leaves the earlier
    // one in place.
    EXPECT_EQ(object_->ToolCursor(), shown);
}

TEST_F(MarkupManagerTest, AManagerWithoutItsViewSetsNoCursorAndNoPrompt) {
    MakeBoundManager(host_.OpenView());
    // Without its view the manager treats the call as done and returns S_OK. A view whose window
    // cannot be reached gives an error instead, as the test above shows.
    EXPECT_EQ(object_->SetToolCursor(ANNOVEX_LINE, 0), S_OK);
    EXPECT_EQ(object_->SetArrowOrCrossCursor(ANNOVEX_LINE), S_OK);
    EXPECT_EQ(object_->ToolCursor(), nullptr);
    object_->UpdateViewRect();
    MSG message{};
    // The zeroed message points at (0, 0), which counts as inside when the view is there. The
    // answer is therefore FALSE because of the missing view, not because of the point.
    EXPECT_FALSE(object_->InsideView(message));
}

TEST_F(DrawingManagerTest, APromptGoesToTheStatusLine) {
    object_->SetPromptId(IDS_PROMPT_LINE);
    EXPECT_EQ(StatusLine(), "Select beginning point of the line (hold shift for straight line)");
    object_->SetPrompt("Select markup");
    EXPECT_EQ(StatusLine(), "Select markup");
    // A null prompt is valid input and empties the status line; it does not keep the previous
    // text.
    object_->SetPrompt(nullptr);
    EXPECT_EQ(StatusLine(), "");
}

// The view is 400 x 300 window points from (0, 0).
TEST_F(DrawingManagerTest, InsideTheViewIsHalfOpenAndAFailedConversionIsOutside) {
    // A width of 400 covers the points 0 to 399, so x = 399 is inside and x = 400 is outside. The
    // height works the same way, with 299 and 300.
    const std::pair<POINT, bool> cases[] = {
        {{0, 0}, true},    {{399, 299}, true}, {{400, 10}, false}, {{10, 300}, false},
        {{-1, 10}, false}, {{10, -1}, false},  {{200, 150}, true}};
    for (const auto& [point, inside] : cases) {
        MSG message{};
        message.pt = point;
        EXPECT_EQ(object_->InsideView(message), inside) << point.x << "," << point.y;
    }
    host_.Faults().Fail("View1.NormalizedScreenPointFromScreenPoint(", E_FAIL);
    MSG message{};
    // The same point is inside in the table above, so only the failed conversion can turn the
    // answer to FALSE.
    message.pt = POINT{200, 150};
    EXPECT_FALSE(object_->InsideView(message));
}

TEST_F(DrawingManagerTest, PointsAreClampedToTheViewRectangle) {
    // ClampToView works on the stored rectangle, so it has to be fetched before any point is
    // clamped.
    object_->UpdateViewRect();
    const RECT& rect = object_->ViewRect();
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 400);
    EXPECT_EQ(rect.bottom, 300);
    // A coordinate is pulled in only once it reaches the right or bottom edge, and then to one
    // less than that edge. So 400 becomes 399, while 399.5 is still below 400 and stays as it is.
    // The two axes are handled separately.
    const std::pair<FloatPoint, FloatPoint> cases[] = {{{-5.0f, 10.0f}, {0.0f, 10.0f}},
                                                       {{400.0f, 300.0f}, {399.0f, 299.0f}},
                                                       {{399.5f, 299.5f}, {399.5f, 299.5f}},
                                                       {{150.0f, -0.5f}, {150.0f, 0.0f}},
                                                       {{1e9f, -1e9f}, {399.0f, 0.0f}}};
    for (const auto& [point, clamped] : cases) {
        const FloatPoint result = object_->ClampToView(point);
        EXPECT_EQ(result.x, clamped.x) << point.x;
        EXPECT_EQ(result.y, clamped.y) << point.y;
    }
}

TEST_F(DrawingManagerTest, AViewRectangleIsTakenWholeOrNotAtAll) {
    object_->UpdateViewRect();
    host_.Faults().Fail("View1.GetDrawingAreaSize(", E_FAIL);
    // The second update fails while reading the size. The rectangle from the first one must
    // survive, since an empty one would leave later clamping without a usable range.
    object_->UpdateViewRect();
    EXPECT_EQ(object_->ViewRect().right, 400);
    EXPECT_EQ(object_->ViewRect().bottom, 300);
}

class ToolModeTest : public DrawingManagerTest {
protected:
    // Reads the values stored for one preference section directly, so a test can tell what was
    // written from what the manager reports.
    host::FillValues StoredFill(const std::string& section) {
        return host_.Preferences().Fill().StoredValues(section);
    }
    size_t FillCommits() { return host_.Log().LinesOf("FillPreferences.Commit").size(); }
    // Reports the mode of the context that is current at the time. The answer can therefore change
    // with the current context as well as with a fill command.
    annotationFillType Fill() {
        annotationFillType fill = ANNOVEX_WIREFRAME;
        manager_->GetFillMode(&fill);
        return fill;
    }
};

TEST_F(ToolModeTest, TheFillCommandWritesTheModesSectionAndCommitsLoadedPreferences) {
    host_.Log().Clear();
    // The command takes its value from the module-wide state and does not toggle, so the field has
    // to be set before the command is sent.
    moduleManager_->fill = 0;
    manager_->HandleMenuCommand(157);
    EXPECT_EQ(Fill(), ANNOVEX_WIREFRAME);
    EXPECT_EQ(StoredFill("Annovex").filled, 0);
    EXPECT_EQ(FillCommits(), 1u);

    // Callout mode whose preferences could not be read: written, not committed.
    host_.Faults().Fail("PreferenceService.GetCategory(", E_FAIL);
    manager_->SetActiveMode(PINNOTE_MODE);
    moduleManager_->fill = 1;
    manager_->HandleMenuCommand(1023);
    EXPECT_EQ(Fill(), ANNOVEX_FILL);
    // The value reaches the callout section even though nothing is committed: the count stays at 1
    // from the first command, and the markup section keeps its 0.
    EXPECT_EQ(StoredFill("Pinnote").filled, 1);
    EXPECT_EQ(StoredFill("Annovex").filled, 0);
    EXPECT_EQ(FillCommits(), 1u);
}

TEST_F(ToolModeTest, TheModesGoToTheActiveModesContext) {
    ASSERT_EQ(manager_->SetActiveMode(PINNOTE_MODE), S_OK);
    // A markup attached by the host makes the markup context current in callout mode.
    CComPtr<IAnnotationObject3D> line;
    ASSERT_EQ(ZELCoCreateInstance(hostapi::CLSID_LineMarkup, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(&line.p)),
              S_OK);
    ASSERT_EQ(manager_->AddAnnotationMarkup(line, 1, 0, 0, 1), S_OK);
    ASSERT_FALSE(object_->CalloutContextIsCurrent());
    const annotationFillType markupFill = Fill();
    // The opposite of the current fill, so that a write to either context can be seen. If the
    // markup fill is ANNOVEX_FILL, the module gets 0.
    moduleManager_->fill = markupFill == ANNOVEX_FILL ? 0 : 1;
    moduleManager_->anchor = 1;
    manager_->HandleMenuCommand(1023);
    manager_->HandleMenuCommand(1001);
    // The markup context is current but callout is the active mode, so the two commands must leave
    // the values read here untouched.
    EXPECT_EQ(Fill(), markupFill);
    annotationAnchorType anchor = ANNOVEX_FLOAT;
    manager_->GetAnchorMode(&anchor);
    EXPECT_EQ(anchor, ANNOVEX_FLOAT);
    // Setting the same mode again makes the callout context current. The getters now read that
    // context and find the fill and anchor that the commands stored.
    ASSERT_EQ(manager_->SetActiveMode(PINNOTE_MODE), S_OK);
    EXPECT_NE(Fill(), markupFill);
    manager_->GetAnchorMode(&anchor);
    EXPECT_EQ(anchor, ANNOVEX_ANCHOR);
}

TEST_F(ToolModeTest, WithoutAnActiveViewTheContextKeepsItsModes) {
    const annotationFillType fill = Fill();
    // Both module values differ from what the context holds, so a command that copied them in
    // spite of the failed reads would be noticed.
    moduleManager_->fill = fill == ANNOVEX_FILL ? 0 : 1;
    moduleManager_->anchor = 1;
    host_.Faults().Fail("ModuleManager.GetFill(", E_FAIL);
    host_.Faults().Fail("ModuleManager.GetAnchor(", E_FAIL);
    manager_->HandleMenuCommand(157);
    manager_->HandleMenuCommand(158);
    EXPECT_EQ(Fill(), fill);
    // Preset to the other value, so that ANNOVEX_FLOAT has to come from GetAnchorMode.
    annotationAnchorType anchor = ANNOVEX_ANCHOR;
    manager_->GetAnchorMode(&anchor);
    EXPECT_EQ(anchor, ANNOVEX_FLOAT);
}

TEST_F(ToolModeTest, TheAnchorCommandMovesTheInputToThePickSinkAndBack) {
    ChooseTool(ANNOVEX_LINE);
    manager_->HandleMenuCommand(147);
    manager_->HandleMenuCommand(148);
    ASSERT_EQ(EventSinksHeld(), 1u);
    moduleManager_->anchor = 1;
    // One command exchanges the sinks and the cursor together. The counts of event and pick sinks
    // go from 1 and 0 to 0 and 1, and the second run brings them back.
    manager_->HandleMenuCommand(158);
    EXPECT_EQ(EventSinksHeld(), 0u);
    EXPECT_EQ(PickSinksHeld(), 1u);
    EXPECT_EQ(ShownCursor(), 142u);
    moduleManager_->anchor = 0;
    manager_->HandleMenuCommand(158);
    EXPECT_EQ(EventSinksHeld(), 1u);
    EXPECT_EQ(PickSinksHeld(), 0u);
    EXPECT_EQ(ShownCursor(), 122u);
}

}  // namespace
}  // namespace markup_testing

// The markup manager's menu commands and modes against the stand-in host: what each command
// leaves of the mode, the shape, the tool set, the sinks the view holds and the cursor it shows;
// switching modes with the preferences loaded once and callout mode's symbol library; and the
// routing of the view's messages to the tool of the current shape.
#include <string>
#include <vector>

#include "hostapi/ZELComCreate.h"
#include "hostapi/host/MarkupClassIds.h"
#include "tests/markup/support/DrawingManagerFixture.h"

namespace markup_testing {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr UINT kArrow = 32512;

// One row drives one test: commands, chosen and anchor are the input, and the fields after them
// are the state expected once the last command has been handled.
struct CommandCase {
    const char* name;
    // Given to the manager in order; the expectations hold after the last.
    std::vector<ULONG> commands;
    // The tools the module-wide state reports chosen, and its anchor.
    std::vector<annotationType> chosen;
    // Written to the module manager before the first command. The rows that set it to 1 expect a
    // pick sink in place of the event sink.
    ULONG anchor;
    MARKUP_MODE mode;
    // Checked apart from the mode because the two can differ: a callout attached in markup mode
    // makes the callout context current while the mode stays as it was.
    bool calloutContext;
    annotationType shape;
    // Compared as a whole value, so an extra bit fails the row as surely as a lacking one. 1 is
    // expected while a tool set is shown.
    ULONG gui;
    // No row expects more than one sink, nor an event sink and a pick sink together. A shape
    // change that advised again without withdrawing first would give 2.
    size_t eventSinks;
    size_t pickSinks;
    UINT cursor;
};

class CommandTest : public DrawingManagerTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTest, LeavesModeShapeToolSetSinksAndCursor) {
    const CommandCase& c = GetParam();
    // The module's state has to be in place before any command runs, since the manager consults it
    // when it decides on a sink. With nothing chosen, 147 and 148 still set the line shape and its
    // cursor, but no sink is advised.
    for (annotationType shape : c.chosen) {
        ChooseTool(shape);
    }
    moduleManager_->anchor = c.anchor;
    for (ULONG command : c.commands) {
        // Every command must answer S_OK, including ids that change nothing such as 4242. The
        // command is streamed into the message because a row may hold several.
        EXPECT_EQ(manager_->HandleMenuCommand(command), S_OK) << command;
    }
    MARKUP_MODE mode = ANNOVEX_MODE;
    ASSERT_EQ(manager_->GetActiveMode(&mode), S_OK);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(object_->CalloutContextIsCurrent(), c.calloutContext);
    annotationType shape = ANNOVEX_SELECT;
    ASSERT_EQ(manager_->GetShapeToDrawMode(&shape), S_OK);
    EXPECT_EQ(shape, c.shape);
    ULONG gui = 0;
    ASSERT_EQ(manager_->GetGUIState(&gui), S_OK);
    EXPECT_EQ(gui, c.gui);
    EXPECT_EQ(EventSinksHeld(), c.eventSinks);
    EXPECT_EQ(PickSinksHeld(), c.pickSinks);
    EXPECT_EQ(ShownCursor(), c.cursor);
    // The prompts are the module manager's: the view's manager writes none.
    EXPECT_THAT(StatusLine(), IsEmpty());
}

// Rows that share a beginning show what one more command changes. 147, 148 with the line chosen
// gives gui 1, one event sink and cursor 122. A further 147 gives gui 0, no sink and the arrow,
// yet the line stays the shape. A further 154 keeps gui 1 but sets the shape back to select. With
// anchor 1, a further 158 trades the event sink for a pick sink and shows cursor 142. In callout
// mode 147 does not toggle: it returns to markup mode with the tools shown.
const CommandCase kCommandCases[] = {
    {"MarkupButtonShowsTheToolSet",
     {147},
     {},
     0,
     ANNOVEX_MODE,
     false,
     ANNOVEX_SELECT,
     1,
     0,
     0,
     kArrow},
    {"MarkupButtonAgainHidesIt",
     {147, 147},
     {},
     0,
     ANNOVEX_MODE,
     false,
     ANNOVEX_SELECT,
     0,
     0,
     0,
     kArrow},
    {"LineAdvisesTheEventSink",
     {147, 148},
     {ANNOVEX_LINE},
     0,
     ANNOVEX_MODE,
     false,
     ANNOVEX_LINE,
     1,
     1,
     0,
     122},
    {"HidingWithdrawsTheEventSink",
     {147, 148, 147},
     {ANNOVEX_LINE},
     0,
     ANNOVEX_MODE,
     false,
     ANNOVEX_LINE,
     0,
     0,
     0,
     kArrow},
    {"ShapesInTurnHoldOneSink",
     {147, 148, 149, 150},
     {ANNOVEX_LINE, ANNOVEX_POLYLINE, ANNOVEX_FREEHAND_LINE},
     0,
     ANNOVEX_MODE,
     false,
     ANNOVEX_FREEHAND_LINE,
     1,
     1,
     0,
     135},
    // A new view's markup context fills its closed shapes.
    {"ClosedShapes",
     {147, 151, 152, 153},
     {ANNOVEX_RECTANGLE, ANNOVEX_POLYGON, ANNOVEX_ELLIPSE},
     0,
     ANNOVEX_MODE,
     false,
     ANNOVEX_ELLIPSE,
     1,
     1,
     0,
     130},
    {"TextFloating",
     {147, 159},
     {ANNOVEX_TEXT},
     0,
     ANNOVEX_MODE,
     false,
     ANNOVEX_TEXT,
     1,
     1,
     0,
     136},
    {"InsetImageWithoutAnImageChosen",
     {147, 200},
     {ANNOVEX_INSET_IMAGE},
     0,
     ANNOVEX_MODE,
     false,
     ANNOVEX_INSET_IMAGE,
     1,
     1,
     0,
     145},
    {"SelectWithdrawsTheSinks",
     {147, 148, 154},
     {ANNOVEX_LINE},
     0,
     ANNOVEX_MODE,
     false,
     ANNOVEX_SELECT,
     1,
     0,
     0,
     kArrow},
    {"AShapeTheModuleDoesNotReportChosenGetsNoSink",
     {147, 148},
     {},
     0,
     ANNOVEX_MODE,
     false,
     ANNOVEX_LINE,
     1,
     0,
     0,
     122},
    {"AnchorTakesThePickSink",
     {147, 148, 158},
     {ANNOVEX_LINE},
     1,
     ANNOVEX_MODE,
     false,
     ANNOVEX_LINE,
     1,
     0,
     1,
     142},
    {"AnchoredShapesInTurnHoldOnePickSink",
     {147, 158, 148, 151},
     {ANNOVEX_LINE, ANNOVEX_RECTANGLE},
     1,
     ANNOVEX_MODE,
     false,
     ANNOVEX_RECTANGLE,
     1,
     0,
     1,
     142},
    {"AnchoredTextShowsTheAnchor",
     {147, 158, 159},
     {ANNOVEX_TEXT},
     1,
     ANNOVEX_MODE,
     false,
     ANNOVEX_TEXT,
     1,
     0,
     1,
     142},
    {"CalloutButtonSwitchesToCalloutMode",
     {239},
     {},
     0,
     PINNOTE_MODE,
     true,
     ANNOVEX_SELECT,
     1,
     0,
     0,
     kArrow},
    {"CalloutCreation",
     {239, 1000},
     {PINNOTE_CALLOUT},
     0,
     PINNOTE_MODE,
     true,
     PINNOTE_CALLOUT,
     1,
     1,
     0,
     kArrow},
    {"CalloutSelectIsShapeZero",
     {239, 1000, 1024},
     {PINNOTE_CALLOUT},
     0,
     PINNOTE_MODE,
     true,
     ANNOVEX_SELECT,
     1,
     0,
     0,
     kArrow},
    {"MarkupButtonInCalloutModeHidesTheCallouts",
     {239, 1000, 147},
     {PINNOTE_CALLOUT},
     0,
     ANNOVEX_MODE,
     false,
     ANNOVEX_SELECT,
     1,
     0,
     0,
     kArrow},
    {"EachModeKeepsItsShape",
     {147, 148, 239, 147},
     {ANNOVEX_LINE},
     0,
     ANNOVEX_MODE,
     false,
     ANNOVEX_LINE,
     1,
     0,
     0,
     kArrow},
    {"TheModuleManagersOwnCommandsDoNothingHere",
     {147, 205, 57632, 57637, 1027},
     {},
     0,
     ANNOVEX_MODE,
     false,
     ANNOVEX_SELECT,
     1,
     0,
     0,
     kArrow},
    {"AnIdOutsideTheTable", {4242}, {}, 0, ANNOVEX_MODE, false, ANNOVEX_SELECT, 0, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Commands, CommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const ::testing::TestParamInfo<CommandCase>& row) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique in the table and made of letters, digits or underscores, or
                             // GoogleTest rejects the suite.
                             return std::string(row.param.name);
                         });

class ModeTest : public DrawingManagerTest {
protected:
    // Uses EXPECT and not ASSERT because a fatal assertion can't be used in a function that
    // returns a value. After a failure the test goes on with whatever pointer came back.
    CComPtr<IAnnotationObject3D> Attach(const CLSID& classId) {
        CComPtr<IAnnotationObject3D> markup;
        EXPECT_EQ(
            ZELCoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&markup.p)),
            S_OK);
        EXPECT_EQ(manager_->AddAnnotationMarkup(markup, 1, 0, 0, 1), S_OK);
        return markup;
    }
    // The preference categories opened on the callout section so far.
    size_t CalloutSectionReads() {
        // Counts over the whole log, so callers compare two totals and must not clear the log
        // between them.
        size_t reads = 0;
        for (const std::string& line : host_.Log().Lines()) {
            // The section name may be logged with or without quotes, and either form counts as one
            // read.
            if (line.find("SelectSection(\"Pinnote\")") != std::string::npos ||
                line.find("SelectSection(Pinnote)") != std::string::npos) {
                ++reads;
            }
        }
        return reads;
    }
};

TEST_F(ModeTest, CalloutPreferencesAreLoadedOnceAndTheLibraryConnected) {
    ASSERT_EQ(manager_->SetActiveMode(PINNOTE_MODE), S_OK);
    // The total after the first switch is the baseline. It must be above zero, otherwise the
    // equality after the second switch would hold even if nothing were ever loaded.
    const size_t reads = CalloutSectionReads();
    EXPECT_GT(reads, 0u);
    EXPECT_TRUE(object_->HoldsSymbolManager());
    ASSERT_EQ(manager_->SetActiveMode(ANNOVEX_MODE), S_OK);
    ASSERT_EQ(manager_->SetActiveMode(PINNOTE_MODE), S_OK);
    EXPECT_EQ(CalloutSectionReads(), reads);
    // One line over both entries into callout mode: the return to it neither reads the preferences
    // nor sets the library path again.
    EXPECT_THAT(host_.Log().LinesOf("SymbolManager.SetLibraryPath"), SizeIs(1));
}

TEST_F(ModeTest, GetActiveModeNeedsAnOutput) {
    EXPECT_EQ(manager_->GetActiveMode(nullptr), E_POINTER);
}

TEST_F(ModeTest, ShowingAToolSetStartsItsStateAfreshAndHidingKeepsTheListBits) {
    CComPtr<IAnnotationObject3D> line = Attach(hostapi::CLSID_LineMarkup);
    ULONG gui = 0;
    manager_->GetGUIState(&gui);
    // The starting point, with a markup attached before any tool set is shown. Showing the tools
    // then drops the attached-since-detach bit but keeps the one for held markups.
    ASSERT_EQ(gui, kGuiHoldsMarkups | kGuiAttachedSinceDetach);
    manager_->HandleMenuCommand(147);
    manager_->GetGUIState(&gui);
    EXPECT_EQ(gui, kGuiToolsShown | kGuiHoldsMarkups);
    // The markup's select state follows the tool set: 1 while it is shown, 0 once it is hidden.
    EXPECT_EQ(host_.Markups().Find(line)->State().selectState, 1);
    manager_->HandleMenuCommand(147);
    manager_->GetGUIState(&gui);
    EXPECT_EQ(gui, kGuiHoldsMarkups);
    EXPECT_EQ(host_.Markups().Find(line)->State().selectState, 0);
}

TEST_F(ModeTest, TheMarkupButtonTogglesTheMarkupToolSetAfterACalloutWasAttached) {
    manager_->HandleMenuCommand(147);
    // A callout attached by the host makes the callout context current in markup mode.
    CComPtr<IAnnotationObject3D> callout = Attach(hostapi::CLSID_CalloutMarkup);
    ASSERT_TRUE(object_->CalloutContextIsCurrent());
    // The button has to act on the markup context although the callout context is current. Its
    // tools were already shown, so this press hides them and makes the markup context current
    // again.
    manager_->HandleMenuCommand(147);
    EXPECT_FALSE(object_->CalloutContextIsCurrent());
    ULONG gui = 0;
    manager_->GetGUIState(&gui);
    // Zero also means that the attached callout does not set the held-markups bit here: the state
    // belongs to the context, and the markup context holds nothing.
    EXPECT_EQ(gui, 0u) << "the markup tool set, shown before, is hidden";
    manager_->HandleMenuCommand(147);
    manager_->GetGUIState(&gui);
    EXPECT_EQ(gui, kGuiToolsShown);
}

TEST_F(ModeTest, AShapeChangeAbandonsTheGesture) {
    ChooseTool(ANNOVEX_LINE);
    manager_->HandleMenuCommand(147);
    // A reference into the manager's object, so the checks after the command read the live gesture
    // and not a copy taken before it.
    DrawGesture& gesture = object_->Gesture();
    gesture.dragging = TRUE;
    gesture.shiftHeld = TRUE;
    gesture.clickGesture = TRUE;
    gesture.currentPoints.Add(FloatPoint{3.0f, 4.0f});
    gesture.textPoint = FloatPoint{0.5f, 0.5f};
    // Taken after the gesture is filled in, so the difference at the end counts only the redraws
    // of the command.
    const int draws = View().DrawCount();
    manager_->HandleMenuCommand(148);
    EXPECT_FALSE(gesture.dragging);
    EXPECT_FALSE(gesture.shiftHeld);
    EXPECT_FALSE(gesture.clickGesture);
    EXPECT_EQ(gesture.currentPoints.GetCount(), 0);
    EXPECT_FALSE(gesture.textPoint.has_value());
    for (int i = 0; i < 3; ++i) {
        // An abandoned gesture leaves -1.0 in all three values, not zero.
        EXPECT_EQ(object_->GestureValues()[i], -1.0);
    }
    // The clicked-together figure's feedback goes with a redraw.
    EXPECT_EQ(View().DrawCount(), draws + 1);
}

TEST_F(ModeTest, TheNamedCommandsReachTheirServices) {
    manager_->HandleMenuCommand(239);
    // Switching to callout mode has already called the symbol manager, so the log is emptied to
    // leave only the calls of the commands that follow.
    host_.Log().Clear();
    manager_->HandleMenuCommand(1005);
    EXPECT_THAT(host_.Log().LinesOf("SymbolManager.ShowSymbolManagerDialog"), SizeIs(1));
    manager_->HandleMenuCommand(1003);
    EXPECT_THAT(host_.Log().LinesOf("AnnotationService.GetCalloutManager"), SizeIs(1));
    // Delete All in callout mode removes the callouts without asking.
    CComPtr<IAnnotationObject3D> callout = Attach(hostapi::CLSID_CalloutMarkup);
    manager_->HandleMenuCommand(1004);
    ULONG gui = 0;
    manager_->GetGUIState(&gui);
    // Only this bit is tested, since the tool set shown by 239 may leave others set.
    EXPECT_EQ(gui & kGuiHoldsMarkups, 0u);
}

TEST_F(ModeTest, RemoveAllAbandonsTheGestureEvenWithNothingToRemove) {
    DrawGesture& gesture = object_->Gesture();
    gesture.dragging = TRUE;
    gesture.currentPoints.Add(FloatPoint{3.0f, 4.0f});
    // Nothing is attached, so an early return for an empty list would leave the drag and its point
    // behind.
    EXPECT_EQ(manager_->HandleMenuCommand(155), S_OK);
    EXPECT_FALSE(gesture.dragging);
    EXPECT_EQ(gesture.currentPoints.GetCount(), 0);
}

TEST_F(DrawingManagerTest, APickTurnsTheViewsInputOffAndBackOn) {
    CComPtr<IPickSink> picks = As<IPickSink>();
    EXPECT_EQ(picks->OnPickStart(), S_OK);
    EXPECT_FALSE(View().InputEnabled());
    // Empty space picked: the shape keeps waiting under its anchor cursor.
    MarkupModeContext& context = object_->CurrentContext();
    context.shapeType = ANNOVEX_LINE;
    context.anchorMode = ANNOVEX_ANCHOR;
    // A preset that is neither 0 nor 1, so the 0 expected below must have been written by the
    // call.
    LONG handled = 7;
    EXPECT_EQ(picks->OnPick(nullptr, &handled), S_OK);
    EXPECT_EQ(handled, 0);
    // Input comes back even though the pick hit nothing. Restoring it only on a hit would leave
    // the view dead after a miss.
    EXPECT_TRUE(View().InputEnabled());
    EXPECT_EQ(ShownCursor(), 142u);
    EXPECT_EQ(picks->OnPick(nullptr, nullptr), E_POINTER);
}

class ModeWithoutSymbolsTest : public ModeTest {
protected:
    // Tells the fixture to present a host whose symbol manager is not running, while the rest of
    // the setup stays that of ModeTest.
    bool SymbolManagerRuns() const override { return false; }
};

TEST_F(ModeWithoutSymbolsTest, CalloutModeFailsWithoutARunningSymbolManager) {
    EXPECT_EQ(manager_->SetActiveMode(PINNOTE_MODE), E_FAIL);
    const size_t reads = CalloutSectionReads();
    // The second attempt fails in the same way but reads no preferences: they count as loaded
    // although the first switch ended in an error.
    EXPECT_EQ(manager_->SetActiveMode(PINNOTE_MODE), E_FAIL);
    EXPECT_EQ(CalloutSectionReads(), reads);
    MARKUP_MODE mode = ANNOVEX_MODE;
    manager_->GetActiveMode(&mode);
    // The error does not roll the mode back. The variable was preset to the other mode, so the
    // value must come from the manager.
    EXPECT_EQ(mode, PINNOTE_MODE);
    // The command carries on all the same.
    EXPECT_EQ(manager_->HandleMenuCommand(239), S_OK);
    ULONG gui = 0;
    manager_->GetGUIState(&gui);
    EXPECT_EQ(gui, kGuiToolsShown);
}

// A window message no tool uses, so that what a routed tool answers is its FALSE.
MSG UnusedKey() {
    MSG message{};
    message.message = WM_KEYDOWN;
    message.wParam = 'A';
    return message;
}

// The pair holds a shape and whether a tool is expected to receive the message while that shape is
// current.
class RoutingTest : public DrawingManagerTest,
                    public ::testing::WithParamInterface<std::pair<annotationType, bool>> {};

TEST_P(RoutingTest, AToolShapeAnswersConsumedAndTheOthersLeaveIt) {
    const auto [shape, routed] = GetParam();
    object_->CurrentContext().shapeType = shape;
    // Routing shows in whether the value is written, not in a message being consumed. For
    // ANNOVEX_LINE the tool writes FALSE and 7 becomes 0; for ANNOVEX_SELECT no tool is asked and
    // 7 stays.
    LONG consumed = 7;
    MSG message = UnusedKey();
    EXPECT_EQ(As<IViewEventSink>()->OnViewEvent(&consumed, &message), S_OK);
    EXPECT_EQ(consumed, routed ? 0 : 7);
}

// The last value is cast from a plain number to cover a shape type that no tool answers for; like
// the select shapes, it must leave the message alone.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RoutingTest,
    ::testing::Values(std::pair{ANNOVEX_SELECT, false}, std::pair{ANNOVEX_TEXT, true},
                      std::pair{ANNOVEX_LINE, true}, std::pair{ANNOVEX_POLYLINE, true},
                      std::pair{ANNOVEX_FREEHAND_LINE, true}, std::pair{ANNOVEX_RECTANGLE, true},
                      std::pair{ANNOVEX_POLYGON, true}, std::pair{ANNOVEX_ELLIPSE, true},
                      // No inset image is chosen, so its tool is not asked.
                      std::pair{ANNOVEX_INSET_IMAGE, false}, std::pair{PINNOTE_CALLOUT, true},
                      std::pair{PINNOTE_SELECT, false},
                      std::pair{static_cast<annotationType>(11), false}));

TEST_F(DrawingManagerTest, AViewEventWithoutItsArgumentsIsIgnored) {
    CComPtr<IViewEventSink> sink = As<IViewEventSink>();
    MSG message = UnusedKey();
    LONG consumed = 7;
    // Either pointer may be null. The call still succeeds, and without a message the caller's
    // value is left as it was.
    EXPECT_EQ(sink->OnViewEvent(nullptr, &message), S_OK);
    EXPECT_EQ(sink->OnViewEvent(&consumed, nullptr), S_OK);
    EXPECT_EQ(consumed, 7);
}

}  // namespace
}  // namespace markup_testing

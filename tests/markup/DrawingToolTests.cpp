// The line, polyline, freehand, text and callout tools of a view's markup manager, fed the
// window messages the host view passes on: which messages each takes, the drop distance, the
// Shift rule and the clamping as the stand-in markups received them, the prompts and cursors
// through a gesture, and the end of a gesture in anchored mode.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "host/markups/HostMarkup.h"
#include "platform/resources/Resources.h"
#include "platform/user/Cursor.h"
#include "res/resource.h"
#include "tests/markup/support/MarkupManagerFixture.h"
#include "tests/support/ResourceModuleScope.h"

namespace markup_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The module manager as the tools meet it: every shape is enabled, as the module-wide tool
// state reports it while its tool set is shown.
class EnabledToolsModuleManager : public ModuleManagerDouble {
public:
    using ModuleManagerDouble::ModuleManagerDouble;
    HRESULT GetState(annotationType, ULONG* state) override {
        if (auto failure = Enter("GetState")) {
            return *failure;
        }
        *state = 1;
        return S_OK;
    }
};

using Tool = BOOL (AnnovexManager::*)(MSG*);

constexpr LONG kWidth = 200;
constexpr LONG kHeight = 100;

class DrawingToolTest : public MarkupManagerTest {
protected:
    void SetUp() override {
        MarkupManagerTest::SetUp();
        moduleManager_ = std::make_unique<EnabledToolsModuleManager>(
            host_.Context(), static_cast<IQDObjectBroker*>(&host_.Broker()),
            static_cast<IQDFrameBroker*>(&host_.Frame()));
        ASSERT_TRUE(resources_.Use(ANNOVEX_RESOURCE_MODULE));
        view_ = host_.OpenView(kWidth, kHeight);
        CreateManagerOn(view_);
    }
    void TearDown() override {
        CloseManagerView();
        MarkupManagerTest::TearDown();
        resources_.Restore();
    }

    // The shape the tools draw, in the current context, floating unless told.
    void Draw(annotationType shape, annotationAnchorType anchor = ANNOVEX_FLOAT) {
        MarkupModeContext& context = object_->CurrentContext();
        context.shapeType = shape;
        context.anchorMode = anchor;
    }
    HWND Window() { return host_.ViewOf(view_).window.Window(); }
    BOOL Send(Tool tool, UINT message, LONG x, LONG y, WPARAM wParam = 0) {
        MSG msg{Window(), message, wParam, 0, 0, POINT{x, y}};
        return (object_->*tool)(&msg);
    }
    BOOL Down(Tool tool, LONG x, LONG y) { return Send(tool, WM_LBUTTONDOWN, x, y); }
    BOOL Move(Tool tool, LONG x, LONG y) { return Send(tool, WM_MOUSEMOVE, x, y); }
    BOOL Up(Tool tool, LONG x, LONG y) { return Send(tool, WM_LBUTTONUP, x, y); }
    BOOL Shift(Tool tool, bool down) {
        return Send(tool, down ? WM_KEYDOWN : WM_KEYUP, 20, 20, VK_SHIFT);
    }
    // A click of the polyline tool: its vertex is added on the button up.
    void Click(LONG x, LONG y) {
        Down(&AnnovexManager::OnPolylineToolEvent, x, y);
        Up(&AnnovexManager::OnPolylineToolEvent, x, y);
    }
    // The last click of a polyline as the window gets it: a click, then the double click and
    // its button up.
    void DoubleClick(LONG x, LONG y) {
        Click(x, y);
        Send(&AnnovexManager::OnPolylineToolEvent, WM_LBUTTONDBLCLK, x, y);
        Up(&AnnovexManager::OnPolylineToolEvent, x, y);
    }

    // The markups the tools made, oldest first.
    std::vector<const host::HostMarkup*> Made() {
        std::vector<const host::HostMarkup*> made;
        for (const auto& markup : host_.Markups().Markups()) {
            made.push_back(markup.get());
        }
        return made;
    }
    // Normalized view points of window points, as the stand-in view converts them.
    static std::vector<float> Normalized(std::initializer_list<std::pair<float, float>> points) {
        std::vector<float> result;
        for (const auto& [x, y] : points) {
            result.push_back(x / static_cast<float>(kWidth));
            result.push_back(y / static_cast<float>(kHeight));
        }
        return result;
    }
    const std::string& StatusLine() { return host_.Frame().StatusLine(); }
    std::string Prompt(UINT id) {
        char text[256] = {};
        LoadStringA(resources_.Module(), id, text, sizeof text);
        return text;
    }
    HCURSOR ViewCursor() { return host_.ViewOf(view_).window.Cursor(); }
    HCURSOR ToolCursor(WORD id) { return LoadCursorA(resources_.Module(), MAKEINTRESOURCEA(id)); }

    ResourceModuleScope resources_;
};

constexpr Tool kLine = &AnnovexManager::OnLineToolEvent;
constexpr Tool kPolyline = &AnnovexManager::OnPolylineToolEvent;
constexpr Tool kFreehand = &AnnovexManager::OnFreehandToolEvent;
constexpr Tool kText = &AnnovexManager::OnTextToolEvent;
constexpr Tool kCallout = &AnnovexManager::OnCalloutToolEvent;

// Which messages each tool takes: every message inside and outside the view, in a gesture and
// out of one. A polyline takes its mouse messages wherever they are (outside the view to ignore
// them) and Shift wherever the pointer is; a freehand stroke does not start outside.
TEST_F(DrawingToolTest, EachToolTakesItsOwnMessages) {
    enum Message { kDown, kUp, kDoubleClick, kMove, kShiftDown, kShiftUp, kOtherKey, kOther };
    struct Row {
        Message message;
        bool inside;
        bool inGesture;
        // text, callout, line, polyline, freehand
        bool taken[5];
    };
    const Row rows[] = {
        {kDown, true, false, {1, 1, 1, 1, 1}},        {kDown, false, false, {1, 1, 1, 1, 0}},
        {kDown, true, true, {1, 1, 1, 1, 1}},         {kDown, false, true, {1, 1, 1, 1, 0}},
        {kUp, true, false, {0, 0, 0, 1, 1}},          {kUp, false, false, {0, 0, 0, 1, 1}},
        {kUp, true, true, {1, 1, 1, 1, 1}},           {kUp, false, true, {1, 1, 1, 1, 1}},
        {kDoubleClick, true, false, {0, 0, 0, 1, 0}}, {kDoubleClick, false, true, {0, 0, 0, 1, 0}},
        {kMove, true, false, {0, 0, 0, 1, 0}},        {kMove, false, false, {0, 0, 0, 1, 0}},
        {kMove, true, true, {1, 1, 1, 1, 1}},         {kMove, false, true, {1, 1, 1, 1, 1}},
        {kShiftDown, true, false, {0, 0, 1, 1, 0}},   {kShiftDown, false, true, {0, 0, 1, 1, 0}},
        {kShiftUp, false, false, {0, 0, 1, 1, 0}},    {kShiftUp, true, true, {0, 0, 1, 1, 0}},
        {kOtherKey, true, false, {0, 0, 0, 0, 0}},    {kOtherKey, false, true, {0, 0, 0, 0, 0}},
        {kOther, true, false, {0, 0, 0, 0, 0}},       {kOther, false, true, {0, 0, 0, 0, 0}},
    };
    const Tool tools[] = {kText, kCallout, kLine, kPolyline, kFreehand};
    const annotationType shapes[] = {ANNOVEX_TEXT, PINNOTE_CALLOUT, ANNOVEX_LINE, ANNOVEX_POLYLINE,
                                     ANNOVEX_FREEHAND_LINE};
    const char* names[] = {"text", "callout", "line", "polyline", "freehand"};
    for (const Row& row : rows) {
        for (int t = 0; t < 5; ++t) {
            SCOPED_TRACE(std::string(names[t]) + " message " + std::to_string(row.message) +
                         (row.inside ? " inside" : " outside") +
                         (row.inGesture ? " in a gesture" : ""));
            Draw(shapes[t]);
            object_->Gesture() = DrawGesture{};
            if (row.inGesture) {
                Down(tools[t], 30, 30);
                if (tools[t] == kPolyline) {
                    Up(tools[t], 30, 30);
                }
            }
            const LONG x = row.inside ? 60 : kWidth + 10;
            BOOL taken = FALSE;
            switch (row.message) {
                case kDown:
                    taken = Down(tools[t], x, 40);
                    break;
                case kUp:
                    taken = Up(tools[t], x, 40);
                    break;
                case kDoubleClick:
                    taken = Send(tools[t], WM_LBUTTONDBLCLK, x, 40);
                    break;
                case kMove:
                    taken = Move(tools[t], x, 40);
                    break;
                case kShiftDown:
                    taken = Send(tools[t], WM_KEYDOWN, x, 40, VK_SHIFT);
                    break;
                case kShiftUp:
                    taken = Send(tools[t], WM_KEYUP, x, 40, VK_SHIFT);
                    break;
                case kOtherKey:
                    taken = Send(tools[t], WM_KEYDOWN, x, 40, 'A');
                    break;
                case kOther:
                    taken = Send(tools[t], WM_PAINT, x, 40);
                    break;
            }
            EXPECT_EQ(taken != FALSE, row.taken[t]);
            object_->CancelDrawing();
        }
    }
}

// The line: dropped within 5 pixels along both axes, along the larger axis with Shift (a tie
// is horizontal), and kept inside the view (right and bottom exclusive).
TEST_F(DrawingToolTest, TheLineIsDroppedConstrainedAndClampedAsTheMarkupReceivesIt) {
    struct Case {
        const char* what;
        POINT from, to;
        bool shift;
        bool made;
        std::pair<float, float> end;
    };
    const Case cases[] = {
        {"5 right and 5 down", {20, 20}, {25, 25}, false, false, {}},
        {"6 right", {20, 20}, {26, 20}, false, true, {26, 20}},
        {"6 up", {20, 20}, {20, 14}, false, true, {20, 14}},
        {"a Shift tie", {20, 20}, {60, 60}, true, true, {60, 20}},
        {"Shift, mostly down", {20, 20}, {30, 70}, true, true, {20, 70}},
        {"beyond the right edge", {20, 20}, {250, 30}, false, true, {199, 30}},
        {"beyond the bottom edge", {20, 20}, {30, 150}, false, true, {30, 99}},
        {"beyond the top left", {50, 50}, {-30, -5}, false, true, {0, 0}},
        {"Shift beyond the right", {20, 20}, {300, 40}, true, true, {199, 20}},
    };
    Draw(ANNOVEX_LINE);
    size_t made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LONG id = object_->NextMarkupId();
        if (c.shift) {
            Shift(kLine, true);
        }
        Down(kLine, c.from.x, c.from.y);
        Move(kLine, (c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2);
        Move(kLine, c.to.x, c.to.y);
        Up(kLine, c.to.x, c.to.y);
        if (c.shift) {
            Shift(kLine, false);
        }
        ASSERT_EQ(Made().size(), made + (c.made ? 1 : 0));
        if (!c.made) {
            EXPECT_EQ(object_->NextMarkupId(), id);
            continue;
        }
        const host::HostMarkup& line = *Made().back();
        ++made;
        EXPECT_EQ(line.Kind(), host::MarkupKind::Line);
        EXPECT_EQ(line.State().markupId, id);
        EXPECT_EQ(object_->NextMarkupId(), id + 9);
        EXPECT_THAT(line.State().points,
                    ElementsAreArray(Normalized(
                        {{static_cast<float>(c.from.x), static_cast<float>(c.from.y)}, c.end})));
    }
    // The line gets its id and both ends in one call, six zeros after them, and no vertices.
    const std::vector<std::string> calls = host_.Log().LinesOf("Line1.Set");
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(calls[0].find("SetLine(1, "), std::string::npos) << calls[0];
    EXPECT_NE(calls[0].find(", 0, 0, 0, 0, 0, 0)"), std::string::npos) << calls[0];
}

TEST_F(DrawingToolTest, APolylineNeedsThreeClicksOrTwoApartAndFollowsShiftPerVertex) {
    Draw(ANNOVEX_POLYLINE);
    // Two clicks 3 pixels apart are dropped; 6 apart make a markup.
    Click(20, 20);
    DoubleClick(23, 22);
    EXPECT_THAT(Made(), IsEmpty());
    Click(20, 20);
    DoubleClick(26, 22);
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_THAT(Made()[0]->State().points, ElementsAreArray(Normalized({{20, 20}, {26, 22}})));

    // Three clicks make one whatever their distances; the double click adds no vertex of its own.
    Click(40, 40);
    Click(41, 41);
    DoubleClick(42, 40);
    ASSERT_EQ(Made().size(), 2u);
    EXPECT_THAT(Made()[1]->State().points,
                ElementsAreArray(Normalized({{40, 40}, {41, 41}, {42, 40}})));
    EXPECT_EQ(Made()[1]->State().markupId, Made()[0]->State().markupId + 9);

    // With Shift every vertex shares x or y with the one before it.
    Shift(kPolyline, true);
    Click(10, 10);
    Click(50, 20);
    Click(60, 80);
    DoubleClick(100, 85);
    Shift(kPolyline, false);
    ASSERT_EQ(Made().size(), 3u);
    EXPECT_THAT(Made()[2]->State().points,
                ElementsAreArray(Normalized({{10, 10}, {50, 10}, {50, 80}, {100, 80}})));

    // Mouse messages outside the view are ignored: the vertex beyond the edge is not added.
    Click(10, 10);
    Click(kWidth + 20, 50);
    Click(30, 60);
    DoubleClick(70, 60);
    ASSERT_EQ(Made().size(), 4u);
    EXPECT_THAT(Made()[3]->State().points,
                ElementsAreArray(Normalized({{10, 10}, {30, 60}, {70, 60}})));
}

// A Shift released while the pointer is outside the view still ends the constraint.
TEST_F(DrawingToolTest, APolylinesShiftReleasedOutsideTheViewDoesNotStick) {
    Draw(ANNOVEX_POLYLINE);
    Shift(kPolyline, true);
    Click(10, 10);
    EXPECT_TRUE(Send(kPolyline, WM_KEYUP, kWidth + 30, 50, VK_SHIFT));
    EXPECT_FALSE(object_->Gesture().shiftHeld);
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_POLYLINE_NEXT));
    Click(50, 40);
    DoubleClick(90, 70);
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_THAT(Made()[0]->State().points,
                ElementsAreArray(Normalized({{10, 10}, {50, 40}, {90, 70}})));
}

TEST_F(DrawingToolTest, AFreehandStrokeKeepsItsClampedPointsAndNeedsMoreThanOneOfThem) {
    Draw(ANNOVEX_FREEHAND_LINE);
    // A button up without a stroke only resets the prompt and cursor and redraws.
    const int draws = host_.ViewOf(view_).view.DrawCount();
    EXPECT_TRUE(Up(kFreehand, 30, 30));
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_FREEHAND));
    EXPECT_EQ(ViewCursor(), ToolCursor(IDC_TOOL_FREEHAND));
    EXPECT_EQ(host_.ViewOf(view_).view.DrawCount(), draws + 1);
    EXPECT_THAT(Made(), IsEmpty());

    // One move 5 pixels away leaves two points, dropped; the host's message gets the clamped point.
    Down(kFreehand, 20, 20);
    Move(kFreehand, 25, 15);
    Up(kFreehand, 25, 15);
    EXPECT_THAT(Made(), IsEmpty());

    Down(kFreehand, 20, 20);
    Move(kFreehand, 60, 30);
    MSG beyond{Window(), WM_MOUSEMOVE, 0, 0, 0, POINT{kWidth + 50, -7}};
    EXPECT_TRUE(object_->OnFreehandToolEvent(&beyond));
    EXPECT_EQ(beyond.pt.x, kWidth - 1);
    EXPECT_EQ(beyond.pt.y, 0);
    Move(kFreehand, 120, 90);
    Up(kFreehand, 120, 90);
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_EQ(Made()[0]->Kind(), host::MarkupKind::Freehand);
    EXPECT_THAT(Made()[0]->State().points,
                ElementsAreArray(Normalized({{20, 20}, {60, 30}, {199, 0}, {120, 90}})));
    EXPECT_FALSE(object_->Gesture().dragging);
}

TEST_F(DrawingToolTest, TheLinesPromptsAndCursorsThroughAGesture) {
    Draw(ANNOVEX_LINE);
    Down(kLine, 20, 20);
    EXPECT_EQ(ViewCursor(), LoadCursorA(nullptr, IDC_CROSS));
    Move(kLine, 40, 30);
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_LINE_END));
    Shift(kLine, true);
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_STRAIGHT_LINE_END));
    Shift(kLine, false);
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_LINE_END));
    Up(kLine, 60, 30);
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_LINE));
    EXPECT_EQ(ViewCursor(), ToolCursor(IDC_TOOL_LINE));
    Shift(kLine, true);
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_STRAIGHT_LINE));
    Shift(kLine, false);
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_LINE));
    EXPECT_THAT(object_->Gesture().currentPoints.GetCount(), 0);

    // The polyline's finish shows the start prompt that fits the Shift key.
    Draw(ANNOVEX_POLYLINE);
    Click(10, 10);
    EXPECT_EQ(ViewCursor(), LoadCursorA(nullptr, IDC_CROSS));
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_POLYLINE_NEXT));
    Shift(kPolyline, true);
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_STRAIGHT_POLYLINE_NEXT));
    Click(60, 40);
    DoubleClick(90, 50);
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_STRAIGHT_POLYLINE));
    EXPECT_EQ(ViewCursor(), ToolCursor(IDC_TOOL_POLYLINE));
    Shift(kPolyline, false);
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_POLYLINE));
    EXPECT_EQ(object_->Gesture().gestureWindow, nullptr);
}

// In anchored mode a finished shape hangs on the picked part and sends the input back to the
// pick sink, with the anchor cursor and prompt, so the next shape starts with a new pick.
TEST_F(DrawingToolTest, AnAnchoredLineEndsWithThePickSinkAdvisedAgain) {
    Draw(ANNOVEX_LINE, ANNOVEX_ANCHOR);
    object_->Picked().nodeInstance = 7;
    host::ViewInteraction& interaction = host_.Interaction().ViewInteractionOf(view_);
    auto advises = [&] {
        size_t count = 0;
        for (const std::string& line : host_.Log().Lines()) {
            count += line.find(".AdvisePickSink(") != std::string::npos ? 1u : 0u;
        }
        return count;
    };
    const size_t before = advises();
    Down(kLine, 20, 20);
    Up(kLine, 80, 60);
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_TRUE(Made()[0]->State().anchored);
    EXPECT_EQ(advises(), before + 1);
    EXPECT_EQ(interaction.PickSinkCount(), 1u);
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_SHAPE_ANCHORED));
    EXPECT_EQ(ViewCursor(), ToolCursor(IDC_TOOL_ANCHOR));

    // A dropped one ends alike.
    Down(kLine, 20, 20);
    Up(kLine, 22, 21);
    EXPECT_EQ(Made().size(), 1u);
    EXPECT_EQ(advises(), before + 2);
    EXPECT_EQ(interaction.PickSinkCount(), 1u);
    EXPECT_EQ(StatusLine(), Prompt(IDS_PROMPT_SHAPE_ANCHORED));
}

// The text and callout tools keep the normalized point of their button down and hand it over on
// the button up; outside the view nothing is kept, so the button up opens nothing.
TEST_F(DrawingToolTest, TheTextToolKeepsItsPointOnlyInsideTheView) {
    Draw(ANNOVEX_TEXT);
    EXPECT_TRUE(Down(kText, kWidth + 5, 10));
    EXPECT_FALSE(object_->Gesture().textPoint.has_value());
    EXPECT_FALSE(Up(kText, kWidth + 5, 10));
    EXPECT_TRUE(Down(kText, 50, 25));
    ASSERT_TRUE(object_->Gesture().textPoint.has_value());
    EXPECT_FLOAT_EQ(object_->Gesture().textPoint->x, 0.25f);
    EXPECT_FLOAT_EQ(object_->Gesture().textPoint->y, 0.25f);
    EXPECT_TRUE(Up(kText, 50, 25));
    EXPECT_FALSE(object_->Gesture().dragging);
}

}  // namespace
}  // namespace markup_testing

// The rectangle, polygon, ellipse and inset image tools driven by window messages: for each a
// table of gestures and the points, shape values and ids the host's markup received; which
// messages each tool consumes; the prompts through a gesture; anchored drawing's return to the
// pick.
#include <optional>

#include "platform/controls/DialogScript.h"
#include "platform/gdi/PixelSurface.h"
#include "platform/kernel/PathForm.h"
#include "platform/user/Paint.h"
#include "tests/support/MessageCapture.h"
#include "tests/tools/support/ToolGestureFixture.h"

namespace tools_testing {
namespace {

using host::HostMarkup;
using host::MarkupKind;
using ::testing::ElementsAreArray;
using ::testing::FloatNear;
using ::testing::IsEmpty;
using ::testing::Pointwise;
using Points = std::vector<std::pair<LONG, LONG>>;

// One gesture and what it must make: the corners or vertices in view pixels (nothing made when
// empty) and the shape flag (square or circle with Shift).
struct GestureCase {
    const char* name;
    std::vector<GestureStep> steps;
    Points points;
    LONG shapeFlag = 0;
};

class ClosedShapeToolTest : public ToolGestureTest {
public:
    void SetUp() override {
        ToolGestureTest::SetUp();
        for (annotationType shape :
             {ANNOVEX_RECTANGLE, ANNOVEX_POLYGON, ANNOVEX_ELLIPSE, ANNOVEX_INSET_IMAGE}) {
            ChooseTool(shape);
        }
    }

protected:
    // Plays each case and checks the markup it made (or that it made none); every made markup
    // takes the next id, 9 above the one before, and is attached.
    void CheckGestures(Tool tool, MarkupKind kind, const std::vector<GestureCase>& cases) {
        for (const GestureCase& c : cases) {
            SCOPED_TRACE(c.name);
            const size_t before = MarkupsOf(kind).size();
            const LONG id = object_->NextMarkupId();
            Play(tool, c.steps);
            const std::vector<HostMarkup*> made = MarkupsOf(kind);
            if (c.points.empty()) {
                EXPECT_EQ(made.size(), before);
                EXPECT_EQ(object_->NextMarkupId(), id);
                continue;
            }
            ASSERT_EQ(made.size(), before + 1);
            const host::MarkupState& state = made.back()->State();
            // A polygon's vertices went to the normalized view and back: near, not equal.
            EXPECT_THAT(state.points, Pointwise(FloatNear(1e-6f), Normalized(c.points)));
            EXPECT_EQ(state.markupId, id);
            EXPECT_EQ(state.shapeFlag, c.shapeFlag);
            EXPECT_EQ(object_->NextMarkupId(), id + 9);
            EXPECT_TRUE(Attached(*made.back()));
            // The gesture is over: nothing is kept for the next one.
            EXPECT_FALSE(object_->Gesture().dragging);
            EXPECT_EQ(object_->Gesture().currentPoints.GetCount(), 0);
        }
    }
    // The image file of 40 x 20 pixels chosen for the inset image tool.
    void ChooseImage() {
        auto script = std::make_shared<DialogScript>();
        ScopedDialogDriver use(script);
        script->ExpectFileDialog().Pick(std::string(ANNOVEX_IMAGE_FIXTURES) + "/rgb-lzw-tiles.tif");
        object_->ChooseInsetImage();
        ASSERT_THAT(script->Problems(), IsEmpty());
        ASSERT_EQ(object_->InsetImageSize().cx, 40);
    }
};

const ToolGestureTest::Tool kRectangle = &AnnovexManager::OnRectangleToolEvent;
const ToolGestureTest::Tool kPolygon = &AnnovexManager::OnPolygonToolEvent;
const ToolGestureTest::Tool kEllipse = &AnnovexManager::OnEllipseToolEvent;
const ToolGestureTest::Tool kInsetImage = &AnnovexManager::OnInsetImageToolEvent;

TEST_F(ClosedShapeToolTest, RectangleGesturesGiveTheirCornersInOneOrder) {
    CheckGestures(
        kRectangle, MarkupKind::Rectangle,
        {
            {"down right",
             {Down(100, 100), Move(120, 110), Move(140, 120), Up(140, 120)},
             {{100, 100}, {100, 120}, {140, 120}, {140, 100}}},
            {"up left, the same corners",
             {Down(140, 120), Move(100, 100), Up(100, 100)},
             {{100, 100}, {100, 120}, {140, 120}, {140, 100}}},
            {"a square with Shift",
             {Down(100, 100), ShiftDown(), Move(140, 120), Up(140, 120), ShiftUp()},
             {{100, 100}, {100, 140}, {140, 140}, {140, 100}},
             1},
            {"a square up and left",
             {ShiftDown(), Down(100, 100), Up(90, 70), ShiftUp()},
             {{70, 70}, {70, 100}, {100, 100}, {100, 70}},
             1},
            {"flat, straight right",
             {Down(100, 100), Up(150, 100)},
             {{100, 100}, {100, 100}, {150, 100}, {150, 100}}},
            {"released beyond the view: clamped inside it",
             {Down(300, 200), Move(700, 500), Up(700, 500)},
             {{300, 200}, {300, 299}, {399, 299}, {399, 200}}},
            {"five pixels both ways: dropped", {Down(100, 100), Up(105, 95)}, {}},
            {"pressed outside the view: nothing starts", {Down(450, 100), Up(300, 250)}, {}},
        });
}

TEST_F(ClosedShapeToolTest, PolygonClicksCloseOnTheDoubleClick) {
    // A double click's first click adds the vertex under the pointer; the button up after the
    // double click adds nothing.
    const auto click = [](LONG x, LONG y) {
        return std::vector<GestureStep>{Down(x, y), Up(x, y)};
    };
    const auto steps = [](std::initializer_list<std::vector<GestureStep>> parts) {
        std::vector<GestureStep> all;
        for (const auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    const std::vector<GestureStep> close = {DoubleClick(150, 200), Up(150, 200)};
    CheckGestures(
        kPolygon, MarkupKind::Polygon,
        {
            {"a triangle",
             steps({click(100, 100), {Move(180, 110)}, click(200, 100), click(150, 200), close}),
             {{100, 100}, {200, 100}, {150, 200}}},
            {"two vertices apart",
             steps({click(100, 100), click(150, 200), close}),
             {{100, 100}, {150, 200}}},
            {"two vertices 3 pixels apart: dropped",
             steps({click(150, 200),
                    {Move(153, 198)},
                    click(153, 198),
                    {DoubleClick(153, 198), Up(153, 198)}}),
             {}},
            {"one vertex: dropped", steps({click(150, 200), close}), {}},
            {"straight segments with Shift",
             steps({click(100, 100),
                    {ShiftDown()},
                    click(200, 130),
                    click(190, 200),
                    {ShiftUp()},
                    click(150, 200),
                    close}),
             {{100, 100}, {200, 100}, {200, 200}, {150, 200}}},
            {"a click on the right edge is outside; one on the left edge stays at 0",
             steps({click(400, 100), click(0, 100), click(100, 250), click(150, 200), close}),
             {{0, 100}, {100, 250}, {150, 200}}},
            {"a double click outside the view leaves it open",
             steps({click(100, 100),
                    click(200, 100),
                    {DoubleClick(500, 100), Up(500, 100)},
                    click(150, 200),
                    close}),
             {{100, 100}, {200, 100}, {150, 200}}},
        });
}

TEST_F(ClosedShapeToolTest, EllipseGivesCentreRadiiAndOutline) {
    struct Case {
        const char* name;
        std::vector<GestureStep> steps;
        LONG centreX, centreY;
        double radiusX, radiusY;  // view pixels
        LONG circle;
    };
    const Case cases[] = {
        {"down right", {Down(100, 100), Move(130, 130), Up(140, 120)}, 120, 110, 20, 10, 0},
        {"up left, the same ellipse", {Down(140, 120), Up(100, 100)}, 120, 110, 20, 10, 0},
        {"a circle with Shift",
         {ShiftDown(), Down(100, 100), Up(140, 120), ShiftUp()},
         120,
         120,
         20,
         20,
         1},
        {"up right", {Down(100, 100), Up(140, 80)}, 120, 90, 20, 10, 0},
        {"corners that meet in x after clamping: radius 1 across",
         {Down(399, 100), Up(600, 200)},
         399,
         150,
         1,
         50,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LONG id = object_->NextMarkupId();
        Play(kEllipse, c.steps);
        const std::vector<HostMarkup*> made = MarkupsOf(MarkupKind::Ellipse);
        ASSERT_FALSE(made.empty());
        const host::MarkupState& state = made.back()->State();
        EXPECT_EQ(state.markupId, id);
        EXPECT_EQ(state.shapeFlag, c.circle);
        EXPECT_EQ(state.shapeValues[0], -1.0);
        EXPECT_DOUBLE_EQ(
            state.shapeValues[1],
            static_cast<double>(static_cast<float>(c.radiusX / static_cast<double>(kWidth))));
        EXPECT_DOUBLE_EQ(
            state.shapeValues[2],
            static_cast<double>(static_cast<float>(c.radiusY / static_cast<double>(kHeight))));
        // The centre, then 63 points of the outline from angle 0 (the rightmost point).
        ASSERT_EQ(state.points.size(), 2u * 64u);
        EXPECT_THAT(std::vector<float>(state.points.begin(), state.points.begin() + 4),
                    Pointwise(FloatNear(1e-6f),
                              Normalized({{c.centreX, c.centreY},
                                          {c.centreX + static_cast<LONG>(c.radiusX), c.centreY}})));
        EXPECT_TRUE(Attached(*made.back()));
        EXPECT_EQ(object_->GestureValues()[0], -1.0);
    }
    const size_t made = MarkupsOf(MarkupKind::Ellipse).size();
    Play(kEllipse, {Down(100, 100), Up(104, 97)});
    EXPECT_EQ(MarkupsOf(MarkupKind::Ellipse).size(), made);
}

TEST_F(ClosedShapeToolTest, InsetImageFollowsTheImagesAspectRatio) {
    ChooseImage();  // 40 x 20
    CheckGestures(kInsetImage, MarkupKind::InsetImage,
                  {
                      {"60 right and 5 down: 60 x 30 going down",
                       {Down(100, 100), Move(130, 140), Up(160, 105)},
                       {{100, 100}, {100, 130}, {160, 130}, {160, 100}}},
                      {"up and left",
                       {Down(200, 200), Up(140, 190)},
                       {{140, 170}, {140, 200}, {200, 200}, {200, 170}}},
                      {"clamped to the view",
                       {Down(340, 250), Up(420, 260)},
                       {{340, 250}, {340, 290}, {399, 290}, {399, 250}}},
                      // Its size follows the horizontal reach alone, so a vertical drag would
                      // make an image of no width.
                      {"straight down: dropped", {Down(100, 100), Up(103, 200)}, {}},
                      {"Shift changes nothing",
                       {Down(100, 100), ShiftDown(), Up(160, 105), ShiftUp()},
                       {{100, 100}, {100, 130}, {160, 130}, {160, 100}}},
                  });
    const std::vector<HostMarkup*> made = MarkupsOf(MarkupKind::InsetImage);
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.back()->State().imagePath,
              ToWindowsPath(std::string(ANNOVEX_IMAGE_FIXTURES) + "/rgb-lzw-tiles.tif"));
}

// Which messages each tool takes from the view: idle (nothing pressed) and while dragging.
TEST_F(ClosedShapeToolTest, EachToolConsumesItsOwnMessages) {
    ChooseImage();
    const GestureStep otherKey{WM_KEYDOWN, 0, 0, static_cast<WPARAM>('A')};
    const GestureStep otherMessage{WM_RBUTTONDOWN, 10, 10};
    struct Case {
        const char* name;
        Tool tool;
        // Idle: up, double click, move, Shift down, Shift up, another key, another message;
        // then, after a button down inside the view: move, up.
        std::vector<BOOL> idle;
        std::vector<BOOL> dragging;
    };
    const Case cases[] = {
        {"rectangle", kRectangle, {0, 0, 1, 1, 1, 0, 0}, {1, 1}},
        {"polygon", kPolygon, {1, 1, 1, 1, 1, 0, 0}, {1, 1}},
        {"ellipse", kEllipse, {0, 0, 0, 1, 1, 0, 0}, {1, 1}},
        {"inset image", kInsetImage, {0, 0, 1, 0, 0, 0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Play(c.tool, {Up(10, 10), DoubleClick(10, 10), Move(10, 10), ShiftDown(),
                                ShiftUp(), otherKey, otherMessage}),
                  c.idle);
        EXPECT_EQ(Play(c.tool, {Down(10, 10)}), std::vector<BOOL>{1});
        EXPECT_EQ(Play(c.tool, {Move(100, 100), Up(100, 100)}), c.dragging);
        // The polygon goes on until its double click.
        Play(c.tool, {DoubleClick(100, 100), Up(100, 100)});
    }
}

// While a shape is dragged or clicked together, the view window shows the rubber band of the
// latest position only (the first position reaches beyond the last one, so a band left behind
// would show outside it); a gesture that ends without a markup leaves the view as it was.
TEST_F(ClosedShapeToolTest, TheRubberBandShowsTheLatestPositionAndGoesWithTheGesture) {
    ChooseImage();  // 40 x 20
    struct Case {
        const char* name;
        Tool tool;
        std::vector<GestureStep> band;
        RECT last;  // what the last position spans
        std::vector<GestureStep> end;
    };
    const std::vector<GestureStep> dropped = {Move(103, 102), Up(103, 102)};
    const Case cases[] = {
        {"rectangle",
         kRectangle,
         {Down(100, 100), Move(200, 180), Move(140, 120)},
         {100, 100, 140, 120},
         dropped},
        {"ellipse",
         kEllipse,
         {Down(100, 100), Move(200, 180), Move(140, 120)},
         {100, 100, 140, 120},
         dropped},
        {"inset image",
         kInsetImage,
         {Down(100, 100), Move(220, 160), Move(160, 120)},
         {100, 100, 160, 130},
         dropped},
        {"polygon",
         kPolygon,
         {Down(100, 100), Up(100, 100), Move(220, 200), Move(150, 140)},
         {100, 100, 150, 140},
         {DoubleClick(100, 100), Up(100, 100)}},
    };
    host::ViewWindow& window = host_.ViewOf(view_).window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.Repaint();
        const std::shared_ptr<PixelSurface> surface = GetWindowSurface(window.Window());
        ASSERT_TRUE(surface);
        const PixelSurface before = *surface;
        const auto changed = [&](bool& outside) {
            int count = 0;
            outside = false;
            for (LONG y = 0; y < kHeight; ++y) {
                for (LONG x = 0; x < kWidth; ++x) {
                    if (surface->Pixel(x, y) != before.Pixel(x, y)) {
                        ++count;
                        outside = outside || x < c.last.left - 1 || x > c.last.right + 1 ||
                                  y < c.last.top - 1 || y > c.last.bottom + 1;
                    }
                }
            }
            return count;
        };
        Play(c.tool, c.band);
        bool outside = false;
        EXPECT_GT(changed(outside), 0);
        EXPECT_FALSE(outside);
        Play(c.tool, c.end);
        EXPECT_EQ(changed(outside), 0);
    }
}

TEST_F(ClosedShapeToolTest, PromptsAndCursorsFollowTheGestureShiftAndFill) {
    object_->CurrentContext().fillMode = ANNOVEX_FILL;
    Send(kRectangle, Down(100, 100));
    EXPECT_EQ(ShownCursor(), 32515u);  // the system cross while the gesture runs
    Send(kRectangle, Move(120, 110));
    EXPECT_EQ(StatusLine(),
              "Select ending point for the filled rectangle (hold shift for filled square)");
    Send(kRectangle, ShiftDown());
    EXPECT_EQ(StatusLine(), "Select ending point of the filled square");
    Send(kRectangle, Up(140, 140));
    // Shift is still held after the square: the next one starts as a square.
    EXPECT_EQ(StatusLine(), "Select beginning point of the filled square");
    EXPECT_EQ(ShownCursor(), 140u);
    Send(kRectangle, ShiftUp());
    EXPECT_EQ(StatusLine(),
              "Select beginning point of the filled rectangle (hold shift for filled square)");
    EXPECT_EQ(ShownCursor(), 126u);

    object_->CurrentContext().fillMode = ANNOVEX_WIREFRAME;
    Send(kEllipse, ShiftDown());
    EXPECT_EQ(StatusLine(), "Select beginning point of the circle");
    EXPECT_EQ(ShownCursor(), 137u);
    Send(kEllipse, ShiftUp());
    EXPECT_EQ(ShownCursor(), 128u);

    Play(kPolygon, {Down(100, 100), Up(100, 100)});
    EXPECT_EQ(StatusLine(),
              "Select next point or double click to finish polygon (hold shift for straight line "
              "segment)");
    Send(kPolygon, ShiftDown());
    EXPECT_EQ(StatusLine(),
              "Select next point or double click to finish the straight line polygon segment");
    Send(kPolygon, ShiftUp());
    Play(kPolygon, {DoubleClick(100, 100), Up(100, 100)});
    EXPECT_EQ(StatusLine(),
              "Select beginning point of the polygon (hold shift for straight line segment)");
    EXPECT_EQ(ShownCursor(), 134u);

    ChooseImage();
    Play(kInsetImage, {Down(100, 100), Move(150, 120)});
    EXPECT_EQ(StatusLine(), "Select ending point of the inset image");
    Send(kInsetImage, Up(150, 120));
    EXPECT_EQ(StatusLine(), "Select beginning point of the inset image");
    EXPECT_EQ(ShownCursor(), 145u);
}

// In anchored drawing each finished shape sends the input back to the pick, with the anchor
// cursor and prompt.
TEST_F(ClosedShapeToolTest, AnchoredShapesReturnToThePick) {
    object_->CurrentContext().anchorMode = ANNOVEX_ANCHOR;
    object_->CurrentContext().shapeType = ANNOVEX_ELLIPSE;
    Play(kEllipse, {Down(100, 100), Up(140, 120)});
    EXPECT_EQ(MarkupsOf(MarkupKind::Ellipse).size(), 1u);
    EXPECT_EQ(StatusLine(), "Position cursor where shape is to be anchored and click");
    EXPECT_EQ(ShownCursor(), 142u);
    EXPECT_EQ(PickSinksHeld(), 1u);
    EXPECT_EQ(EventSinksHeld(), 0u);
}

}  // namespace
}  // namespace tools_testing

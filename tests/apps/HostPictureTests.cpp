// The host program's views as a person sees them: mouse and key input reaches the view's window
// with the key state set, and a picture of the view is a PNG of the view's size showing the
// model's parts where the camera puts them, the cursor at the mouse point, background elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "apps/annovex-host/CategoryLookup.h"
#include "apps/annovex-host/HostRun.h"
#include "host/ProductModel.h"
#include "host/ViewRenderer.h"
#include "host/ViewWindow.h"
#include "platform/user/KeyState.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempHive.h"

namespace hostapp {
namespace {

class HostPictureTest : public ::testing::Test {
protected:
    int Run(const std::string& scriptText) {
        ScriptParseResult script = ParseSessionScript(scriptText, "t.session");
        EXPECT_TRUE(script.ok) << script.error;
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::tmpfile(), &std::fclose);
        Transcript transcript(sink.get());
        const int status =
            RunHost({ANNOVEX_MODULE_CURRENT, kLateLoadableCategory, "t.session", out_.Path()},
                    script.commands, transcript);
        lines_ = transcript.Lines();
        return status;
    }
    // The pixels where the second picture of the output folder differs from the first (none,
    // and the test failed, when either is unreadable or their sizes differ).
    std::vector<POINT> ChangedPixels(const char* before, const char* after) const {
        const PngFile first = PngFile::Read(out_.File(before));
        const PngFile second = PngFile::Read(out_.File(after));
        std::vector<POINT> changed;
        if (!first.ok || !second.ok || first.width != second.width ||
            first.height != second.height) {
            ADD_FAILURE() << before << " and " << after << " are not two pictures of one size";
            return changed;
        }
        for (LONG y = 0; y < second.height; ++y) {
            for (LONG x = 0; x < second.width; ++x) {
                if (second.At(x, y) != first.At(x, y))
                    changed.push_back(POINT{x, y});
            }
        }
        return changed;
    }
    bool HasLine(const std::string& part) const {
        for (const std::string& line : lines_) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    TempHive hive_;
    TempFolder out_;
    std::vector<std::string> lines_;
};

TEST_F(HostPictureTest, APictureShowsTheModelWhereTheCameraPutsItAndTheCursorAtTheMouse) {
    ASSERT_EQ(Run("open-view main 640x360\n"
                  "picture main plain.png\n"
                  "mouse main move 40 300\n"
                  "picture main main.png\n"),
              0);
    EXPECT_TRUE(
        HasLine("of the model 'Bench vise' (8 parts in 3 assemblies) in a window of 640 x 360"));
    EXPECT_TRUE(
        HasLine("host sends WM_MOUSEMOVE at (40, 300) to view 'main'; it shows the "
                "arrow cursor"));
    EXPECT_TRUE(
        HasLine("host writes a picture of view 'main' (640 x 360, the cursor at (40, "
                "300)) to main.png"));
    PngFile plain = PngFile::Read(out_.File("plain.png"));
    PngFile picture = PngFile::Read(out_.File("main.png"));
    ASSERT_TRUE(plain.ok);
    ASSERT_TRUE(picture.ok);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 360);

    // Every part shows at the centre of a face of its own, in that face's shade.
    const host::ProductModel model = host::ProductModel::BenchVise();
    const std::vector<host::SceneFace> faces =
        host::ProjectScene(model.Boxes(), picture.width, picture.height);
    for (const host::ModelNode& node : model.Nodes()) {
        if (!node.part)
            continue;
        SCOPED_TRACE(node.name);
        bool shown = false;
        for (const host::SceneFace& face : faces) {
            const POINT centre = face.Centre();
            shown |= face.part == node.name && picture.At(centre.x, centre.y) == face.colour;
        }
        EXPECT_TRUE(shown);
    }
    // Background at the edges, away from the model.
    for (POINT p : {POINT{0, 0}, POINT{639, 0}, POINT{639, 359}, POINT{320, 2}})
        EXPECT_EQ(picture.At(p.x, p.y), host::kViewBackground) << p.x << "," << p.y;

    // The cursor: the two pictures differ only in a cursor-sized box at the mouse point, and
    // do differ there.
    LONG changed = 0;
    for (LONG y = 0; y < picture.height; ++y) {
        for (LONG x = 0; x < picture.width; ++x) {
            if (picture.At(x, y) == plain.At(x, y))
                continue;
            ++changed;
            EXPECT_TRUE(x >= 40 - 32 && x < 40 + 32 && y >= 300 - 32 && y < 300 + 32)
                << x << "," << y;
        }
    }
    EXPECT_GT(changed, 20);
}

// A rectangle and an inset image (no image file: its frame, crossed) the host makes from two
// corners of the script show in the picture, and nothing else changes.
TEST_F(HostPictureTest, ARectangleAndAnInsetImageOfTwoCornersAreDrawn) {
    ASSERT_EQ(Run("open-view main 640x360\n"
                  "picture main plain.png\n"
                  "add-markup main rectangle 40 40 200 160\n"
                  "add-markup main inset-image 600 320 400 200\n"
                  "picture main markups.png\n"),
              0);
    const RECT boxes[] = {{40, 40, 200, 160}, {400, 200, 600, 320}};
    LONG changedIn[2] = {0, 0};
    for (const POINT& p : ChangedPixels("plain.png", "markups.png")) {
        bool inBox = false;
        for (size_t i = 0; i < std::size(boxes); ++i) {
            const RECT& box = boxes[i];
            if (p.x >= box.left - 2 && p.x <= box.right + 2 && p.y >= box.top - 2 &&
                p.y <= box.bottom + 2) {
                ++changedIn[i];
                inBox = true;
            }
        }
        EXPECT_TRUE(inBox) << p.x << "," << p.y;
    }
    // At least most of each outline.
    EXPECT_GT(changedIn[0], 400);
    EXPECT_GT(changedIn[1], 500);
}

// An ellipse the host makes from two corners of the script shows as an ellipse in that box: its
// outline at the box's four sides, nothing in the box's corners or outside the box.
TEST_F(HostPictureTest, AnEllipseOfTwoCornersIsDrawnInItsBox) {
    ASSERT_EQ(Run("open-view main 640x360\n"
                  "picture main plain.png\n"
                  "add-markup main ellipse 440 40 200 200\n"
                  "picture main ellipse.png\n"),
              0);
    const std::vector<POINT> changed = ChangedPixels("plain.png", "ellipse.png");
    const RECT box = {200, 40, 440, 200};
    for (const POINT& p : changed) {
        EXPECT_TRUE(p.x >= box.left - 2 && p.x <= box.right + 2 && p.y >= box.top - 2 &&
                    p.y <= box.bottom + 2)
            << p.x << "," << p.y;
        // Not in the box's corners, which a rectangle would reach.
        const double nx = (p.x - 320) / 120.0, ny = (p.y - 120) / 80.0;
        EXPECT_LE(nx * nx + ny * ny, 1.2) << p.x << "," << p.y;
    }
    for (POINT side : {POINT{440, 120}, POINT{200, 120}, POINT{320, 40}, POINT{320, 200}}) {
        EXPECT_TRUE(std::any_of(changed.begin(), changed.end(),
                                [&](const POINT& p) {
                                    return std::abs(p.x - side.x) <= 2 &&
                                           std::abs(p.y - side.y) <= 2;
                                }))
            << side.x << "," << side.y;
    }
    EXPECT_GT(changed.size(), 500u);
}

TEST_F(HostPictureTest, InputReachesTheViewWindowWithTheKeyStateSet) {
    host::ViewWindow window(7, 320, 200, host::ProductModel::BenchVise().Boxes());
    std::vector<MSG> seen;
    std::vector<bool> shiftHeld;
    window.AddMessageListener([&](const MSG& message) {
        seen.push_back(message);
        shiftHeld.push_back(GetKeyState(VK_SHIFT) < 0);
    });
    window.Mouse(WM_LBUTTONDOWN, 10, 20, true, false);
    window.Mouse(WM_MOUSEMOVE, 30, 40, false, true);
    window.Mouse(WM_LBUTTONUP, 30, 41, false, false);
    window.Key('A', true, false);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // released again after the input
    struct Expected {
        UINT message;
        WPARAM wParam;
        LONG x, y;
        bool shift;
    };
    const Expected expected[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 10, 20, true},
        {WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, 30, 40, false},
        {WM_LBUTTONUP, 0, 30, 41, false},
        {WM_KEYDOWN, VK_SHIFT, 30, 41, true},
        {WM_KEYDOWN, 'A', 30, 41, true},
        {WM_KEYUP, 'A', 30, 41, true},
        {WM_KEYUP, VK_SHIFT, 30, 41, false},
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].hwnd, window.Window());
        EXPECT_EQ(seen[i].message, expected[i].message);
        EXPECT_EQ(seen[i].wParam, expected[i].wParam);
        EXPECT_EQ(seen[i].pt.x, expected[i].x);
        EXPECT_EQ(seen[i].pt.y, expected[i].y);
        EXPECT_EQ(shiftHeld[i], expected[i].shift);
        if (expected[i].message != WM_KEYDOWN && expected[i].message != WM_KEYUP) {
            EXPECT_EQ(GET_X_LPARAM(seen[i].lParam), expected[i].x);
            EXPECT_EQ(GET_Y_LPARAM(seen[i].lParam), expected[i].y);
        }
    }
    // A view's points map onto the unit square of its drawing area.
    const float corner[2] = {320, 100};
    float normalized[2] = {};
    window.Mapping().NormalizedFromScreen(corner, normalized);
    EXPECT_EQ(normalized[0], 1.0f);
    EXPECT_EQ(normalized[1], 0.5f);
}

TEST_F(HostPictureTest, APictureOfAViewThatIsNotOpenIsAnError) {
    EXPECT_EQ(Run("open-view main 64x64\npicture side side.png\nopen-view never\n"), 1);
    EXPECT_TRUE(HasLine("error: t.session:2: no view 'side' is open"));
    EXPECT_EQ(Run("open-view main 64x64\npicture main annovex-host.log\n"), 1);
    EXPECT_TRUE(HasLine("annovex-host.log is the host program's own account"));
}

TEST(BuiltInModelTest, EveryPartHasABoxOfItsOwn) {
    const host::ProductModel model = host::ProductModel::BenchVise();
    const std::vector<host::SceneBox> boxes = model.Boxes();
    for (const host::ModelNode& node : model.Nodes()) {
        if (!node.part)
            continue;
        bool found = false;
        for (const host::SceneBox& box : boxes) {
            found |= box.part == node.name && box.low[0] < box.high[0] &&
                     box.low[1] < box.high[1] && box.low[2] < box.high[2];
        }
        EXPECT_TRUE(found) << node.name;
    }
    EXPECT_EQ(boxes.size(), model.PartCount());
}

}  // namespace
}  // namespace hostapp

// Drawing as a person draws, end to end: a script picks the tools from the module's menu
// commands, drags and clicks in a small view with line ends chosen, and the picture of the view
// matches the reference kept beside this test (tests/apps/references) pixel for pixel.
// ANNOVEX_WRITE_DRAWING_REFERENCE=1 writes the reference from the run instead (inspect it before
// keeping it).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "apps/annovex-host/CategoryLookup.h"
#include "apps/annovex-host/HostRun.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempHive.h"

namespace hostapp {
namespace {

// One markup of each drawing tool that makes one from a gesture alone, in a 240 x 160 view: a
// line ending in a filled arrow, a polyline with a circle at its start and an X at its end, a
// freehand stroke ending in an open arrow, then a rectangle, an ellipse and a polygon, filled
// as the fill mode starts.
const char kDrawingScript[] =
    "open-view main 240x160\n"
    "menu 147\n"
    "line-ends none filled-arrow\n"
    "menu 148\n"
    "mouse main down 15 15\n"
    "mouse main move 60 25\n"
    "mouse main up 110 25\n"
    "line-ends circle cross\n"
    "menu 149\n"
    "mouse main down 20 60\n"
    "mouse main up 20 60\n"
    "mouse main down 70 45\n"
    "mouse main up 70 45\n"
    "mouse main move 100 60\n"
    "mouse main down 140 75\n"
    "mouse main up 140 75\n"
    "mouse main dblclick 140 75\n"
    "mouse main up 140 75\n"
    "line-ends none arrow\n"
    "menu 150\n"
    "mouse main down 15 100\n"
    "mouse main move 35 90\n"
    "mouse main move 55 105\n"
    "mouse main move 80 95\n"
    "mouse main move 100 110\n"
    "mouse main up 100 110\n"
    "menu 151\n"
    "mouse main down 170 10\n"
    "mouse main move 200 30\n"
    "mouse main up 230 45\n"
    "menu 153\n"
    "mouse main down 170 60\n"
    "mouse main move 190 80\n"
    "mouse main up 220 95\n"
    "menu 152\n"
    "mouse main down 130 120\n"
    "mouse main up 130 120\n"
    "mouse main down 200 115\n"
    "mouse main up 200 115\n"
    "mouse main down 220 150\n"
    "mouse main up 220 150\n"
    "mouse main dblclick 220 150\n"
    "mouse main up 220 150\n"
    "mouse main move 235 155\n"
    "list main\n"
    "picture main drawing.png\n";

TEST(DrawingPictureTest, OneMarkupOfEachShapeLooksAsTheReference) {
    TempHive hive;
    TempFolder out;
    ScriptParseResult script = ParseSessionScript(kDrawingScript, "drawing.session");
    ASSERT_TRUE(script.ok) << script.error;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::tmpfile(), &std::fclose);
    Transcript transcript(sink.get());
    ASSERT_EQ(
        RunHost({ANNOVEX_MODULE_CURRENT, kLateLoadableCategory, "drawing.session", out.Path()},
                script.commands, transcript),
        0);
    int strokes = 0;
    for (const std::string& line : transcript.Lines()) {
        for (const char* made : {"Line1 line", "Polyline1 polyline", "Freehand1 freehand",
                                 "Rectangle1 rectangle", "Ellipse1 ellipse", "Polygon1 polygon"}) {
            strokes += line.rfind(std::string("  ") + made, 0) == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(strokes, 6) << "the view's list names each markup once";

    const std::string made = out.File("drawing.png");
    const std::string reference = std::string(ANNOVEX_DRAWING_REFERENCES) + "/drawing.png";
    if (std::getenv("ANNOVEX_WRITE_DRAWING_REFERENCE") != nullptr) {
        std::filesystem::copy_file(made, reference,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const PngFile picture = PngFile::Read(made);
    const PngFile expected = PngFile::Read(reference);
    ASSERT_TRUE(picture.ok);
    ASSERT_TRUE(expected.ok) << reference;
    ASSERT_EQ(picture.width, expected.width);
    ASSERT_EQ(picture.height, expected.height);
    LONG differing = 0;
    for (LONG y = 0; y < picture.height; ++y) {
        for (LONG x = 0; x < picture.width; ++x) {
            differing += picture.At(x, y) != expected.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels differ from " << reference;
}

}  // namespace
}  // namespace hostapp

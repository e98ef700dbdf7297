// What a view shows: the model's boxes painted flat-shaded from the fixed camera on a light
// background, each part where the camera puts it and nearer parts over farther ones, and the
// picture written as a PNG whole or not at all.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "host/PngPicture.h"
#include "host/ViewRenderer.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/kernel/WholeFile.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempFolder.h"

namespace host {
namespace {

// A block with a smaller one standing on it, and one beside it in front.
const std::vector<SceneBox> kBoxes = {
    {"Block", {-50, 0, -30}, {50, 20, 30}, RGB(90, 110, 140)},
    {"Post", {-10, 20, -10}, {10, 60, 10}, RGB(200, 60, 50)},
    {"Front", {-40, 0, 40}, {-20, 10, 60}, RGB(60, 160, 70)},
};

std::shared_ptr<PixelSurface> Paint(LONG width, LONG height) {
    auto surface = PixelSurface::Make(width, height, RGB(0, 0, 0));
    HDC dc = CreateSurfaceDC(surface);
    DrawScene(dc, kBoxes, width, height);
    DeleteDC(dc);
    return surface;
}

TEST(ViewPictureTests, PartsArePaintedWhereTheCameraPutsThemOverTheBackground) {
    const LONG width = 400, height = 300;
    auto surface = Paint(width, height);
    const std::vector<SceneFace> faces = ProjectScene(kBoxes, width, height);
    // Three faces of each box face the camera: top, front and right.
    ASSERT_EQ(faces.size(), 9u);
    // The post stands on the block, so it is painted after it and its faces show whole.
    for (const SceneFace& face : faces) {
        if (face.part != "Post")
            continue;
        const POINT centre = face.Centre();
        EXPECT_EQ(surface->Pixel(centre.x, centre.y), face.colour);
    }
    // Each face is a shade of its part's colour, lit faces lighter than the others.
    std::vector<COLORREF> postShades;
    for (const SceneFace& face : faces) {
        if (face.part == "Post")
            postShades.push_back(face.colour);
    }
    ASSERT_EQ(postShades.size(), 3u);
    EXPECT_NE(postShades[0], postShades[1]);
    for (COLORREF shade : postShades)
        EXPECT_GT(GetRValue(shade), 3 * GetGValue(shade) / 2);
    // The model sits in the middle, fitted with a margin: the corners and edges are background.
    for (POINT p : {POINT{0, 0}, POINT{width - 1, 0}, POINT{0, height - 1},
                    POINT{width - 1, height - 1}, POINT{width / 2, 5}, POINT{5, height / 2}})
        EXPECT_EQ(surface->Pixel(p.x, p.y), kViewBackground) << p.x << "," << p.y;
    // The front box's top, painted after the block, shows at its centre over the block.
    bool frontSeen = false;
    for (const SceneFace& face : faces) {
        const POINT centre = face.Centre();
        if (face.part == "Front" && surface->Pixel(centre.x, centre.y) == face.colour)
            frontSeen = true;
    }
    EXPECT_TRUE(frontSeen);
    // The camera's projection is the faces': a box corner lands on its face's corner.
    ViewCamera camera(kBoxes, width, height);
    std::array<float, 2> corner = camera.ToWindow({10, 60, 10});
    bool cornerFound = false;
    for (const SceneFace& face : faces) {
        for (const POINT& p : face.corners)
            cornerFound |= face.part == "Post" && p.x == std::lround(corner[0]) &&
                           p.y == std::lround(corner[1]);
    }
    EXPECT_TRUE(cornerFound);
}

TEST(ViewPictureTests, PicturesAreWrittenWholeOrNotAtAll) {
    TempFolder folder;
    auto surface = Paint(64, 48);
    std::string error;
    ASSERT_TRUE(WritePngPicture(*surface, folder.File("view.png"), error)) << error;
    PngFile png = PngFile::Read(folder.File("view.png"));
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(png.width, 64);
    ASSERT_EQ(png.height, 48);
    for (LONG y = 0; y < 48; ++y) {
        for (LONG x = 0; x < 64; ++x)
            ASSERT_EQ(png.At(x, y), surface->Pixel(x, y)) << x << "," << y;
    }
    // A folder that is not there: an error, and no file of either name.
    EXPECT_FALSE(WritePngPicture(*surface, folder.File("missing/view.png"), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_FALSE(
        std::filesystem::exists(whole_file::TemporaryPath(folder.File("missing/view.png"))));
    // A picture replaces an older one only once it is whole.
    auto other = Paint(32, 16);
    ASSERT_TRUE(WritePngPicture(*other, folder.File("view.png"), error)) << error;
    EXPECT_EQ(PngFile::Read(folder.File("view.png")).width, 32);
    EXPECT_FALSE(std::filesystem::exists(whole_file::TemporaryPath(folder.File("view.png"))));
}

}  // namespace
}  // namespace host

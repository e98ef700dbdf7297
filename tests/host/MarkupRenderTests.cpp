// The stand-in host's drawing of its markups, checked by pixels at known places of a small view:
// colours, widths and line stipples of strokes, solid and stippled fills with their outlines,
// the decorations drawn from the points handed over, text in its frame, hidden markups; and the
// view's picture showing the markups its annotation manager holds over the model, with XOR
// feedback drawn since the last paint kept in the picture.
#include "host/markups/MarkupRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/StandInHost.h"
#include "host/ViewRenderer.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/PixelSurface.h"
#include "platform/user/Paint.h"
#include "tests/support/TempFolder.h"

namespace host {
namespace {

using ::testing::IsEmpty;

constexpr COLORREF kPaper = RGB(250, 250, 250);
constexpr LONG kSide = 100;

const Rgb kRed{1, 0, 0};
const Rgb kGreen{0, 1, 0};
const Rgb kBlue{0, 0, 1};
const Rgb kBlack{0, 0, 0};

// Normalized coordinates of a pixel of the 100 x 100 view (its centre).
float N(LONG pixel) {
    return (static_cast<float>(pixel) + 0.25f) / static_cast<float>(kSide);
}

MarkupState Shape(MarkupKind kind, std::vector<LONG> pixels) {
    MarkupState state;
    state.kind = kind;
    for (LONG value : pixels)
        state.points.push_back(N(value));
    state.lineWidth = 1;
    state.edgeWidth = 1;
    return state;
}

std::shared_ptr<PixelSurface> Render(const std::vector<MarkupState>& markups) {
    auto surface = PixelSurface::Make(kSide, kSide, kPaper);
    HDC dc = CreateSurfaceDC(surface);
    const ViewMapping mapping(kSide, kSide);
    for (const MarkupState& markup : markups)
        RenderMarkup(dc, mapping, markup);
    DeleteDC(dc);
    return surface;
}

struct Probe {
    LONG x, y;
    COLORREF colour;
};

void ExpectPixels(const PixelSurface& surface, const std::vector<Probe>& probes) {
    for (const Probe& p : probes)
        EXPECT_EQ(surface.Pixel(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
}

TEST(MarkupRenderTests, StrokesHaveTheirColourWidthAndStipple) {
    MarkupState wide = Shape(MarkupKind::Line, {10, 20, 90, 20});
    wide.lineColor = kRed;
    wide.lineWidth = 3;
    // Pattern 0x0F0F with factor 4: 16 pixels drawn, 16 left out, from the first point on.
    MarkupState dashed = Shape(MarkupKind::Polyline, {10, 50, 90, 50, 90, 90});
    dashed.lineColor = kBlue;
    dashed.lineStipple = {1, 4, 0x0F0F};
    MarkupState freehand = Shape(MarkupKind::Freehand, {10, 70, 30, 80, 50, 70});
    freehand.lineColor = kGreen;
    const auto surface = Render({wide, dashed, freehand});
    ExpectPixels(*surface, {
                               {50, 20, RGB(255, 0, 0)},
                               {50, 21, RGB(255, 0, 0)},
                               {50, 19, RGB(255, 0, 0)},
                               {50, 23, kPaper},
                               {15, 50, RGB(0, 0, 255)},
                               {33, 50, kPaper},
                               {48, 50, RGB(0, 0, 255)},
                               {20, 75, RGB(0, 255, 0)},
                           });
}

TEST(MarkupRenderTests, AStippleReachingFarBeyondTheViewKeepsItsPhaseAndCostsOnlyWhatShows) {
    // From 10^8 pixels left of the view: the pattern's phase at x = 0 is that of the distance
    // travelled (10^8 / 4 steps, a multiple of 16, so bit 0 again); the far stretch is not walked.
    MarkupState far = Shape(MarkupKind::Line, {});
    far.points = {-1.0e6f, N(50), N(90), N(50)};
    far.lineColor = kBlue;
    far.lineStipple = {1, 4, 0x0F0F};
    const auto surface = Render({far});
    ExpectPixels(*surface, {
                               {8, 50, RGB(0, 0, 255)},
                               {20, 50, kPaper},
                               {40, 50, RGB(0, 0, 255)},
                           });
}

TEST(MarkupRenderTests, ClosedShapesAreFilledSolidOrThroughTheirStippleAndOutlined) {
    MarkupState filled = Shape(MarkupKind::Rectangle, {10, 10, 10, 40, 40, 40, 40, 10});
    filled.fillMode = 1;
    filled.fillColor = kGreen;
    filled.edgeColor = kBlue;
    // Horizontal bands: the first two rows of every eight are set.
    MarkupState banded = Shape(MarkupKind::Polygon, {50, 8, 50, 40, 90, 40, 90, 8});
    banded.fillMode = 1;
    banded.fillStyle = 5;
    banded.fillColor = kRed;
    banded.edgeColor = kBlack;
    for (size_t row = 0; row < 32; ++row) {
        for (size_t b = 0; b < 4; ++b)
            banded.fillStipple[row * 4 + b] = row % 8 < 2 ? 0xFF : 0x00;
    }
    // A wireframe ellipse: its outline points around (30, 70), radius 15, in the line colour.
    MarkupState ring = Shape(MarkupKind::Ellipse, {30, 70});
    ring.lineColor = kRed;
    for (int i = 0; i < 63; ++i) {
        const double a = i * 0.1;
        ring.points.push_back(static_cast<float>((30.25 + 15 * std::cos(a)) / kSide));
        ring.points.push_back(static_cast<float>((70.25 + 15 * std::sin(a)) / kSide));
    }
    const auto surface = Render({filled, banded, ring});
    ExpectPixels(*surface, {
                               {25, 25, RGB(0, 255, 0)},
                               {10, 25, RGB(0, 0, 255)},
                               {25, 10, RGB(0, 0, 255)},
                               {45, 25, kPaper},
                               {70, 16, RGB(255, 0, 0)},
                               {70, 17, RGB(255, 0, 0)},
                               {70, 20, kPaper},
                               {70, 24, RGB(255, 0, 0)},
                               {50, 20, RGB(0, 0, 0)},
                               {45, 70, RGB(255, 0, 0)},
                               {30, 70, kPaper},
                           });
}

// A 24-bit BMP of 2 x 2 pixels: red and green on top, blue and white below.
std::vector<BYTE> FourColourBmp() {
    std::vector<BYTE> file = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0,  54, 0, 0, 0, 40, 0,  0, 0, 2,
                              0,   0,   0,  2, 0, 0, 0, 1, 0, 24, 0,  0, 0, 0, 0,  16, 0, 0, 0};
    file.resize(54, 0);
    // Rows bottom first, each padded to 4 bytes; pixels blue, green, red.
    const BYTE rows[16] = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    file.insert(file.end(), rows, rows + 16);
    return file;
}

TEST(MarkupRenderTests, AnInsetImageIsItsFileScaledIntoItsCorners) {
    TempFolder folder;
    MarkupState image = Shape(MarkupKind::InsetImage, {20, 20, 20, 60, 60, 60, 60, 20});
    image.imagePath = folder.Write("four.bmp", FourColourBmp());
    // A place whose file is not there shows the place itself, framed and crossed.
    MarkupState missing = Shape(MarkupKind::InsetImage, {70, 70, 70, 90, 90, 90, 90, 70});
    missing.lineColor = kBlack;
    const auto surface = Render({image, missing});
    ExpectPixels(*surface, {
                               {25, 25, RGB(255, 0, 0)},
                               {55, 25, RGB(0, 255, 0)},
                               {25, 55, RGB(0, 0, 255)},
                               {55, 55, RGB(255, 255, 255)},
                               {65, 40, kPaper},
                               {80, 80, RGB(0, 0, 0)},
                               {70, 80, RGB(0, 0, 0)},
                               {85, 78, kPaper},
                           });
}

TEST(MarkupRenderTests, LineEndsAreDrawnFromTheirHandedOverPoints) {
    MarkupState line = Shape(MarkupKind::Line, {10, 50, 80, 50});
    line.lineColor = kBlue;
    // A filled arrow at the start opening toward the line, an X at the end.
    line.startStyle = 2;
    line.startPoints = {N(30), N(40), N(10), N(50), N(30), N(60)};
    line.endStyle = 7;
    line.endPoints = {N(75), N(45), N(85), N(55), N(75), N(55), N(85), N(45)};
    // A line whose end style is none draws no end whatever points it holds.
    MarkupState plain = Shape(MarkupKind::Line, {10, 90, 80, 90});
    plain.lineColor = kRed;
    plain.endPoints = {N(75), N(85), N(85), N(95)};
    const auto surface = Render({line, plain});
    ExpectPixels(*surface, {
                               {25, 45, RGB(0, 0, 255)},
                               {25, 55, RGB(0, 0, 255)},
                               {25, 40, kPaper},
                               {78, 48, RGB(0, 0, 255)},
                               {82, 48, RGB(0, 0, 255)},
                               {80, 45, kPaper},
                               {78, 88, kPaper},
                           });
}

TEST(MarkupRenderTests, TextIsDrawnInItsColourAndFrameAndHiddenMarkupsNotAtAll) {
    MarkupState note = Shape(MarkupKind::FloatingText, {20, 30});
    note.text = "HH";
    note.textColor = kBlack;
    note.edgeColor = kRed;
    note.textFrameShape = 1;
    note.fontFace = "Arial";
    note.fontHeight = -20;
    note.fontWeight = 700;
    MarkupState hidden = Shape(MarkupKind::Line, {10, 80, 90, 80});
    hidden.lineColor = kRed;
    hidden.visible = 0;
    const auto surface = Render({note, hidden});
    int dark = 0, frame = 0;
    for (LONG y = 0; y < kSide; ++y) {
        for (LONG x = 0; x < kSide; ++x) {
            const COLORREF c = surface->Pixel(x, y);
            dark += GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100 ? 1 : 0;
            frame += c == RGB(255, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 40);
    EXPECT_GT(frame, 40);
    // The frame lies around the text's box, left of and above its placed point.
    EXPECT_EQ(surface->Pixel(16, 40), RGB(255, 0, 0));
    EXPECT_EQ(surface->Pixel(50, 80), kPaper);
}

TEST(MarkupRenderTests, TheViewsPictureShowsItsMarkupsAndKeepsFeedbackDrawnSinceItsPaint) {
    StandInHost host;
    const ULONG view = host.OpenView(200, 200);
    ViewWindow& window = host.ViewOf(view).window;
    HostMarkup& markup = host.Markups().Make(MarkupKind::Line);
    // Near the top left corner, where the model leaves the background.
    markup.State().points = {0.02f, 0.03f, 0.2f, 0.03f};
    markup.State().lineColor = kRed;
    markup.State().lineWidth = 1;
    AnnotationManager3D& annotations = host.Annotation().ManagerOf(view);
    ASSERT_EQ(annotations.AddAnnotation(static_cast<IAnnotationObject3D*>(&markup)), S_OK);
    EXPECT_EQ(window.Picture()->Pixel(20, 6), RGB(255, 0, 0));

    // XOR feedback drawn on the window after its last paint shows in the picture.
    HDC dc = GetDC(window.Window());
    SetROP2(dc, R2_XORPEN);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveToEx(dc, 5, 190, nullptr);
    LineTo(dc, 60, 190);
    ReleaseDC(window.Window(), dc);
    EXPECT_NE(window.Picture()->Pixel(30, 190), kViewBackground);

    // Removed, the markup goes from the next picture, and so does the feedback (repainted).
    ASSERT_EQ(annotations.RemoveAnnotation(static_cast<IAnnotationObject3D*>(&markup)), S_OK);
    const auto picture = window.Picture();
    EXPECT_EQ(picture->Pixel(20, 6), kViewBackground);
    EXPECT_EQ(picture->Pixel(30, 190), kViewBackground);
    EXPECT_THAT(host.Problems(), IsEmpty());
}

}  // namespace
}  // namespace host

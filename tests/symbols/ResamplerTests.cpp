// The filtered resampler against sums worked out by hand: each filter enlarging, shrinking, a
// one-pixel picture and pictures one pixel thin, through CDIB so rows keep their padding.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "symbols/dib/Dib.h"
#include "symbols/dib/ResampleFilters.h"
#include "symbols/dib/Resampler.h"

namespace {

using namespace symbols;

// A grey 24-bit picture from rows of values (first row first in memory).
std::unique_ptr<CDIB> GreyPicture(const std::vector<std::vector<int>>& rows) {
    auto picture = std::make_unique<CDIB>();
    const std::size_t width = rows[0].size();
    EXPECT_TRUE(picture->Create(static_cast<int>(width), static_cast<int>(rows.size()), 24));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        BYTE* row = picture->GetBits() + y * picture->GetRowBytes();
        for (std::size_t x = 0; x < width; ++x)
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = static_cast<BYTE>(rows[y][x]);
    }
    return picture;
}

// Rows of values of a grey picture; a pixel whose three bytes differ fails the test.
std::vector<std::vector<int>> GreyValues(const CDIB& picture) {
    std::vector<std::vector<int>> rows;
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.GetHeight()); ++y) {
        const BYTE* row = picture.GetBits() + y * picture.GetRowBytes();
        rows.emplace_back();
        for (std::size_t x = 0; x < static_cast<std::size_t>(picture.GetWidth()); ++x) {
            EXPECT_EQ(row[3 * x], row[3 * x + 1]);
            EXPECT_EQ(row[3 * x], row[3 * x + 2]);
            rows.back().push_back(row[3 * x]);
        }
    }
    return rows;
}

struct ResampleCase {
    const char* name;
    int filter;
    std::vector<std::vector<int>> source;
    int width;
    int height;
    std::vector<std::vector<int>> expected;
};

// Worked sums (p0, p1... the source values; a one-row picture keeps its row through a 1 -> 1
// vertical pass whose window weighs the row f(0) plus its mirror f(1), so filters with f(1) != 0
// scale that row once more):
const ResampleCase kCases[] = {
    // Enlarging 2 -> 4: centres 0, 0.5, 1, 1.5; the window is mirrored at the right edge.
    // Triangle and Hermite weigh 0.5 and 0.5 at 0.5: 50.5 rounds half up to 51.
    {"triangle up", kTriangleFilter, {{0, 101}}, 4, 1, {{0, 51, 101, 101}}},
    {"hermite up", kHermiteFilter, {{0, 101}}, 4, 1, {{0, 51, 101, 101}}},
    // Box keeps x <= 0.5 and drops x = -0.5, so the centre 0.5 takes p0 only.
    {"box up", kBoxFilter, {{0, 101}}, 4, 1, {{0, 0, 101, 101}}},
    // Bell: 0.75 p0 + 0.25 p1 = 25.25 -> 25, then the row pass 0.75 + 0.125 = 0.875:
    // 25 x 0.875 = 21.875 -> 22; 0.5 p0 + 0.5 p1 -> 51 -> 44.625 -> 45; 0.125 p0 + 0.875 p1
    // = 88.375 -> 88 -> 77; p1 -> 101 -> 88.375 -> 88.
    {"bell up", kBellFilter, {{0, 101}}, 4, 1, {{22, 45, 77, 88}}},
    // B-spline: 2/3 p0 + 1/6 p1 x 2 (mirror) = 33.67 -> 34, then x 5/6 (2/3 + 1/6) -> 28.
    {"b-spline up", kBSplineFilter, {{0, 101}}, 4, 1, {{28, 44, 70, 81}}},
    // Mitchell at the centre 0.5: 250 x (77 + 77 - 5) / 144 = 258.7 is clamped to 255 before the
    // row pass (x 17/18 -> 241); at 2.5 only the negative lobe -5/144 x 250 is left: 0.
    {"mitchell up", kMitchellFilter, {{250, 250, 0, 0}}, 8, 1, {{236, 241, 223, 118, 13, 0, 0, 0}}},
    // Lanczos3 overshoots to 255 beside the edge and rings back to 12 at the mirrored end.
    {"lanczos3 up", kLanczos3Filter, {{250, 250, 0, 0}}, 8, 1, {{250, 255, 250, 124, 0, 0, 0, 12}}},
    // Shrinking 4 -> 2: centres 0 and 2, window 1 / 0.5 wide each side, weights 0.5 f(0.5 d):
    // triangle and Hermite 0.5 p0 + 0.25 p1 x 2 = 20; 0.25 p1 + 0.5 p2 + 0.25 p3 = 50.25 -> 50.
    {"triangle down", kTriangleFilter, {{10, 30, 50, 71}}, 2, 1, {{20, 50}}},
    {"hermite down", kHermiteFilter, {{10, 30, 50, 71}}, 2, 1, {{20, 50}}},
    // Box: 0.5 p(-1 -> 1) + 0.5 p0 = 20; 0.5 p1 + 0.5 p2 = 40.
    {"box down", kBoxFilter, {{10, 30, 50, 71}}, 2, 1, {{20, 40}}},
    {"bell down", kBellFilter, {{10, 30, 50, 71}}, 2, 1, {{22, 43}}},
    {"b-spline down", kBSplineFilter, {{10, 30, 50, 71}}, 2, 1, {{23, 40}}},
    {"mitchell down", kMitchellFilter, {{10, 30, 50, 71}}, 2, 1, {{20, 47}}},
    {"lanczos3 down", kLanczos3Filter, {{10, 30, 50, 71}}, 2, 1, {{14, 51}}},
    // One pixel enlarged to 3 x 1: its mirror images outside the picture add nothing, so the
    // triangle keeps 200, while bell weighs 0.75 + 0.125 = 0.875 (175 -> 153) and 0.639 + 0.347
    // (197 -> 172).
    {"one pixel triangle", kTriangleFilter, {{200}}, 3, 1, {{200, 200, 200}}},
    {"one pixel hermite", kHermiteFilter, {{200}}, 3, 1, {{200, 200, 200}}},
    {"one pixel bell", kBellFilter, {{200}}, 3, 1, {{153, 172, 172}}},
    {"one pixel lanczos3", kLanczos3Filter, {{200}}, 3, 1, {{200, 238, 238}}},
    // One pixel wide: each row doubles across, the column shrinks 4 -> 2 as the row above did.
    {"thin column", kTriangleFilter, {{10}, {30}, {50}, {71}}, 2, 2, {{20, 20}, {50, 50}}},
    // Both passes round: rows give 1.5 -> 2 and 2.5 -> 3, the column 2.5 -> 3 (not the mean 2).
    {"rounded between passes", kBoxFilter, {{1, 2}, {2, 3}}, 1, 1, {{3}}},
};

TEST(ResamplerTests, FiltersGiveTheWorkedSums) {
    for (const ResampleCase& example : kCases) {
        SCOPED_TRACE(example.name);
        const auto source = GreyPicture(example.source);
        const auto resized = source->CreateResized(example.width, example.height, example.filter);
        ASSERT_NE(resized, nullptr);
        EXPECT_EQ(GreyValues(*resized), example.expected);
    }
}

TEST(ResamplerTests, KeepsTheOrderOfThePixelBytes) {
    CDIB source;
    ASSERT_TRUE(source.Create(2, 1, 24));
    const BYTE pixels[] = {10, 20, 30, 50, 60, 70};
    std::copy(std::begin(pixels), std::end(pixels), source.GetBits());
    const auto resized = source.CreateResized(4, 1, kTriangleFilter);
    ASSERT_NE(resized, nullptr);
    const std::vector<BYTE> row(resized->GetBits(), resized->GetBits() + 12);
    EXPECT_EQ(row, (std::vector<BYTE>{10, 20, 30, 30, 40, 50, 50, 60, 70, 50, 60, 70}));
}

TEST(ResamplerTests, HermiteAtTheSameSizeLeavesThePictureUnchanged) {
    CDIB source;
    ASSERT_TRUE(source.Create(64, 64, 24));
    std::mt19937 random(23);
    for (DWORD i = 0; i < source.GetHeader()->bmiHeader.biSizeImage; ++i)
        source.GetBits()[i] = static_cast<BYTE>(random());
    const auto resized = source.CreateResized(64, 64, 99);  // unlisted numbers mean Hermite
    ASSERT_NE(resized, nullptr);
    EXPECT_TRUE(std::equal(source.GetBits(), source.GetBits() + 64 * 192, resized->GetBits()));
}

// The two passes as the stated method walks them: every destination pixel of a row from the
// row's contributors, then every column of the temporary gathered and filtered pixel by pixel.
std::vector<BYTE> WalkColumns(const CDIB& source, LONG dw, LONG dh, FilterChoice filter) {
    const LONG sw = source.GetWidth();
    const LONG sh = source.GetHeight();
    const auto toByte = [](double sum) {
        return static_cast<BYTE>(sum > 255.0 ? 255 : sum < 0.0 ? 0 : static_cast<int>(sum + 0.5));
    };
    const AxisContributors columns = ComputeContributors(sw, dw, filter);
    const AxisContributors rows = ComputeContributors(sh, dh, filter);
    const std::size_t width = static_cast<std::size_t>(dw);
    std::vector<BYTE> temporary(width * 3 * static_cast<std::size_t>(sh));
    for (std::size_t y = 0; y < static_cast<std::size_t>(sh); ++y) {
        const BYTE* row = source.GetBits() + y * source.GetRowBytes();
        for (std::size_t i = 0; i < width; ++i) {
            for (std::size_t c = 0; c < 3; ++c) {
                double sum = 0.0;
                for (std::size_t k = columns.first[i]; k < columns.first[i + 1]; ++k)
                    sum +=
                        columns.weight[k] * row[3 * static_cast<std::size_t>(columns.pixel[k]) + c];
                temporary[(y * width + i) * 3 + c] = toByte(sum);
            }
        }
    }
    const std::size_t rowBytes = (width * 3 + 3) / 4 * 4;
    std::vector<BYTE> result(rowBytes * static_cast<std::size_t>(dh));
    for (std::size_t i = 0; i < width; ++i) {
        for (std::size_t j = 0; j < static_cast<std::size_t>(dh); ++j) {
            for (std::size_t c = 0; c < 3; ++c) {
                double sum = 0.0;
                for (std::size_t k = rows.first[j]; k < rows.first[j + 1]; ++k)
                    sum += rows.weight[k] *
                           temporary[(static_cast<std::size_t>(rows.pixel[k]) * width + i) * 3 + c];
                result[j * rowBytes + i * 3 + c] = toByte(sum);
            }
        }
    }
    return result;
}

TEST(ResamplerTests, AgreesWithTheColumnWalkOnNoise) {
    struct Size {
        int sw, sh, dw, dh;
    };
    // Odd heights and widths that leave row and vector tails; shrinking, enlarging and both.
    const Size sizes[] = {
        {37, 23, 7, 5}, {5, 3, 41, 29}, {50, 9, 13, 40}, {1, 17, 3, 2}, {64, 64, 63, 65}};
    std::mt19937 random(5);
    for (const Size& size : sizes) {
        CDIB source;
        ASSERT_TRUE(source.Create(size.sw, size.sh, 24));
        for (DWORD i = 0; i < source.GetHeader()->bmiHeader.biSizeImage; ++i)
            source.GetBits()[i] = static_cast<BYTE>(random());
        for (int number = kBoxFilter; number <= kMitchellFilter; ++number) {
            SCOPED_TRACE(testing::Message() << size.sw << "x" << size.sh << " -> " << size.dw << "x"
                                            << size.dh << ", filter " << number);
            const auto resized = source.CreateResized(size.dw, size.dh, number);
            ASSERT_NE(resized, nullptr);
            const std::vector<BYTE> expected =
                WalkColumns(source, size.dw, size.dh, ChooseResampleFilter(number));
            // Row padding is left as Create made it; the pixels must agree byte for byte.
            const std::size_t rowBytes = resized->GetRowBytes();
            for (std::size_t j = 0; j < static_cast<std::size_t>(size.dh); ++j) {
                const BYTE* expectedRow = expected.data() + j * rowBytes;
                EXPECT_TRUE(std::equal(expectedRow, expectedRow + 3 * size.dw,
                                       resized->GetBits() + j * rowBytes))
                    << "row " << j;
            }
        }
    }
}

TEST(ResamplerTests, RefusesWhatItCannotResample) {
    CDIB paletted;
    ASSERT_TRUE(paletted.Create(4, 4, 8));
    EXPECT_EQ(paletted.CreateResized(2, 2, kTriangleFilter), nullptr);
    CDIB empty;
    EXPECT_EQ(empty.CreateResized(2, 2, kTriangleFilter), nullptr);
    CDIB picture;
    ASSERT_TRUE(picture.Create(4, 4, 24));
    EXPECT_EQ(picture.CreateResized(0, 2, kTriangleFilter), nullptr);
    CDIB destination;
    ASSERT_TRUE(destination.Create(2, 2, 8));
    EXPECT_FALSE(picture.Resample(&destination, TriangleFilter, 1.0));
}

}  // namespace

// The symbol pictures' filtered resampler (Hermite, support 1) beside stb_image_resize with its
// triangle filter (the same support), on the same pixels and sizes in one run: a photograph-like
// picture and an A4 page at 300 dpi shrunk to their 64-pixel thumbnails and the thumbnails
// enlarged to 1024 pixels, and photographs of growing size to show how the cost grows.
#include <benchmark/benchmark.h>

#include <stb/stb_image_resize.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <utility>

#include "symbols/dib/Dib.h"
#include "symbols/dib/ResampleFilters.h"

namespace {

// Smooth colour gradients with fine noise over them, as a photograph has.
std::unique_ptr<CDIB> MakePhotograph(int width, int height) {
    auto picture = std::make_unique<CDIB>();
    picture->Create(width, height, 24);
    // The fixed seed repeats the same noise in each run, so both resamplers read the same pixels.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < height; ++y) {
        BYTE* row = picture->GetBits() + static_cast<std::size_t>(y) * picture->GetRowBytes();
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width;
            const double v = static_cast<double>(y) / height;
            // With noise of at most 12 either way, the three channels span 4 to 188, 26 to 230 and
            // 28 to 192. The clamp below therefore matters only once an offset or amplitude here
            // grows.
            const double base[3] = {96 + 80 * std::sin(6.0 * u + 2.0 * v),
                                    128 + 90 * std::cos(4.0 * v - 3.0 * u),
                                    110 + 70 * std::sin(5.0 * (u + v))};
            for (int c = 0; c < 3; ++c) {
                const int value = static_cast<int>(base[c]) + noise(random);
                row[3 * x + c] = static_cast<BYTE>(value < 0 ? 0 : value > 255 ? 255 : value);
            }
        }
    }
    return picture;
}

// A white A4 page at 300 dpi (2480 x 3508) with lines of black "words" and a framed figure.
std::unique_ptr<CDIB> MakePage() {
    const int width = 2480;
    const int height = 3508;
    auto picture = std::make_unique<CDIB>();
    picture->Create(width, height, 24);  // white
    std::mt19937 random(11);
    std::uniform_int_distribution<int> wordLength(40, 220);
    // Blackens a rectangle whose right and bottom edges are excluded. Callers count y from the
    // top, while the page's rows lie bottom first in memory: y = 0 is row 3507. Nothing is
    // clipped, so callers must stay inside the page.
    auto fill = [&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y) {
            BYTE* row = picture->GetBits() +
                        static_cast<std::size_t>(height - 1 - y) * picture->GetRowBytes();
            std::memset(row + 3 * left, 0, static_cast<std::size_t>(3 * (right - left)));
        }
    };
    // The last line starts at 1980 and ends at 2016, above the figure's frame at 2200.
    for (int line = 300; line < 2000; line += 70) {
        for (int x = 250; x < 2200;) {
            const int length = wordLength(random);
            // A word may start as late as x = 2199 and be 220 long, so its end is cut at 2230 to
            // keep a right margin.
            fill(x, line, std::min(x + length, 2230), line + 36);
            x += length + 30;
        }
    }
    fill(400, 2200, 2080, 2206);
    fill(400, 3200, 2080, 3206);
    fill(400, 2200, 406, 3206);
    fill(2074, 2200, 2080, 3206);
    // Bars 4 pixels wide every 12 pixels give the filter fine detail to average. The tops vary
    // with x % 700 (x = 500 starts at 2800, x = 704 at 2304) and stay above the common bottom at
    // 3100.
    for (int x = 500; x < 2000; x += 12)
        fill(x, 2300 + (x % 700), x + 4, 3100);
    return picture;
}

// Sources are made once and shared by the benchmarks that read them.
const CDIB& Source(const std::string& name, int width = 0, int height = 0) {
    // The name alone is the key: width and height count only on the first call for a name, so a
    // name must stand for one size. The slot reference is still held while a thumbnail's nested
    // call inserts its full picture, which works because std::map never moves its elements.
    static std::map<std::string, std::unique_ptr<CDIB>> sources;
    auto& slot = sources[name];
    if (!slot) {
        // A thumbnail is reduced from its full picture, asked for here with size 0 x 0. The full
        // photograph must therefore be in the map already, which callers ensure by computing the
        // thumbnail's size from it first.
        if (name == "page")
            slot = MakePage();
        else if (name == "page thumbnail" || name == "photo thumbnail")
            slot = Source(name == "page thumbnail" ? "page" : "photo 4000", 0, 0)
                       .CreateResized(width, height, symbols::kHermiteFilter);
        else
            slot = MakePhotograph(width, height);
    }
    return *slot;
}

// The thumbnail's size: the longer side 64, the other in proportion (truncated).
std::pair<LONG, LONG> Thumbnail(const CDIB& source) {
    // Doubles keep the ratio from truncating to 0 before it is scaled: 4000 x 3000 gives 64 x 48,
    // and the page's 2480 / 3508 * 64 = 45.2 gives 45 x 64.
    const double width = source.GetWidth();
    const double height = source.GetHeight();
    if (height < width)
        return {64, static_cast<LONG>(height / width * 64)};
    return {static_cast<LONG>(width / height * 64), 64};
}

// Both write into a destination made before the loop, so each measures resampling alone.
void Ours(benchmark::State& state, const CDIB& source, LONG width, LONG height) {
    CDIB destination;
    destination.Create(width, height, 24);
    const symbols::FilterChoice hermite = symbols::ChooseResampleFilter(symbols::kHermiteFilter);
    for (auto _ : state) {
        if (!source.Resample(&destination, hermite.filter, hermite.support)) {
            state.SkipWithError("the resampler refused the picture");
            return;
        }
        // Nothing reads the pixels afterwards, so this tells the compiler that the result is used.
        benchmark::DoNotOptimize(destination.GetBits());
    }
    // Items are source pixels, also when enlarging. The iteration count comes first so the product
    // is formed in 64 bits: 179 passes over 12 million pixels already exceed a 32-bit int.
    state.SetItemsProcessed(state.iterations() * source.GetWidth() * source.GetHeight());
}

void Stb(benchmark::State& state, const CDIB& source, LONG width, LONG height) {
    // Rows are rounded up to a multiple of 4 bytes, as in a 24-bit DIB: 45 pixels take 135 bytes
    // and get 136.
    const int outputStride = (width * 3 + 3) / 4 * 4;
    std::vector<BYTE> output(static_cast<std::size_t>(outputStride) *
                             static_cast<std::size_t>(height));
    for (auto _ : state) {
        // Three channels without alpha in linear colour space make stb filter the bytes as they
        // are, with no sRGB conversion to add to its time. It returns 0 on failure.
        if (stbir_resize_uint8_generic(source.GetBits(), source.GetWidth(), source.GetHeight(),
                                       static_cast<int>(source.GetRowBytes()), output.data(), width,
                                       height, outputStride, 3, STBIR_ALPHA_CHANNEL_NONE, 0,
                                       STBIR_EDGE_REFLECT, STBIR_FILTER_TRIANGLE,
                                       STBIR_COLORSPACE_LINEAR, nullptr) == 0) {
            state.SkipWithError("stb_image_resize refused the picture");
            return;
        }
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * source.GetWidth() * source.GetHeight());
}

using Resampler = void (*)(benchmark::State&, const CDIB&, LONG, LONG);

// The resampler is a template argument, so both sides share one body and cannot drift apart in
// source or size.
template <Resampler resample>
void PhotoToThumbnail(benchmark::State& state) {
    const CDIB& source = Source("photo 4000", 4000, 3000);
    const auto [width, height] = Thumbnail(source);
    resample(state, source, width, height);
}

template <Resampler resample>
void PageToThumbnail(benchmark::State& state) {
    const CDIB& source = Source("page");
    const auto [width, height] = Thumbnail(source);
    resample(state, source, width, height);
}

// The thumbnail enlarged so its longer side is 1024 pixels (16 times).
template <Resampler resample>
void PhotoThumbnailTo1024(benchmark::State& state) {
    // This call also puts the full photograph in the map, which the next line relies on. The 64 x
    // 48 thumbnail then grows to 1024 x 768.
    const auto [width, height] = Thumbnail(Source("photo 4000", 4000, 3000));
    const CDIB& source = Source("photo thumbnail", width, height);
    resample(state, source, width * 16, height * 16);
}

template <Resampler resample>
void PageThumbnailTo1024(benchmark::State& state) {
    // The page's thumbnail is 45 x 64, so its enlargement is 720 x 1024.
    const auto [width, height] = Thumbnail(Source("page"));
    const CDIB& source = Source("page thumbnail", width, height);
    resample(state, source, width * 16, height * 16);
}

// Photographs of 4:3 from 500 x 375 to 4000 x 3000 to their 64 x 48 thumbnails.
template <Resampler resample>
void PhotoSizes(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = width * 3 / 4;
    // The width is part of the name, so each size gets its own entry; 4000 shares the one used by
    // the thumbnail benchmarks.
    const CDIB& source = Source("photo " + std::to_string(width), width, height);
    resample(state, source, 64, 48);
}

BENCHMARK(PhotoToThumbnail<Ours>)->Name("Photo4000x3000To64/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(PhotoToThumbnail<Stb>)->Name("Photo4000x3000To64/Stb")->Unit(benchmark::kMillisecond);
BENCHMARK(PageToThumbnail<Ours>)->Name("PageA4At300dpiTo64/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(PageToThumbnail<Stb>)->Name("PageA4At300dpiTo64/Stb")->Unit(benchmark::kMillisecond);
BENCHMARK(PhotoThumbnailTo1024<Ours>)
    ->Name("PhotoThumbnailTo1024/Ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PhotoThumbnailTo1024<Stb>)
    ->Name("PhotoThumbnailTo1024/Stb")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PageThumbnailTo1024<Ours>)
    ->Name("PageThumbnailTo1024/Ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PageThumbnailTo1024<Stb>)->Name("PageThumbnailTo1024/Stb")->Unit(benchmark::kMillisecond);
// Range adds the powers of the multiplier between its two ends, not doublings of 500, so the
// widths are 500, 512, 1024, 2048 and 4000.
BENCHMARK(PhotoSizes<Ours>)
    ->Name("PhotoSizesTo64x48/Ours")
    ->RangeMultiplier(2)
    ->Range(500, 4000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PhotoSizes<Stb>)
    ->Name("PhotoSizesTo64x48/Stb")
    ->RangeMultiplier(2)
    ->Range(500, 4000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

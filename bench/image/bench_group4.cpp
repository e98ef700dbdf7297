// Our Group 4 decoder and encoder beside libtiff's fax codec, on an A4 page scanned at 300 dpi
// (2480 x 3508) of text-like marks, generated here so every run measures the same picture.
#include <benchmark/benchmark.h>

#include <vector>

#include "image/g4/Group4Decoder.h"
#include "image/g4/Group4Encoder.h"
#include "tests/image/support/LibtiffGroup4.h"

namespace {

constexpr int kPageWidth = 2480;
constexpr int kPageHeight = 3508;

struct Page {
    std::vector<BYTE> pixels = testsupport::MakeTextPage(kPageWidth, kPageHeight, 2024u);
    std::vector<BYTE> coded = testsupport::LibtiffEncodeGroup4(pixels, kPageWidth, kPageHeight);
};

const Page& TextPage() {
    static const Page page;
    return page;
}

void BM_DecodeGroup4_Ours(benchmark::State& state) {
    const Page& page = TextPage();
    std::vector<BYTE> output(page.pixels.size());
    for (auto _ : state) {
        const std::size_t produced = DecodeGroup4(page.coded.data(), page.coded.size(), kPageWidth,
                                                  kPageHeight, output.data(), output.size());
        benchmark::DoNotOptimize(produced);
        benchmark::ClobberMemory();
    }
    if (output != page.pixels) {
        state.SkipWithError("our decoder disagrees with the page");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(page.pixels.size()));
}
BENCHMARK(BM_DecodeGroup4_Ours)->Unit(benchmark::kMillisecond);

void BM_DecodeGroup4_Libtiff(benchmark::State& state) {
    const Page& page = TextPage();
    testsupport::MemoryTiff file =
        testsupport::WriteRawGroup4Tiff(page.coded, kPageWidth, kPageHeight);
    TIFF* tiff = file.Open("r");
    std::vector<BYTE> output(page.pixels.size());
    for (auto _ : state) {
        const tmsize_t produced =
            TIFFReadEncodedStrip(tiff, 0, output.data(), static_cast<tmsize_t>(output.size()));
        benchmark::DoNotOptimize(produced);
        benchmark::ClobberMemory();
    }
    TIFFClose(tiff);
    if (output != page.pixels) {
        state.SkipWithError("libtiff disagrees with the page");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(page.pixels.size()));
}
BENCHMARK(BM_DecodeGroup4_Libtiff)->Unit(benchmark::kMillisecond);

void BM_EncodeGroup4_Ours(benchmark::State& state) {
    const Page& page = TextPage();
    std::vector<BYTE> coded(page.pixels.size() * 2);
    for (auto _ : state) {
        const auto length =
            EncodeGroup4(page.pixels.data(), kPageWidth, kPageHeight, coded.data(), coded.size());
        benchmark::DoNotOptimize(length);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(page.pixels.size()));
}
BENCHMARK(BM_EncodeGroup4_Ours)->Unit(benchmark::kMillisecond);

void BM_EncodeGroup4_Libtiff(benchmark::State& state) {
    const Page& page = TextPage();
    for (auto _ : state) {
        testsupport::MemoryTiff file =
            testsupport::WriteGroup4Tiff(page.pixels, kPageWidth, kPageHeight);
        benchmark::DoNotOptimize(file.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(page.pixels.size()));
}
BENCHMARK(BM_EncodeGroup4_Libtiff)->Unit(benchmark::kMillisecond);

}  // namespace

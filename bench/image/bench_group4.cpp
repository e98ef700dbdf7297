// Our Group 4 decoder and encoder beside libtiff's fax codec, on two A4 pages at 300 dpi
// (2480 x 3508): text-like marks generated here, and real text rendered from the DejaVu fonts
// with FreeType, so every run measures the same pictures. Both sides' results are checked.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/support/PairedRatio.h"
#include "image/g4/Group4Decoder.h"
#include "image/g4/Group4Encoder.h"
#include "tests/image/support/LibtiffGroup4.h"

namespace {

// A multiple of 8, so a row is exactly 310 bytes with no padding bits. DrawGlyph and
// RenderTextPage divide by 8 without rounding up and depend on this.
constexpr int kPageWidth = 2480;
constexpr int kPageHeight = 3508;
constexpr int kDotsPerInch = 300;

// Words of a letter, drawn at random into paragraphs.
const char* const kWords[] = {
    "the",      "drawing", "revision", "of",        "part",      "assembly", "and",
    "shall",    "be",      "checked",  "against",   "tolerance", "surface",  "finish",
    "per",      "section", "4.2",      "material",  "steel",     "bolt",     "M8",
    "torque",   "to",      "25",       "Nm",        "before",    "release",  "approved",
    "by",       "quality", "engineer", "see",       "note",      "3;",       "dimensions",
    "in",       "mm,",     "unless",   "otherwise", "stated.",   "Sheet",    "1",
    "Customer", "order",   "(2026)",   "weld",      "seam",      "flush",    "all",
    "edges",    "broken",  "0.5",      "x",         "45",        "inspect",  "visually."};

// Draws one glyph's 1-bit bitmap into the page (set bit black), clipped to the page.
void DrawGlyph(std::vector<BYTE>& page, const FT_Bitmap& bitmap, int left, int top) {
    const int rowBytes = kPageWidth / 8;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= kPageHeight)
            continue;
        // The pitch is FreeType's signed distance in bytes between rows, which may include
        // padding, so the row number is made signed before the multiplication.
        const BYTE* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int x = left + static_cast<int>(column);
            // The leftmost pixel is the high bit in both the glyph and the page: column 10 is bit
            // 0x20 of source[1].
            if (x < 0 || x >= kPageWidth || (source[column / 8] & (0x80u >> (column % 8))) == 0)
                continue;
            BYTE& target = page[static_cast<std::size_t>(y * rowBytes + x / 8)];
            // Setting bits with OR keeps what an overlapping neighbour has already drawn in the
            // same byte.
            target = static_cast<BYTE>(target | (0x80u >> (x % 8)));
        }
    }
}

// A page of 11-point DejaVu Sans text with a 14-point bold heading per paragraph, one-inch
// margins, rendered without anti-aliasing as a fax or a scanner at 300 dpi would see it.
std::vector<BYTE> RenderTextPage() {
    const std::string folder = "/usr/share/fonts/truetype/dejavu/";
    FT_Library library = nullptr;
    FT_Face body = nullptr;
    FT_Face heading = nullptr;
    // The chain stops at the first failure, so a face is used only once it has loaded. Character
    // sizes are in 64ths of a point, hence 11 * 64; at 300 dpi 11 points come to 11 * 300 / 72,
    // about 46 pixels.
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, (folder + "DejaVuSans.ttf").c_str(), 0, &body) != 0 ||
        FT_New_Face(library, (folder + "DejaVuSans-Bold.ttf").c_str(), 0, &heading) != 0 ||
        FT_Set_Char_Size(body, 0, 11 * 64, kDotsPerInch, kDotsPerInch) != 0 ||
        FT_Set_Char_Size(heading, 0, 14 * 64, kDotsPerInch, kDotsPerInch) != 0) {
        std::fprintf(stderr, "bench_group4: FreeType cannot load the DejaVu fonts\n");
        std::exit(1);
    }
    // 310 * 3508 = 1,087,480 bytes, all zero, which is a white page since a set bit is black.
    std::vector<BYTE> page(static_cast<std::size_t>(kPageWidth / 8) * kPageHeight, 0);
    const int margin = kDotsPerInch;
    // The seed is fixed, and the draws use % on the raw output, which the C++ standard defines
    // exactly. A standard distribution could give other words with another standard library.
    std::mt19937 random(2026);
    int baseline = margin;
    int paragraph = 0;
    while (true) {
        // Blocks 0, 4, 8 and so on are headings, so three body paragraphs follow each one.
        FT_Face face = paragraph % 4 == 0 ? heading : body;
        // FreeType's scaled metrics are in 64ths of a pixel; the shift by 6 gives whole pixels.
        const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
        baseline += lineHeight;
        // The outer loop's only way out. The baseline grows on each pass, so it is reached in the
        // end.
        if (baseline > kPageHeight - margin)
            break;
        int pen = margin;
        // Four words for a heading, 60 to 119 for a body paragraph.
        const int words = face == heading ? 4 : 60 + static_cast<int>(random() % 60);
        for (int w = 0; w < words; ++w) {
            const std::string word = kWords[random() % (sizeof kWords / sizeof kWords[0])];
            // The word is measured before it is drawn, so one that does not fit moves to the next
            // line whole.
            int wordWidth = 0;
            for (const char c : word) {
                if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_DEFAULT) == 0)
                    wordWidth += static_cast<int>(face->glyph->advance.x >> 6);
            }
            if (pen + wordWidth > kPageWidth - margin) {  // wrap the line
                baseline += lineHeight;
                // This break leaves only the word loop. The baseline is already past the limit and
                // only grows, so the test at the top of the next block ends the page.
                if (baseline > kPageHeight - margin)
                    break;
                pen = margin;
            }
            for (const char c : word) {
                // The mono target yields the 1-bit bitmap that DrawGlyph reads; the default render
                // mode would give a byte per pixel. A character that fails to load is skipped
                // without moving the pen.
                if (FT_Load_Char(face, static_cast<unsigned char>(c),
                                 FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
                    continue;
                const FT_GlyphSlot glyph = face->glyph;
                // bitmap_top counts upwards from the baseline while page rows count downwards,
                // hence the subtraction: baseline 400 and bitmap_top 34 put the glyph's first row
                // at 366.
                DrawGlyph(page, glyph->bitmap, pen + glyph->bitmap_left,
                          baseline - glyph->bitmap_top);
                pen += static_cast<int>(glyph->advance.x >> 6);
            }
            // Taken from the body face for headings too. About 46 pixels per em gives a space of
            // 15 pixels.
            pen += static_cast<int>(body->size->metrics.x_ppem) / 3;  // the space between words
        }
        baseline += lineHeight / 2;  // the gap after a paragraph
        ++paragraph;
    }
    // The faces belong to the library, so they are released before it.
    FT_Done_Face(heading);
    FT_Done_Face(body);
    FT_Done_FreeType(library);
    return page;
}

// A picture with its Group 4 code. The initializer of coded reads pixels, and members are
// initialized in declaration order, so pixels must stay first. Code made by libtiff gives both
// decoders the same input, independent of our encoder.
struct Page {
    std::vector<BYTE> pixels;
    std::vector<BYTE> coded = testsupport::LibtiffEncodeGroup4(pixels, kPageWidth, kPageHeight);
};

// Built on the first call and shared by the benchmarks after that. They call their source before
// the timed loop, so building the page is not measured.
const Page& MarksPage() {
    static const Page page{testsupport::MakeTextPage(kPageWidth, kPageHeight, 2024u)};
    return page;
}

// Fonts are loaded only when a benchmark first asks for this page, so a run filtered to the marks
// page does not need them.
const Page& RenderedPage() {
    static const Page page{RenderTextPage()};
    return page;
}

using PageSource = const Page& (*)();

void BM_DecodeGroup4_Ours(benchmark::State& state, PageSource source) {
    const Page& page = source();
    // Allocated once outside the loop, so that only decoding is timed.
    std::vector<BYTE> output(page.pixels.size());
    std::size_t produced = 0;
    for (auto _ : state) {
        produced = DecodeGroup4(page.coded.data(), page.coded.size(), kPageWidth, kPageHeight,
                                output.data(), output.size());
        // These two calls make the compiler treat the result and the output memory as used;
        // without them it could drop or move the work being timed.
        benchmark::DoNotOptimize(produced);
        benchmark::ClobberMemory();
    }
    // Checked after the loop, so the comparison costs no measured time. It sees the output of the
    // last iteration.
    if (produced != page.pixels.size() || output != page.pixels)
        state.SkipWithError("our decoder disagrees with the page");
    // Counts the bytes of the picture, not of its code, so decoders and encoders report comparable
    // rates: 1,087,480 bytes an iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(page.pixels.size()));
}

// The page's code as a one-strip TIFF in memory, open for libtiff's decoder.
class LibtiffPage {
public:
    // The handle is opened from file_, so file_ must be declared before tiff_. The destructor
    // closes the handle first, while the memory behind it still exists.
    explicit LibtiffPage(const Page& page)
        : file_(testsupport::WriteRawGroup4Tiff(page.coded, kPageWidth, kPageHeight)),
          tiff_(file_.Open("r")) {}
    ~LibtiffPage() { TIFFClose(tiff_); }
    // A copy would close the same handle a second time.
    LibtiffPage(const LibtiffPage&) = delete;
    LibtiffPage& operator=(const LibtiffPage&) = delete;

    // Decodes the strip into output; true when it filled output exactly.
    bool Decode(std::vector<BYTE>& output) {
        const auto size = static_cast<tmsize_t>(output.size());
        // libtiff returns the number of bytes decoded, or -1 on error, so one comparison catches
        // both a short strip and a failure.
        return TIFFReadEncodedStrip(tiff_, 0, output.data(), size) == size;
    }

private:
    testsupport::MemoryTiff file_;
    TIFF* tiff_;
};

void BM_DecodeGroup4_Libtiff(benchmark::State& state, PageSource source) {
    const Page& page = source();
    LibtiffPage libtiff(page);
    std::vector<BYTE> output(page.pixels.size());
    bool decoded = false;
    for (auto _ : state) {
        decoded = libtiff.Decode(output);
        benchmark::DoNotOptimize(decoded);
        benchmark::ClobberMemory();
    }
    if (!decoded || output != page.pixels)
        state.SkipWithError("libtiff disagrees with the page");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(page.pixels.size()));
}

// libtiff's decode over ours, both back to back in every iteration; both outputs are checked
// against the page afterwards.
void BM_DecodeGroup4_LibtiffOverOurs(benchmark::State& state, PageSource source) {
    const Page& page = source();
    LibtiffPage libtiff(page);
    // Separate outputs, so that one decoder's result cannot hide the other's failure in the check
    // at the end.
    std::vector<BYTE> theirs(page.pixels.size());
    std::vector<BYTE> ours(page.pixels.size());
    PairedRatio(
        state, "libtiff_over_ours", [&] { return libtiff.Decode(theirs); },
        [&] {
            return DecodeGroup4(page.coded.data(), page.coded.size(), kPageWidth, kPageHeight,
                                ours.data(), ours.size()) == page.pixels.size();
        });
    if (theirs != page.pixels || ours != page.pixels)
        state.SkipWithError("a decoder disagrees with the page");
}

void BM_EncodeGroup4_Ours(benchmark::State& state, PageSource source) {
    const Page& page = source();
    // Group 4 can make a busy picture larger than its pixels, so the encoder gets twice the raw
    // size to write into.
    std::vector<BYTE> coded(page.pixels.size() * 2);
    std::optional<std::size_t> length;
    for (auto _ : state) {
        length =
            EncodeGroup4(page.pixels.data(), kPageWidth, kPageHeight, coded.data(), coded.size());
        benchmark::DoNotOptimize(length);
        benchmark::ClobberMemory();
    }
    // Cut to the coded length, so that the check decodes nothing but code. An empty length becomes
    // 0 here and is then reported by the test below before any decoding.
    coded.resize(length.value_or(0));
    // The code is judged by decoding it with libtiff, so it need not match libtiff's own code byte
    // for byte.
    if (!length || testsupport::LibtiffDecodeGroup4(coded, kPageWidth, kPageHeight) != page.pixels)
        state.SkipWithError("our code does not decode to the page");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(page.pixels.size()));
}

// libtiff's codec alone: strip 0 of one open file rewritten in place each time, so that no
// file is built per iteration.
void BM_EncodeGroup4_Libtiff(benchmark::State& state, PageSource source) {
    const Page& page = source();
    testsupport::MemoryTiff file;
    TIFF* tiff = file.Open("w");
    // The fields come before the first strip, because libtiff sets up its codec and strip layout
    // from them.
    testsupport::SetBilevelFields(tiff, kPageWidth, kPageHeight);
    // libtiff takes a mutable pointer and the page is shared and const, so it gets a copy. The
    // check at the end also confirms that the copy came through unchanged; otherwise later
    // iterations would have coded another picture.
    std::vector<BYTE> rows(page.pixels);
    tmsize_t written = 0;
    for (auto _ : state) {
        written = TIFFWriteEncodedStrip(tiff, 0, rows.data(), static_cast<tmsize_t>(rows.size()));
        benchmark::DoNotOptimize(written);
        benchmark::ClobberMemory();
    }
    // Closed while file is still alive, since the handle writes into it.
    TIFFClose(tiff);
    if (written != static_cast<tmsize_t>(page.pixels.size()) || rows != page.pixels)
        state.SkipWithError("libtiff could not code the page");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(page.pixels.size()));
}

// Registers a benchmark once per page, as name/marks and name/text. The page functions are passed
// as pointers, so registration builds no page. The last line has no semicolon because each use
// supplies it.
#define PAGE_BENCHMARK(name)                                                   \
    BENCHMARK_CAPTURE(name, marks, &MarksPage)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(name, text, &RenderedPage)->Unit(benchmark::kMillisecond)
PAGE_BENCHMARK(BM_DecodeGroup4_Ours);
PAGE_BENCHMARK(BM_DecodeGroup4_Libtiff);
// Written out because the macro sets no minimum time; the paired ratio runs for at least a second.
BENCHMARK_CAPTURE(BM_DecodeGroup4_LibtiffOverOurs, marks, &MarksPage)
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeGroup4_LibtiffOverOurs, text, &RenderedPage)
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);
PAGE_BENCHMARK(BM_EncodeGroup4_Ours);
PAGE_BENCHMARK(BM_EncodeGroup4_Libtiff);

}  // namespace

// Our BMP, GIF, Targa and SGI readers beside stb_image and giflib on the same files, written
// once into a temporary folder: a picture of gradients, flat areas and noise at 1024 x 768 and
// 4096 x 3072. Readers that return the file's own layout stand beside a plain read of the file,
// the least such a load can cost.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchFolder.h"
#include "image/bmp/BmpReader.h"
#include "image/gif/GifReader.h"
#include "image/sgi/SgiReader.h"
#include "image/targa/TargaReader.h"

namespace {

// Two sizes, since cache effects change the ratios: the argument of each benchmark is the
// picture's width, its height three quarters of it.
constexpr int kSmallWidth = 1024;
constexpr int kLargeWidth = 4096;

struct Picture {
    std::vector<unsigned char> rgb;      // top row first
    // Entry i describes the same pixel as rgb[i * 3] to rgb[i * 3 + 2], so the palette files and
    // the 24-bit files show one picture.
    std::vector<unsigned char> indices;  // 3-3-2 palette indices
};

// The generator's seed is fixed and it is drawn from only for pixels outside the flat tiles, in
// row order, so each run produces identical files.
template <int kWidth>
Picture MakePicture() {
    constexpr int kHeight = kWidth * 3 / 4;
    Picture p;
    std::mt19937 random(1);
    p.rgb.resize(std::size_t{kWidth} * kHeight * 3);
    p.indices.resize(std::size_t{kWidth} * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            unsigned char r, g, b;
            // Tiles are 128 pixels square and flat along diagonals: at x = 256, y = 128 the sum is
            // 2 + 1 = 3, a flat tile.
            if ((x / 128 + y / 128) % 3 == 0) {  // flat tiles give the encoders runs
                r = 40, g = 90, b = 200;
            } else {
                // One value from -4 to 4 serves red and green alike. The clamp below matters at
                // the borders: at x = 0 a noise of -4 would otherwise wrap to 252.
                const int noise = static_cast<int>(random() % 9) - 4;
                r = static_cast<unsigned char>(std::clamp(x * 255 / kWidth + noise, 0, 255));
                g = static_cast<unsigned char>(std::clamp(y * 255 / kHeight + noise, 0, 255));
                b = static_cast<unsigned char>(((x ^ y) & 0xFF) / 2);
            }
            const std::size_t i =
                std::size_t{static_cast<unsigned>(y)} * kWidth + static_cast<unsigned>(x);
            p.rgb[i * 3] = r, p.rgb[i * 3 + 1] = g, p.rgb[i * 3 + 2] = b;
            // Red keeps its top three bits in place, green's top three move to bits 2 to 4, and
            // blue's top two fill bits 0 and 1. The flat colour 40, 90, 200 gives 0x20 | 0x08 | 3
            // = 43.
            p.indices[i] = static_cast<unsigned char>((r & 0xE0) | ((g & 0xE0) >> 3) | (b >> 6));
        }
    }
    return p;
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    // Binary mode keeps bytes of value 10 from being expanded to line ends on Windows.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Low byte first, as BMP stores its numbers: 0x1234 becomes 34 12. Put16BE is the counterpart for
// SGI.
void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(std::vector<unsigned char>& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// An 8-bit palette BMP (stb_image_write writes only 24-bit ones).
template <int kWidth>
void WriteBmp8(const std::string& path, const Picture& p) {
    constexpr int kHeight = kWidth * 3 / 4;
    // BMP rows take a multiple of four bytes: 1022 would become 1024. Both widths in use are
    // multiples already, so the padding written after each row is empty.
    const unsigned stride = (kWidth + 3u) & ~3u;
    std::vector<unsigned char> out = {'B', 'M'};
    // The pixels follow the file header, the info header and 256 palette entries of four bytes, so
    // they begin at byte 1078.
    const unsigned offset = 14 + 40 + 1024;
    Put32(out, offset + stride * kHeight);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, kWidth);
    // A positive height declares the rows bottom first, which is why the row loop below counts
    // down.
    Put32(out, kHeight);
    Put16(out, 1);
    Put16(out, 8);
    // The rest of the info header: no compression, the size of the pixel data, the two
    // resolutions, 256 colours used, and 0 to mark them all important.
    for (unsigned v : {0u, stride * kHeight, 2835u, 2835u, 256u, 0u})
        Put32(out, v);
    // This undoes the packing of MakePicture, in BMP's order of blue, green, red and a reserved
    // byte. Index 43 becomes blue 192, green 64, red 32, so the low bits of the picture's colours
    // are lost here.
    for (unsigned i = 0; i < 256; ++i) {
        out.push_back(static_cast<unsigned char>((i & 3) << 6));
        out.push_back(static_cast<unsigned char>((i & 0x1C) << 3));
        out.push_back(static_cast<unsigned char>(i & 0xE0));
        out.push_back(0);
    }
    for (int y = kHeight - 1; y >= 0; --y) {
        const unsigned char* row =
            p.indices.data() + std::size_t{static_cast<unsigned>(y)} * kWidth;
        out.insert(out.end(), row, row + kWidth);
        out.insert(out.end(), stride - kWidth, 0);
    }
    WriteFile(path, out);
}

template <int kWidth>
void WriteGif(const std::string& path, const Picture& p) {
    constexpr int kHeight = kWidth * 3 / 4;
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    // With no colours given the entries start out as zero; the loop fills them with the same
    // colours as the palette in WriteBmp8.
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        map->Colors[i].Red = static_cast<GifByteType>(i & 0xE0);
        map->Colors[i].Green = static_cast<GifByteType>((i & 0x1C) << 3);
        map->Colors[i].Blue = static_cast<GifByteType>((i & 3) << 6);
    }
    // giflib expects the screen description first, then the image's, then its lines. The image
    // passes no map of its own, so it uses the global one given here.
    EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr);
    for (int y = 0; y < kHeight; ++y) {
        // GIF rows run top down like the indices, so they go out in order; the cast is there
        // because giflib takes a non-const line.
        EGifPutLine(gif,
                    const_cast<GifPixelType*>(p.indices.data() +
                                              std::size_t{static_cast<unsigned>(y)} * kWidth),
                    kWidth);
    }
    EGifCloseFile(gif, &error);
    // giflib keeps its own copy of the map in the file object, so this one is still ours to free.
    GifFreeMapObject(map);
}

void Put16BE(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}
void Put32BE(std::vector<unsigned char>& out, unsigned v) {
    Put16BE(out, v >> 16);
    Put16BE(out, v & 0xFFFF);
}

// A run-length SGI file of three channels, literal and repeat packets as runs allow.
template <int kWidth>
void WriteSgi(const std::string& path, const Picture& p) {
    constexpr int kHeight = kWidth * 3 / 4;
    // One packed row for each line of each channel, all of red first, then green, then blue; the
    // small picture has 3 * 768 = 2304 of them. The tables below rely on this order.
    std::vector<std::vector<unsigned char>> rows;
    for (int z = 0; z < 3; ++z) {
        for (int y = kHeight - 1; y >= 0; --y) {  // the file's first row is the bottom one
            std::vector<unsigned char> row;
            // SGI keeps channels apart, so one channel's samples are gathered from the interleaved
            // pixels before packing.
            std::vector<unsigned char> samples(kWidth);
            for (int x = 0; x < kWidth; ++x)
                samples[static_cast<std::size_t>(x)] =
                    p.rgb[(std::size_t{static_cast<unsigned>(y)} * kWidth +
                           static_cast<unsigned>(x)) *
                              3 +
                          static_cast<unsigned>(z)];
            std::size_t x = 0;
            while (x < samples.size()) {
                // A count has seven bits, so a longer run is split into packets of at most 127.
                std::size_t same = 1;
                while (x + same < samples.size() && samples[x + same] == samples[x] && same < 127)
                    ++same;
                // A run of two stays in a literal: as a repeat it would save nothing and might
                // break a literal in two.
                if (same > 2) {
                    row.push_back(static_cast<unsigned char>(same));
                    row.push_back(samples[x]);
                    x += same;
                    continue;
                }
                // The literal ends with the first of three equal samples. For 5 6 7 7 7 7 the
                // match comes at k = 4, so n = 3: the packet holds 5 6 7 and the next one repeats
                // 7 three times. Since n is at least 1, the outer loop always advances.
                std::size_t n = std::min<std::size_t>(127, samples.size() - x);
                for (std::size_t k = 2; k < n; ++k)
                    if (samples[x + k] == samples[x + k - 1] &&
                        samples[x + k] == samples[x + k - 2]) {
                        n = k - 1;
                        break;
                    }
                // The high bit marks a literal, the low seven hold its count: three samples give
                // 0x83.
                row.push_back(static_cast<unsigned char>(0x80 | n));
                row.insert(row.end(), samples.begin() + static_cast<std::ptrdiff_t>(x),
                           samples.begin() + static_cast<std::ptrdiff_t>(x + n));
                x += n;
            }
            // A count of zero ends the row.
            row.push_back(0);
            rows.push_back(std::move(row));
        }
    }
    std::vector<unsigned char> out;
    Put16BE(out, 474);
    // The high byte selects run-length storage, the low one gives one byte per sample.
    Put16BE(out, 0x0101);
    Put16BE(out, 3);
    Put16BE(out, kWidth);
    Put16BE(out, kHeight);
    Put16BE(out, 3);
    // The header has a fixed size of 512 bytes; what the fields above leave over is zero.
    out.resize(512, 0);
    // Two tables of four bytes per row come before the data, first all offsets, then all lengths.
    // Offsets count from the start of the file: 2304 rows put the first at 512 + 18432 = 18944.
    unsigned offset = 512 + 8 * static_cast<unsigned>(rows.size());
    for (const auto& row : rows) {
        Put32BE(out, offset);
        offset += static_cast<unsigned>(row.size());
    }
    for (const auto& row : rows)
        Put32BE(out, static_cast<unsigned>(row.size()));
    for (const auto& row : rows)
        out.insert(out.end(), row.begin(), row.end());
    WriteFile(path, out);
}

struct Files {
    int width = 0, height = 0;
    std::string bmp24, bmp8, bmp32, gif, tga, tgaRle, sgi;
    // The files lie in the run's folder, which goes with them when the program ends.
    explicit Files(int pictureWidth) {
        // The width must be a template argument, so the run-time value is turned into one of two
        // instantiations here.
        if (pictureWidth == kLargeWidth)
            Write<kLargeWidth>();
        else
            Write<kSmallWidth>();
    }
    template <int kWidth>
    void Write() {
        const Picture p = MakePicture<kWidth>();
        width = kWidth;
        height = kWidth * 3 / 4;
        // The width in the name keeps the two sets apart in the shared folder, as in 1024-24.bmp.
        const std::string stem = BenchFolder() + "/" + std::to_string(kWidth) + "-";
        bmp24 = stem + "24.bmp";
        bmp8 = stem + "8.bmp";
        bmp32 = stem + "32.bmp";
        // The extensions matter: SameAsStb chooses the reader by them.
        gif = stem + "p.gif";
        tga = stem + "p.tga";
        tgaRle = stem + "rle.tga";
        sgi = stem + "p.rgb";
        stbi_write_bmp(bmp24.c_str(), width, height, 3, p.rgb.data());
        std::vector<unsigned char> rgba;
        for (std::size_t i = 0; i < p.rgb.size(); i += 3)
            rgba.insert(rgba.end(), {p.rgb[i], p.rgb[i + 1], p.rgb[i + 2], 255});
        stbi_write_bmp(bmp32.c_str(), width, height, 4, rgba.data());
        WriteBmp8<kWidth>(bmp8, p);
        WriteGif<kWidth>(gif, p);
        // This switch is a global of stb_image_write, so it is set before each of the two Targa
        // files.
        stbi_write_tga_with_rle = 0;
        stbi_write_tga(tga.c_str(), width, height, 3, p.rgb.data());
        stbi_write_tga_with_rle = 1;
        stbi_write_tga(tgaRle.c_str(), width, height, 3, p.rgb.data());
        WriteSgi<kWidth>(sgi, p);
    }
};

// Before timing, every file must decode to the same pixels with each library (GIF through
// our 1.5 gamma table), so the runs compare equal work.
BYTE Gamma(BYTE v) {
    // Adding 0.5 rounds to the nearest value: 64 gives about 32.06 and thus 32, while 0 and 255
    // stay as they are.
    return static_cast<BYTE>(std::pow(v / 255.0, 1.5) * 255.0 + 0.5);
}

bool SameAsStb(const std::string& path, bool gamma) {
    // The comparison below reads three bytes a pixel, so palette BMPs are expanded for it. The
    // setting outlasts the call and is put back after loading.
    SetBmpExpandPalette(true);
    // A path with neither .bmp nor .gif goes to the Targa reader, so other formats must not be
    // passed in.
    ImageBuffer* ours = path.find(".bmp") != std::string::npos   ? BmpReader().Load(path.c_str())
                        : path.find(".gif") != std::string::npos ? GifReader().Load(path.c_str())
                                                                 : TargaReader().Load(path.c_str());
    SetBmpExpandPalette(false);
    int w = 0, h = 0, n = 0;
    // The 3 asks for RGB whatever the file holds; n receives the file's own channel count.
    unsigned char* theirs = stbi_load(path.c_str(), &w, &h, &n, 3);
    bool same = ours != nullptr && theirs != nullptr && ours->width == w && ours->height == h;
    for (int y = 0; same && y < h; ++y) {
        // Our rows lie bottom first and stride bytes apart: for a height of 768, their row 0 is
        // our row 767.
        const BYTE* row =
            ours->pixels + std::size_t{static_cast<unsigned>(h - 1 - y)} * ours->stride;
        for (int x = 0; same && x < w; ++x) {
            const unsigned char* rgb =
                theirs + (std::size_t{static_cast<unsigned>(y)} * static_cast<unsigned>(w) +
                          static_cast<unsigned>(x)) *
                             3;
            for (int c = 0; c < 3; ++c) {
                const BYTE expected = gamma ? Gamma(rgb[c]) : rgb[c];
                // Our pixels are blue, green, red, so red, c = 0, is compared with byte 2.
                same = same && row[x * 3 + 2 - c] == expected;
            }
        }
    }
    if (ours != nullptr)
        ours->Release();
    stbi_image_free(theirs);
    return same;
}

// Exits the run when any file decodes differently from stb_image.
bool CheckFiles(const Files& files) {
    // The SGI files are absent because stb_image has no decoder for them.
    for (const std::string* path :
         {&files.bmp24, &files.bmp8, &files.bmp32, &files.tga, &files.tgaRle, &files.gif}) {
        // Comparing addresses turns the gamma table on for the GIF entry alone.
        if (!SameAsStb(*path, path == &files.gif)) {
            std::fprintf(stderr, "bench_readers: %s decodes differently from stb_image\n",
                         path->c_str());
            std::exit(1);
        }
    }
    return true;
}

// The statics are built in order at the first call, both sizes whichever is asked for, then
// checked. Benchmarks call this before their timed loop, so neither the writing nor the check is
// measured.
const Files& TheFiles(const benchmark::State& state) {
    static const Files small(kSmallWidth);
    static const Files large(kLargeWidth);
    static const bool checked = CheckFiles(small) && CheckFiles(large);
    (void)checked;
    return state.range(0) == kLargeWidth ? large : small;
}

template <typename Reader>
void Ours(benchmark::State& state, std::string Files::*file, bool expand) {
    const std::string& path = TheFiles(state).*file;
    // The setting is global, so it is reset after the loop. The error path leaves by break rather
    // than return to reach that reset.
    SetBmpExpandPalette(expand);
    for (auto _ : state) {
        ImageBuffer* buffer = Reader().Load(path.c_str());
        if (buffer == nullptr) {
            state.SkipWithError("our reader failed");
            break;
        }
        benchmark::DoNotOptimize(buffer->pixels);
        // Releasing is timed here, just as stbi_image_free is in Stb.
        buffer->Release();
    }
    SetBmpExpandPalette(false);
}

void OursBmp(benchmark::State& state, std::string Files::*file, bool expand) {
    Ours<BmpReader>(state, file, expand);
}
void OursGif(benchmark::State& state, std::string Files::*file) {
    Ours<GifReader>(state, file, false);
}
void OursTarga(benchmark::State& state, std::string Files::*file) {
    Ours<TargaReader>(state, file, false);
}
void OursSgi(benchmark::State& state, std::string Files::*file) {
    Ours<SgiReader>(state, file, false);
}

// stb_image asked for 3 bytes a pixel, as our readers give.
void Stb(benchmark::State& state, std::string Files::*file) {
    const std::string& path = TheFiles(state).*file;
    for (auto _ : state) {
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
        if (pixels == nullptr) {
            state.SkipWithError("stb_image failed");
            return;
        }
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
}

// The limit for readers that keep the file's own layout: reading the file's bytes into a
// fresh block, as a reader's own buffer would be.
void PlainRead(benchmark::State& state, std::string Files::*file) {
    const std::string& path = TheFiles(state).*file;
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (f == nullptr) {
            state.SkipWithError("cannot open the file");
            return;
        }
        // Finding the size is part of the timed load.
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        auto* bytes = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(size), 1));
        const std::size_t read = std::fread(bytes, 1, static_cast<std::size_t>(size), f);
        std::fclose(f);
        benchmark::DoNotOptimize(bytes);
        std::free(bytes);
        // Checked after the close and the free, so the early return leaves nothing open or
        // allocated.
        if (read != static_cast<std::size_t>(size)) {
            state.SkipWithError("short read");
            return;
        }
    }
}

// giflib decodes to indices; the colour lookup a caller then needs is part of the load.
void Giflib(benchmark::State& state, std::string Files::*file) {
    const Files& files = TheFiles(state);
    const std::string& path = files.*file;
    // Allocated once and reused by each iteration, so this benchmark does not pay for a fresh
    // pixel block per load as Stb does.
    std::vector<unsigned char> rgb(std::size_t{static_cast<unsigned>(files.width)} *
                                   static_cast<unsigned>(files.height) * 3);
    for (auto _ : state) {
        int error = 0;
        GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
        if (gif == nullptr || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
            state.SkipWithError("giflib failed");
            return;
        }
        const SavedImage& image = gif->SavedImages[gif->ImageCount - 1];
        // An image's own map takes precedence over the global one; files from WriteGif have only
        // the global map.
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const std::size_t count = static_cast<std::size_t>(image.ImageDesc.Width) *
                                  static_cast<std::size_t>(image.ImageDesc.Height);
        for (std::size_t i = 0; i < count; ++i) {
            const GifColorType& c = map->Colors[image.RasterBits[i]];
            rgb[i * 3] = c.Red, rgb[i * 3 + 1] = c.Green, rgb[i * 3 + 2] = c.Blue;
        }
        benchmark::DoNotOptimize(rgb.data());
        // Closing frees the images and maps, so the lookup has to be finished by now.
        DGifCloseFile(gif, &error);
    }
}

// The arguments are the function, a case name and what follows the state in the call. Rivals share
// the case name, and each registration runs at both widths.
#define READER_BENCHMARK(...)      \
    BENCHMARK_CAPTURE(__VA_ARGS__) \
        ->Arg(kSmallWidth)         \
        ->Arg(kLargeWidth)         \
        ->Unit(benchmark::kMillisecond)

READER_BENCHMARK(OursBmp, bmp24, &Files::bmp24, false);
READER_BENCHMARK(Stb, bmp24, &Files::bmp24);
READER_BENCHMARK(PlainRead, bmp24, &Files::bmp24);
READER_BENCHMARK(OursBmp, bmp32, &Files::bmp32, false);
READER_BENCHMARK(Stb, bmp32, &Files::bmp32);
READER_BENCHMARK(PlainRead, bmp32, &Files::bmp32);
// No plain read stands beside this case, as the expanded pixels no longer have the file's layout.
READER_BENCHMARK(OursBmp, bmp8_expanded, &Files::bmp8, true);
READER_BENCHMARK(Stb, bmp8_expanded, &Files::bmp8);
READER_BENCHMARK(OursGif, gif, &Files::gif);
READER_BENCHMARK(Giflib, gif, &Files::gif);
READER_BENCHMARK(Stb, gif, &Files::gif);
READER_BENCHMARK(OursTarga, tga, &Files::tga);
READER_BENCHMARK(Stb, tga, &Files::tga);
READER_BENCHMARK(PlainRead, tga, &Files::tga);
READER_BENCHMARK(OursTarga, tga_rle, &Files::tgaRle);
READER_BENCHMARK(Stb, tga_rle, &Files::tgaRle);
READER_BENCHMARK(OursSgi, sgi_rle, &Files::sgi);

}  // namespace

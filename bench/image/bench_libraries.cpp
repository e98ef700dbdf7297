// Loading the same files through the image library's readers and through the libraries a user
// would otherwise call directly (libjpeg, libpng, libtiff, stb_image), side by side in one run,
// at two picture sizes. Every peer's result is checked, so that a failing peer cannot look fast.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>
#include <stb/stb_image.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchFolder.h"
#include "bench/support/PairedRatio.h"
#include "image/core/ImageHandle.h"
#include "image/jpeg/JpegReader.h"
#include "image/png/PngReader.h"
#include "image/tiff/TiffReader.h"
#include "tests/image/support/FixtureWriters.h"

namespace {

// Two sizes, since cache effects change the ratios: the argument of each benchmark is the
// picture's width, its height three quarters of it.
constexpr int kSmallWidth = 1024;
// 4096 x 3072 has 16 times the pixels of 1024 x 768: about 38 MB of RGB samples against 2.4 MB.
// Inputs also compares the benchmark's argument with this value.
constexpr int kLargeWidth = 4096;

// A photograph-like picture: smooth gradients and soft shapes under fine noise, so that
// inflate and entropy decoding cost what they cost on users' photographs (a noiseless
// pattern would compress far better than any photograph does).
std::vector<BYTE> Photograph(int width, int height, int components) {
    std::vector<BYTE> samples;
    samples.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                    static_cast<std::size_t>(components));
    // A fixed seed gives the same grain for a given size on each run with the same standard
    // library.
    std::mt19937 random(7);
    std::normal_distribution<double> grain(0.0, 3.0);
    // Shapes are laid out on a 1024-wide plane, so both sizes show the same scene: at width 4096
    // the scale is 0.25 and x = 4000 lands on u = 1000. Only the grain is per pixel.
    const double scale = 1024.0 / width;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = x * scale;
            const double v = y * scale;
            // The swings of 0.35 and 0.15 around 0.5 keep light between 0 and 1.
            const double light = 0.5 + 0.35 * std::sin(u / 160.0) * std::cos(v / 110.0) +
                                 0.15 * std::sin((u + v) / 37.0);
            for (int c = 0; c < components; ++c) {
                // Between 0.6 and 1.0, with a period and phase that depend on the component, so
                // the channels are not copies of one another.
                const double tint = 0.8 + 0.2 * std::sin(u / (90.0 + 40.0 * c) + c);
                const double value = 255.0 * light * tint + grain(random);
                // Grain can push a value below 0 or above 255, and converting an out-of-range
                // double to a byte is undefined, so it is clamped first.
                samples.push_back(static_cast<BYTE>(std::clamp(value, 0.0, 255.0)));
            }
        }
    }
    return samples;
}

// A scanned drawing: thin lines on white, 1 bit per pixel.
std::vector<BYTE> Drawing(int width, int height) {
    // Rounded up to whole bytes: 1700 pixels take 213 bytes, the last 4 bits of which are unused
    // and stay 0.
    const int rowBytes = (width + 7) / 8;
    std::vector<BYTE> samples(static_cast<std::size_t>(rowBytes * height), 0);
    // Vertical lines every 97 pixels, horizontal ones every 61 rows and diagonals every 211. A set
    // bit is ink, with the leftmost pixel in the high bit, which matches the MINISWHITE tag
    // BilevelFile gives the page.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x % 97 == 0 || y % 61 == 0 || (x + y) % 211 == 0)
                samples[static_cast<std::size_t>(y * rowBytes + x / 8)] |=
                    static_cast<BYTE>(0x80 >> (x % 8));
    return samples;
}

// The photograph as JPEG, PNG and LZW TIFF at one size.
struct Files {
    // Paths of three files the constructor writes from one set of samples, so the formats are
    // compared on the same picture. The width is part of each name, which keeps the two sizes
    // apart in the shared folder.
    std::string jpeg, png, tiff;
    explicit Files(int width) {
        // 1024 gives 768 and 4096 gives 3072, both without a remainder.
        const int height = width * 3 / 4;
        const std::string stem = BenchFolder() + "/photo" + std::to_string(width);
        jpeg = stem + ".jpg";
        png = stem + ".png";
        tiff = stem + ".tif";
        JpegFixture j;
        j.width = width;
        j.height = height;
        j.samples = Photograph(width, height, 3);
        j.quality = 90;
        WriteJpegFixture(jpeg, j);
        PngFixture p;
        p.width = width;
        p.height = height;
        p.colourType = PNG_COLOR_TYPE_RGB;
        // The very samples the JPEG was made from, not the decoded JPEG, so the PNG and the TIFF
        // carry the full grain.
        p.samples = j.samples;
        WritePngFixture(png, p);
        TiffPage t;
        t.width = width;
        t.height = height;
        t.samplesPerPixel = 3;
        t.photometric = PHOTOMETRIC_RGB;
        t.compression = COMPRESSION_LZW;
        t.samples = j.samples;
        WriteTiffFixture(tiff, {t});
    }
};

// The first call writes the files of both sizes, whichever is asked for. Callers take their path
// before the timed loop, so this is not measured. range(0) exists only for benchmarks registered
// with Arg.
const Files& Inputs(const benchmark::State& state) {
    static const Files small(kSmallWidth);
    static const Files large(kLargeWidth);
    return state.range(0) == kLargeWidth ? large : small;
}

const std::string& BilevelFile() {
    // The lambda runs once, when the static is first initialized; later calls return the same path
    // without writing the file again.
    static const std::string path = [] {
        const std::string file = BenchFolder() + "/drawing.tif";
        TiffPage b;
        b.width = 1700;
        b.height = 2200;
        b.bitsPerSample = 1;
        b.photometric = PHOTOMETRIC_MINISWHITE;
        b.compression = COMPRESSION_CCITTFAX4;
        b.samples = Drawing(1700, 2200);
        WriteTiffFixture(file, {b});
        return file;
    }();
    return path;
}

// Times a load that returns an ImageBuffer, or null on failure. The caller owns one reference and
// gives it back in each iteration, so freeing is part of the time and memory does not pile up.
// After SkipWithError the function returns at once, leaving the loop early.
template <typename Load>
void RunReader(benchmark::State& state, Load load) {
    for (auto _ : state) {
        ImageBuffer* buffer = load();
        if (buffer == nullptr) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(buffer->pixels);
        buffer->Release();
    }
}

void JpegThroughLibrary(benchmark::State& state) {
    const std::string& path = Inputs(state).jpeg;
    // A new reader for each load, so its construction counts too.
    RunReader(state, [&] { return JpegReader().Load(path.c_str()); });
}

void JpegThroughLibjpeg(benchmark::State& state) {
    const std::string& path = Inputs(state).jpeg;
    for (auto _ : state) {
        // The file is opened inside the loop, because the library's readers also start from a
        // path.
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            state.SkipWithError("libjpeg: cannot open the file");
            return;
        }
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        // The error manager must be in place before jpeg_create_decompress, which can already
        // report errors. The standard one exits the process on a fatal error, so only warnings and
        // failed return values reach the checks below.
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        const bool started =
            jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK && jpeg_start_decompress(&info);
        // The output sizes are set by jpeg_start_decompress, so they are read only after it.
        const std::size_t rowBytes =
            info.output_width * static_cast<std::size_t>(info.output_components);
        std::vector<BYTE> pixels(rowBytes * info.output_height);
        bool read = started;
        // libjpeg advances output_scanline itself; it serves as both the loop's counter and the
        // index of the next row.
        while (read && info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.data() + rowBytes * info.output_scanline;
            read = jpeg_read_scanlines(&info, &row, 1) == 1;
        }
        // Finishing is valid only once all rows are read. The destroy call below cleans up in
        // either case.
        read = read && jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        // libjpeg carries on through corrupt data with a warning, so a picture that came with
        // warnings counts as failed.
        if (!read || errors.num_warnings != 0) {
            state.SkipWithError("libjpeg failed");
            return;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}

void StbLoad(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        int width = 0, height = 0, components = 0;
        // The last argument asks for three channels whatever the file holds, which matches the RGB
        // output of the libjpeg and libpng paths.
        stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &components, 3);
        if (pixels == nullptr) {
            state.SkipWithError("stb_image failed");
            return;
        }
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
}

void JpegThroughStb(benchmark::State& state) {
    StbLoad(state, Inputs(state).jpeg);
}

void PngThroughLibrary(benchmark::State& state) {
    const std::string& path = Inputs(state).png;
    RunReader(state, [&] { return PngReader().Load(path.c_str()); });
}

void PngThroughLibpng(benchmark::State& state) {
    const std::string& path = Inputs(state).png;
    for (auto _ : state) {
        png_image image{};
        // libpng's simplified interface rejects an image whose version is not set, so this comes
        // before the first call.
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) {
            state.SkipWithError("libpng: cannot read the header");
            return;
        }
        // Set between the two calls: the header read fills in the file's own format, and both
        // PNG_IMAGE_SIZE and the final read follow the format found here.
        image.format = PNG_FORMAT_RGB;
        std::vector<BYTE> pixels(PNG_IMAGE_SIZE(image));
        // A row stride of 0 means tightly packed rows. No background or colour map is needed for
        // plain RGB output. libpng frees its own state on failure, so the early return leaks
        // nothing.
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
            state.SkipWithError("libpng failed");
            return;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}

void PngThroughStb(benchmark::State& state) {
    StbLoad(state, Inputs(state).png);
}

void TiffThroughLibrary(benchmark::State& state) {
    const std::string& path = Inputs(state).tiff;
    RunReader(state, [&] { return TiffReader().Load(path.c_str(), 0); });
}

void TiffThroughLibtiff(benchmark::State& state) {
    const std::string& path = Inputs(state).tiff;
    for (auto _ : state) {
        TIFF* tiff = TIFFOpen(path.c_str(), "r");
        if (tiff == nullptr) {
            state.SkipWithError("libtiff: cannot open the file");
            return;
        }
        uint32_t width = 0, height = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        // Widened before multiplying, so the product is not computed in 32 bits.
        std::vector<uint32_t> raster(static_cast<std::size_t>(width) * height);
        // Yields 4 bytes a pixel where the other peers give 3. The last argument makes libtiff
        // stop at the first error instead of returning a partial picture.
        const int read = TIFFReadRGBAImage(tiff, width, height, raster.data(), 1);
        // Closed before the result is tested, so success and failure share one close.
        TIFFClose(tiff);
        if (read == 0) {
            state.SkipWithError("libtiff failed");
            return;
        }
        benchmark::DoNotOptimize(raster.data());
    }
}

void BilevelTiffThroughLibrary(benchmark::State& state) {
    RunReader(state, [] { return TiffReader().Load(BilevelFile().c_str(), 0); });
}

// libtiff's own way to a bilevel page: open, one scanline after another into rows, close.
bool ReadBilevelThroughLibtiff(const std::string& path) {
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (tiff == nullptr)
        return false;
    uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // libtiff's row size is already in whole bytes: 213 for the 1700-pixel drawing.
    const auto rowBytes = static_cast<std::size_t>(TIFFScanlineSize(tiff));
    std::vector<BYTE> rows(rowBytes * height);
    bool read = true;
    // Rows are read strictly in order, since Group 4 codes each row against the one above it. The
    // loop ends at the first row that fails.
    for (uint32_t y = 0; y < height && read; ++y)
        read = TIFFReadScanline(tiff, rows.data() + rowBytes * y, y, 0) == 1;
    TIFFClose(tiff);
    // The rows die with this function, so without this the compiler could treat them as unused.
    benchmark::DoNotOptimize(rows.data());
    return read;
}

// Reports success as a bool, like its libtiff counterpart, so that PairedRatio can run the two
// side by side.
bool ReadBilevelThroughLibrary(const std::string& path) {
    ImageBuffer* buffer = TiffReader().Load(path.c_str(), 0);
    if (buffer == nullptr)
        return false;
    benchmark::DoNotOptimize(buffer->pixels);
    buffer->Release();
    return true;
}

void BilevelTiffThroughLibtiff(benchmark::State& state) {
    for (auto _ : state) {
        if (!ReadBilevelThroughLibtiff(BilevelFile())) {
            state.SkipWithError("libtiff failed");
            return;
        }
    }
}

// Ours over libtiff's, both loads back to back in every iteration.
void BilevelTiffOursOverLibtiff(benchmark::State& state) {
    // Taken before the pairing starts, so writing the drawing falls in neither side's time.
    const std::string& path = BilevelFile();
    PairedRatio(
        state, "ours_over_libtiff", [&path] { return ReadBilevelThroughLibrary(path); },
        [&path] { return ReadBilevelThroughLibtiff(path); });
}

// The module's own way in: detection, the reader and conversion to BGR.
void PngThroughFileImage(benchmark::State& state) {
    const std::string& path = Inputs(state).png;
    for (auto _ : state) {
        // The image lives for one iteration, so its destruction is timed along with the load.
        FileImage image(path.c_str());
        if (image.buffer == nullptr) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(image.buffer);
    }
}

}  // namespace

// Runs a benchmark at both widths; the argument reaches it as state.range(0), which Inputs reads.
#define PHOTO_BENCHMARK(name) \
    BENCHMARK(name)->Arg(kSmallWidth)->Arg(kLargeWidth)->Unit(benchmark::kMillisecond)
PHOTO_BENCHMARK(JpegThroughLibrary);
PHOTO_BENCHMARK(JpegThroughLibjpeg);
PHOTO_BENCHMARK(JpegThroughStb);
PHOTO_BENCHMARK(PngThroughLibrary);
// Reads the same PNG as PngThroughLibrary, so the difference between the two is the cost of going
// through FileImage instead of calling the reader directly.
PHOTO_BENCHMARK(PngThroughFileImage);
PHOTO_BENCHMARK(PngThroughLibpng);
PHOTO_BENCHMARK(PngThroughStb);
PHOTO_BENCHMARK(TiffThroughLibrary);
PHOTO_BENCHMARK(TiffThroughLibtiff);
// The drawing has a single size, so these take no argument and must not call Inputs.
BENCHMARK(BilevelTiffThroughLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BilevelTiffThroughLibtiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BilevelTiffOursOverLibtiff)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// Loading the same files through the image library's readers and through the libraries a user
// would otherwise call directly (libjpeg, libpng, libtiff, stb_image), side by side in one run.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>
#include <stb/stb_image.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "image/core/ImageHandle.h"
#include "image/jpeg/JpegReader.h"
#include "image/png/PngReader.h"
#include "image/tiff/TiffReader.h"
#include "tests/image/support/FixtureWriters.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A photograph-like picture: smooth gradients with some texture, so codecs have work to do.
std::vector<BYTE> Picture(int width, int height, int components) {
    std::vector<BYTE> samples;
    samples.reserve(static_cast<std::size_t>(width * height * components));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                samples.push_back(
                    static_cast<BYTE>((x * (c + 1) + y * (3 - c) + ((x ^ y) & 15)) & 0xFF));
    return samples;
}

// A scanned drawing: thin lines on white, 1 bit per pixel.
std::vector<BYTE> Drawing(int width, int height) {
    const int rowBytes = (width + 7) / 8;
    std::vector<BYTE> samples(static_cast<std::size_t>(rowBytes * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x % 97 == 0 || y % 61 == 0 || (x + y) % 211 == 0)
                samples[static_cast<std::size_t>(y * rowBytes + x / 8)] |=
                    static_cast<BYTE>(0x80 >> (x % 8));
    return samples;
}

struct Files {
    std::string folder, jpeg, png, tiff, bilevel;
    Files() {
        folder =
            (std::filesystem::temp_directory_path() / ("annovex-bench-" + std::to_string(getpid())))
                .string();
        std::filesystem::create_directories(folder);
        jpeg = folder + "/photo.jpg";
        png = folder + "/photo.png";
        tiff = folder + "/photo.tif";
        bilevel = folder + "/drawing.tif";
        JpegFixture j;
        j.width = kWidth;
        j.height = kHeight;
        j.samples = Picture(kWidth, kHeight, 3);
        j.quality = 90;
        WriteJpegFixture(jpeg, j);
        PngFixture p;
        p.width = kWidth;
        p.height = kHeight;
        p.colourType = PNG_COLOR_TYPE_RGB;
        p.samples = j.samples;
        WritePngFixture(png, p);
        TiffPage t;
        t.width = kWidth;
        t.height = kHeight;
        t.samplesPerPixel = 3;
        t.photometric = PHOTOMETRIC_RGB;
        t.compression = COMPRESSION_LZW;
        t.samples = j.samples;
        WriteTiffFixture(tiff, {t});
        TiffPage b;
        b.width = 1700;
        b.height = 2200;
        b.bitsPerSample = 1;
        b.photometric = PHOTOMETRIC_MINISWHITE;
        b.compression = COMPRESSION_CCITTFAX4;
        b.samples = Drawing(1700, 2200);
        WriteTiffFixture(bilevel, {b});
    }
    ~Files() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const Files& Inputs() {
    static const Files files;
    return files;
}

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
    RunReader(state, [] { return JpegReader().Load(Inputs().jpeg.c_str()); });
}

void JpegThroughLibjpeg(benchmark::State& state) {
    for (auto _ : state) {
        std::FILE* file = std::fopen(Inputs().jpeg.c_str(), "rb");
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        const std::size_t rowBytes =
            info.output_width * static_cast<std::size_t>(info.output_components);
        std::vector<BYTE> pixels(rowBytes * info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.data() + rowBytes * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void StbLoad(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        int width = 0, height = 0, components = 0;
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
    StbLoad(state, Inputs().jpeg);
}

void PngThroughLibrary(benchmark::State& state) {
    RunReader(state, [] { return PngReader().Load(Inputs().png.c_str()); });
}

void PngThroughLibpng(benchmark::State& state) {
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_file(&image, Inputs().png.c_str());
        image.format = PNG_FORMAT_RGB;
        std::vector<BYTE> pixels(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void PngThroughStb(benchmark::State& state) {
    StbLoad(state, Inputs().png);
}

void TiffThroughLibrary(benchmark::State& state) {
    RunReader(state, [] { return TiffReader().Load(Inputs().tiff.c_str(), 0); });
}

void TiffThroughLibtiff(benchmark::State& state) {
    for (auto _ : state) {
        TIFF* tiff = TIFFOpen(Inputs().tiff.c_str(), "r");
        uint32_t width = 0, height = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        std::vector<uint32_t> raster(static_cast<std::size_t>(width) * height);
        TIFFReadRGBAImage(tiff, width, height, raster.data(), 1);
        TIFFClose(tiff);
        benchmark::DoNotOptimize(raster.data());
    }
}

void BilevelTiffThroughLibrary(benchmark::State& state) {
    RunReader(state, [] { return TiffReader().Load(Inputs().bilevel.c_str(), 0); });
}

void BilevelTiffThroughLibtiff(benchmark::State& state) {
    for (auto _ : state) {
        TIFF* tiff = TIFFOpen(Inputs().bilevel.c_str(), "r");
        uint32_t height = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        std::vector<BYTE> rows(static_cast<std::size_t>(TIFFScanlineSize(tiff)) * height);
        for (uint32_t y = 0; y < height; ++y)
            TIFFReadScanline(
                tiff, rows.data() + static_cast<std::size_t>(TIFFScanlineSize(tiff)) * y, y, 0);
        TIFFClose(tiff);
        benchmark::DoNotOptimize(rows.data());
    }
}

// The module's own way in: detection, the reader and conversion to BGR.
void PngThroughFileImage(benchmark::State& state) {
    for (auto _ : state) {
        FileImage image(Inputs().png.c_str());
        benchmark::DoNotOptimize(image.buffer);
    }
}

}  // namespace

BENCHMARK(JpegThroughLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegThroughLibjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegThroughStb)->Unit(benchmark::kMillisecond);
BENCHMARK(PngThroughLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(PngThroughFileImage)->Unit(benchmark::kMillisecond);
BENCHMARK(PngThroughLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(PngThroughStb)->Unit(benchmark::kMillisecond);
BENCHMARK(TiffThroughLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(TiffThroughLibtiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BilevelTiffThroughLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BilevelTiffThroughLibtiff)->Unit(benchmark::kMillisecond);

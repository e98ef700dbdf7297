// Reads a PNG file back for tests of pictures: its size and its pixels as COLORREFs, rows top
// down; `ok` is false for anything libpng does not read whole as 8-bit RGB.
#pragma once

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

// Decodes a PNG through libpng into one flat pixel array, row after row, that At indexes. Read
// returns a result in every case, so callers check ok before they use the size or the pixels.
struct PngFile {
    bool ok = false;
    LONG width = 0;
    LONG height = 0;
    std::vector<COLORREF> pixels;

    COLORREF At(LONG x, LONG y) const {
        // With width 4, At(1, 2) reads element 2 * 4 + 1 = 9; x and y must lie inside the picture.
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }

    static PngFile Read(const std::string& path) {
        PngFile result;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            return result;
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        std::vector<png_byte> row;
        // A libpng error in the calls below jumps back here with a nonzero value, which skips the
        // block and goes on to the cleanup.
        if (png && info && !setjmp(png_jmpbuf(png))) {
            png_init_io(png, file);
            png_read_info(png, info);
            if (png_get_bit_depth(png, info) == 8 &&
                png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB) {
                result.width = static_cast<LONG>(png_get_image_width(png, info));
                result.height = static_cast<LONG>(png_get_image_height(png, info));
                row.resize(static_cast<size_t>(result.width) * 3);
                for (LONG y = 0; y < result.height; ++y) {
                    png_read_row(png, row.data(), nullptr);
                    for (LONG x = 0; x < result.width; ++x) {
                        const size_t at = static_cast<size_t>(x) * 3;
                        result.pixels.push_back(RGB(row[at], row[at + 1], row[at + 2]));
                    }
                }
                // Reading through to the end comes before ok is set, so an error raised after the
                // last row still counts as a failure.
                png_read_end(png, nullptr);
                result.ok = true;
            }
        }
        png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
        std::fclose(file);
        return result;
    }
};

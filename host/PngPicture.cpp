// The PNG is encoded in memory first, so a failure of libpng leaves no file, and then written
// whole or not at all.
#include "host/PngPicture.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/kernel/WholeFile.h"

namespace host {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng reports errors by long jump; everything it must not skip is kept outside this call.
bool Encode(const PixelSurface& surface, std::vector<BYTE>& out, std::vector<BYTE>& row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()),
                 static_cast<png_uint_32>(surface.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (LONG y = 0; y < surface.Height(); ++y) {
        const BYTE* source = surface.Row(y);
        for (LONG x = 0; x < surface.Width(); ++x) {
            // The surface holds blue, green, red.
            const size_t at = static_cast<size_t>(x) * 3;
            row[at] = source[at + 2];
            row[at + 1] = source[at + 1];
            row[at + 2] = source[at];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePngPicture(const PixelSurface& surface, const std::string& path, std::string& error) {
    if (surface.Width() <= 0 || surface.Height() <= 0) {
        error = "the view has no pixels";
        return false;
    }
    std::vector<BYTE> bytes;
    std::vector<BYTE> row(static_cast<size_t>(surface.Width()) * 3);
    if (!Encode(surface, bytes, row)) {
        error = "cannot encode the picture";
        return false;
    }
    const whole_file::Result written = whole_file::Write(path, bytes.data(), bytes.size());
    if (written != whole_file::Result::Written) {
        error = whole_file::Describe(written, path);
        return false;
    }
    return true;
}

}  // namespace host

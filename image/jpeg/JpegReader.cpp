// JpegReader on libjpeg (interface 62): the library's errors end the load through our own error
// exit, which shows the message and jumps back; warnings keep the library's own handling.
#include "image/jpeg/JpegReader.h"

#include <csetjmp>
#include <cstdio>
// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include <new>

#include "image/text/ImagePath.h"
#include "image/text/ReportImageError.h"

namespace {

// The error manager with the jump target its error exit returns to.
struct JpegErrorManager {
    jpeg_error_mgr standard;
    std::jmp_buf jumpTarget;
};

[[noreturn]] void ExitOnError(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, message);
    // The text carries marker contents from the file: an argument, never the format.
    ReportImageError("JPG", "%s", message);
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jumpTarget, 1);
}

void SetResolution(const jpeg_decompress_struct& info, ImageBuffer& buffer) {
    switch (info.density_unit) {
        case 1:  // dots per inch
            buffer.resolutionUnit = kResolutionPerInch;
            buffer.xResolution = static_cast<FLOAT>(info.X_density);
            buffer.yResolution = static_cast<FLOAT>(info.Y_density);
            break;
        case 2:  // dots per centimetre, recorded per inch
            buffer.resolutionUnit = kResolutionPerInch;
            buffer.xResolution = static_cast<FLOAT>(info.X_density * 254 / 100);
            buffer.yResolution = static_cast<FLOAT>(info.Y_density * 254 / 100);
            break;
        default:  // an aspect ratio only
            buffer.resolutionUnit = kResolutionNone;
            buffer.xResolution = static_cast<FLOAT>(info.X_density);
            buffer.yResolution = static_cast<FLOAT>(info.Y_density);
            break;
    }
}

// One decoded scanline into one buffer row, as blue, green, red; one loop per component
// count, so each stays a plain copy the compiler can keep tight.
void CopyScanline(const JSAMPLE* __restrict samples, int components, JDIMENSION width,
                  BYTE* __restrict row) {
    const std::size_t pixels = width;
    switch (components) {
        case 3:
            for (std::size_t x = 0; x < pixels; ++x) {
                row[3 * x] = samples[3 * x + 2];
                row[3 * x + 1] = samples[3 * x + 1];
                row[3 * x + 2] = samples[3 * x];
            }
            break;
        case 1:
            for (std::size_t x = 0; x < pixels; ++x)
                row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = samples[x];
            break;
        default:  // CMYK: each colour scaled by k, in integer arithmetic
            for (std::size_t x = 0; x < pixels; ++x) {
                const unsigned k = samples[4 * x + 3];
                row[3 * x] = static_cast<BYTE>(samples[4 * x + 2] * k / 255);
                row[3 * x + 1] = static_cast<BYTE>(samples[4 * x + 1] * k / 255);
                row[3 * x + 2] = static_cast<BYTE>(samples[4 * x] * k / 255);
            }
            break;
    }
}

// Decodes the open file into a new buffer handed out through made. Nothing here has a
// destructor, because the error exit jumps back into this frame.
bool Decode(std::FILE* file, ImageBuffer*& made) {
    jpeg_decompress_struct info{};
    JpegErrorManager errors{};
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = ExitOnError;
    if (setjmp(errors.jumpTarget) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
#ifdef JCS_EXTENSIONS
    // libjpeg-turbo can give colour scanlines as blue, green, red already, which saves the
    // byte exchange over every pixel; the result is the same.
    const bool decodesToBgr = info.out_color_space == JCS_RGB;
    if (decodesToBgr)
        info.out_color_space = JCS_EXT_BGR;
#else
    const bool decodesToBgr = false;
#endif
    jpeg_calc_output_dimensions(&info);
    const int components = info.output_components;
    if (components != 1 && components != 3 && components != 4) {
        ReportImageError("JPG", "Unsupported number of colour components.\n");
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Made before decompression starts, so a forged size fails before libjpeg allocates.
    made = new (std::nothrow)
        ImageBuffer({static_cast<LONG>(info.output_width), static_cast<LONG>(info.output_height)},
                    24, kLayoutBgr);
    if (made == nullptr || made->allocationFailed != 0) {
        ReportImageError("JPG", "Unable to allocate memory for image.\n");
        jpeg_destroy_decompress(&info);
        return false;
    }
    SetResolution(info, *made);
    jpeg_start_decompress(&info);
    JSAMPARRAY scanline = (*info.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
        info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    const LONG height = made->height;
    while (info.output_scanline < info.output_height) {
        const LONG top = static_cast<LONG>(info.output_scanline);
        BYTE* row = made->GetRow(height - 1 - top);
        if (decodesToBgr) {
            // The row holds width × 3 bytes and more: libjpeg writes straight into it.
            JSAMPROW target = row;
            if (jpeg_read_scanlines(&info, &target, 1) != 1)
                break;
            continue;
        }
        if (jpeg_read_scanlines(&info, scanline, 1) != 1)
            break;
        CopyScanline(scanline[0], components, info.output_width, row);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

ImageBuffer* JpegReader::Load(LPCSTR path) {
    std::FILE* file = std::fopen(NativeFilePath(path).c_str(), "rb");
    if (file == nullptr) {
        ReportImageError("JPG", "Error opening Jpeg file '%s'\n", path != nullptr ? path : "");
        return nullptr;
    }
    ImageBuffer* made = nullptr;
    const bool decoded = Decode(file, made);
    NewImageBuffer result(made);
    std::fclose(file);
    if (!decoded)
        return nullptr;
    return result.release();
}

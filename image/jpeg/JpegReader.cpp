// JpegReader on libjpeg (interface 62): the library's errors end the load through our own error
// exit, which shows the message and jumps back; warnings keep the library's own handling.
#include "image/jpeg/JpegReader.h"

#include <csetjmp>
#include <cstdio>
// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>
// The message codes for the warning a short file gives.
#include <jerror.h>

#include <new>

#include "image/text/ImageFile.h"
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

// libjpeg's input from the library's file layer, in the manner of its own stdio source: a
// file that ends early gets a warning and an end-of-image marker, so the decoder finishes.
struct FileSource {
    jpeg_source_mgr manager;
    ImageFileHandle file;
    JOCTET buffer[16384];
};

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info) {
    auto* source = reinterpret_cast<FileSource*>(info->src);
    DWORD got = ImageFileRead(source->file, source->buffer, sizeof source->buffer);
    if (got == 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = got;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    jpeg_source_mgr* source = info->src;
    while (count > 0 && static_cast<std::size_t>(count) > source->bytes_in_buffer) {
        count -= static_cast<long>(source->bytes_in_buffer);
        FillInputBuffer(info);
    }
    if (count > 0) {
        source->next_input_byte += count;
        source->bytes_in_buffer -= static_cast<std::size_t>(count);
    }
}

void TermSource(j_decompress_ptr) {}

void UseFileSource(j_decompress_ptr info, FileSource& source, ImageFileHandle file) {
    source.manager.init_source = InitSource;
    source.manager.fill_input_buffer = FillInputBuffer;
    source.manager.skip_input_data = SkipInputData;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = TermSource;
    source.manager.next_input_byte = nullptr;
    source.manager.bytes_in_buffer = 0;
    source.file = file;
    info->src = &source.manager;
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
bool Decode(ImageFileHandle file, ImageBuffer*& made) {
    jpeg_decompress_struct info{};
    FileSource source{};
    JpegErrorManager errors{};
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = ExitOnError;
    if (setjmp(errors.jumpTarget) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    UseFileSource(&info, source, file);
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
    return LoadFrom(ImageSource::File(path));
}

ImageBuffer* JpegReader::LoadFromMemory(const void* data, std::size_t size) {
    return LoadFrom(ImageSource::Memory(data, size));
}

ImageBuffer* JpegReader::LoadFrom(const ImageSource& input) {
    ImageFilePtr file = input.Open();
    if (!file) {
        ReportImageError("JPG", "Error opening Jpeg file '%s'\n",
                         input.Name() != nullptr ? input.Name() : "");
        return nullptr;
    }
    ImageBuffer* made = nullptr;
    const bool decoded = Decode(file.get(), made);
    NewImageBuffer result(made);
    file.reset();
    if (!decoded)
        return nullptr;
    return result.release();
}

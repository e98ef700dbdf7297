// PngReader on libpng 1.6: the transformations turn every colour type into 8-bit grey, 24-bit
// RGB or BGR, or 32-bit RGBA rows, written bottom-up; libpng's errors jump back to the reader.
#include "image/png/PngReader.h"

#include <png.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "image/text/ImageFile.h"
#include "image/text/ReportImageError.h"

namespace {

// libpng's own suggested bound on one ancillary chunk's memory (text, profiles).
constexpr png_alloc_size_t kMaxPngChunkBytes = 8000000;
// libpng's own blocks (a row of the widest image it accepts, a chunk) stay far below this; a
// bigger request can only come from a forged length, and libpng then fails the load.
constexpr png_alloc_size_t kMaxPngBlockBytes = png_alloc_size_t{64} << 20;

png_voidp AllocateBounded(png_structp, png_alloc_size_t size) {
    return size <= kMaxPngBlockBytes ? std::malloc(size) : nullptr;
}

void FreeBlock(png_structp, png_voidp block) {
    std::free(block);
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    // libpng's texts carry chunk names and keywords from the file: an argument, never the format.
    ReportImageError("PNG Library Error", "%s", message != nullptr ? message : "");
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp message) {
    ReportImageError("PNG Library Warning", "%s", message != nullptr ? message : "");
}

void ReadFromImageFile(png_structp png, png_bytep data, png_size_t count) {
    auto* file = static_cast<ImageFile*>(png_get_io_ptr(png));
    if (count > 0xFFFFFFFFu || ImageFileRead(file, data, static_cast<DWORD>(count)) != count)
        png_error(png, "Read Error");
}

// What the transformations must produce for a colour type.
struct Target {
    PixelLayout layout;
    WORD bits;
};

Target TargetFor(int colourType, int bitDepth) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return {kLayoutOneSample, 8};
        case PNG_COLOR_TYPE_RGB:
            return {kLayoutRgb, 24};
        case PNG_COLOR_TYPE_PALETTE:
            return {bitDepth == 1 ? kLayoutBgr : kLayoutRgb, 24};
        default:
            return {kLayoutRgba, 32};
    }
}

void SetTransformations(png_structp png, png_infop info, int colourType, int bitDepth,
                        int interlace, WORD targetBits) {
    const int pixelDepth = png_get_channels(png, info) * bitDepth;
    if (pixelDepth != 32) {
        png_color_16p fileBackground = nullptr;
        if (png_get_bKGD(png, info, &fileBackground) != 0 && fileBackground != nullptr) {
            png_set_background(png, fileBackground, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
        } else {
            // Light grey in every channel, the grey field included (grey images composite on
            // it). Without expansion libpng takes it in the 8-bit depth of the result, also for
            // 16-bit files, so every composited pixel comes out 192.
            const auto grey = static_cast<png_uint_16>(192);
            png_color_16 lightGrey{0, grey, grey, grey, grey};
            png_set_background(png, &lightGrey, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
        }
    }
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (targetBits == 32)
        png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE && targetBits >= 24)
        png_set_expand(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE && bitDepth == 1)
        png_set_bgr(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand(png);
    png_set_swap(png);
    if (colourType == PNG_COLOR_TYPE_RGB_ALPHA && bitDepth == 16)
        png_set_strip_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA && pixelDepth == 32)
        png_set_strip_alpha(png);
    if (interlace != PNG_INTERLACE_NONE)
        png_set_interlace_handling(png);
    if (colourType == PNG_COLOR_TYPE_RGB_ALPHA && bitDepth == 16)
        png_set_filler(png, 255, PNG_FILLER_AFTER);
}

// A pure alpha mask becomes dark shapes on white; an image with both colour and alpha
// becomes opaque.
void SettleAlpha(ImageBuffer& buffer) {
    bool anyColour = false;
    bool anyAlpha = false;
    for (LONG row = 0; row < buffer.height; ++row) {
        const BYTE* pixel = buffer.GetRow(row);
        for (LONG x = 0; x < buffer.width; ++x, pixel += 4) {
            anyColour = anyColour || pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0;
            anyAlpha = anyAlpha || pixel[3] != 0;
        }
    }
    if (!anyAlpha)
        return;
    for (LONG row = 0; row < buffer.height; ++row) {
        BYTE* pixel = buffer.GetRow(row);
        for (LONG x = 0; x < buffer.width; ++x, pixel += 4) {
            if (!anyColour)
                pixel[0] = pixel[1] = pixel[2] = static_cast<BYTE>(255 - pixel[3]);
            pixel[3] = 255;
        }
    }
}

// The state a load keeps outside the frame libpng jumps back to.
struct PngLoad {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ImageBuffer* made = nullptr;
    ImageStringList keys;
    ImageStringList values;
    std::vector<png_bytep> rows;
};

// Reads the whole image; nothing in this frame has a destructor, because libpng's errors jump
// back into it.
bool Decode(PngLoad& load) {
    png_structp png = load.png;
    png_infop info = load.info;
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);

    png_textp texts = nullptr;
    int textCount = 0;
    png_get_text(png, info, &texts, &textCount);
    for (int i = 0; i < textCount; ++i) {
        load.keys.Append(texts[i].key);
        load.values.Append(texts[i].text);
    }

    const Target target = TargetFor(colourType, bitDepth);
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        png_error(png, "Image size out of range");
    load.made = new (std::nothrow) ImageBuffer(
        {static_cast<LONG>(width), static_cast<LONG>(height)}, target.bits, target.layout);
    if (load.made == nullptr || load.made->allocationFailed != 0) {
        ReportImageError("2D Load", "Unable to allocate memory for image.\n");
        return false;
    }
    ImageBuffer& buffer = *load.made;
    buffer.CopyMetadata(load.keys, load.values);

    if (png_get_valid(png, info, PNG_INFO_pHYs) != 0) {
        png_uint_32 xPerUnit = 0;
        png_uint_32 yPerUnit = 0;
        int unit = 0;
        png_get_pHYs(png, info, &xPerUnit, &yPerUnit, &unit);
        buffer.resolutionUnit =
            unit == PNG_RESOLUTION_METER ? kResolutionPerMetre : kResolutionNone;
        buffer.xResolution = static_cast<FLOAT>(xPerUnit);
        buffer.yResolution = static_cast<FLOAT>(yPerUnit);
    }

    SetTransformations(png, info, colourType, bitDepth, interlace, target.bits);
    png_read_update_info(png, info);
    // libpng writes rowbytes per row: it must fit the rows we made, in the depth we chose.
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    const int producedBits = png_get_channels(png, info) * png_get_bit_depth(png, info);
    if (rowBytes > buffer.stride || producedBits != target.bits)
        png_error(png, "Unexpected row format after transformations");

    load.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        load.rows[y] = buffer.GetRow(static_cast<LONG>(height - 1 - y));  // top row last
    png_read_image(png, load.rows.data());
    png_read_end(png, nullptr);
    if (colourType == PNG_COLOR_TYPE_RGB_ALPHA)
        SettleAlpha(buffer);
    return true;
}

}  // namespace

ImageBuffer* PngReader::Load(LPCSTR path) {
    return LoadFrom(ImageSource::File(path));
}

ImageBuffer* PngReader::LoadFromMemory(const void* data, std::size_t size) {
    return LoadFrom(ImageSource::Memory(data, size));
}

ImageBuffer* PngReader::LoadFrom(const ImageSource& input) {
    ImageFilePtr file = input.Open();
    if (!file) {
        ReportImageError("PNG Library Error", "Error opening PNG file '%s'\n",
                         input.Name() != nullptr ? input.Name() : "");
        return nullptr;
    }
    PngLoad load;
    load.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning,
                                        nullptr, AllocateBounded, FreeBlock);
    if (load.png == nullptr)
        return nullptr;
    load.info = png_create_info_struct(load.png);
    if (load.info == nullptr) {
        png_destroy_read_struct(&load.png, nullptr, nullptr);
        return nullptr;
    }
    png_set_read_fn(load.png, file.get(), ReadFromImageFile);
    // Chunk lengths come from the file: libpng allocates no ancillary chunk above this.
    png_set_chunk_malloc_max(load.png, kMaxPngChunkBytes);
    const bool decoded = Decode(load);
    png_destroy_read_struct(&load.png, &load.info, nullptr);
    NewImageBuffer result(load.made);
    if (!decoded)
        return nullptr;
    return result.release();
}

// The SGI image reader: verbatim and run-length files of 1 to 4 channels, 1- or 2-byte samples,
// in either byte order, into a 32-bit ABGR buffer whose row 0 is the file's bottom row.
#include "image/sgi/SgiReader.h"

#include <sys/stat.h>

#include <cstring>
#include <new>
#include <vector>

#include "image/sgi/SgiFile.h"
#include "image/text/ImagePath.h"
#include "image/text/ReportImageError.h"

namespace {

// Byte positions within a layout-5 pixel.
constexpr std::size_t kAlpha = 0;
constexpr std::size_t kBlue = 1;
constexpr std::size_t kGreen = 2;
constexpr std::size_t kRed = 3;

bool IsFolder(LPCSTR path) {
    struct stat status {};
    return ::stat(NativeFilePath(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

ImageBuffer* SgiReader::Load(LPCSTR path) {
    return LoadFrom(ImageSource::File(path));
}

ImageBuffer* SgiReader::LoadFromMemory(const void* data, std::size_t size) {
    return LoadFrom(ImageSource::Memory(data, size));
}

ImageBuffer* SgiReader::LoadFrom(const ImageSource& input) {
    if (input.Name() == nullptr || (!input.InMemory() && IsFolder(input.Name())))
        return nullptr;
    SgiFile image;
    if (!image.iopen(input))
        return nullptr;
    const std::uint32_t xsize = image.XSize();
    const std::uint32_t ysize = image.YSize();
    const std::uint32_t zsize = image.ZSize();
    if (xsize == 0 || ysize == 0)
        return nullptr;
    // Every row read needs these; a file that fails them fails once, not row after row.
    if (!image.CheckRowFormat())
        return nullptr;

    NewImageBuffer buffer =
        CreateImageBuffer({static_cast<LONG>(xsize), static_cast<LONG>(ysize)}, 32, kLayoutAbgr);
    if (!buffer) {
        ReportImageError("2D Load", "Unable to allocate memory for image.\n");
        return nullptr;
    }
    // One sample row per channel slot; a row that cannot be read keeps the previous samples.
    std::vector<std::uint16_t> slots[4];
    for (auto& slot : slots)
        slot.assign(xsize, 0);
    // 2-byte samples keep their high byte.
    const int shift = image.BytesPerSample() == 2 ? 8 : 0;
    const bool alphaChannel = zsize == 2 || zsize >= 4;

    if (zsize == 0) {
        image.iclose();
        return buffer.release();  // no channel to read: the zeroed pixels stand
    }
    for (std::uint32_t y = 0; y < ysize; ++y) {
        const std::uint32_t reachable = image.ReachableChannels(y);
        bool changed = y == 0;
        for (std::uint32_t z = 0; z < reachable; ++z)
            changed = image.getrow(slots[z & 3].data(), y, z) || changed;
        BYTE* out = buffer->pixels + std::size_t{y} * buffer->stride;
        if (!changed) {
            // Every channel kept its samples, so the row repeats the one before it.
            std::memcpy(out, out - buffer->stride, std::size_t{xsize} * 4);
            continue;
        }
        const std::uint16_t* s0 = slots[0].data();
        const std::uint16_t* s1 = slots[1].data();
        if (zsize <= 2) {
            for (std::uint32_t x = 0; x < xsize; ++x, out += 4) {
                const BYTE grey = static_cast<BYTE>(s0[x] >> shift);
                out[kBlue] = grey;
                out[kGreen] = grey;
                out[kRed] = grey;
                out[kAlpha] = static_cast<BYTE>(zsize == 2 ? s1[x] >> shift : 255);
            }
            continue;
        }
        const std::uint16_t* s2 = slots[2].data();
        const std::uint16_t* s3 = slots[3].data();
        for (std::uint32_t x = 0; x < xsize; ++x, out += 4) {
            out[kRed] = static_cast<BYTE>(s0[x] >> shift);
            out[kGreen] = static_cast<BYTE>(s1[x] >> shift);
            out[kBlue] = static_cast<BYTE>(s2[x] >> shift);
            out[kAlpha] = static_cast<BYTE>(alphaChannel ? s3[x] >> shift : 255);
        }
    }
    image.iclose();
    return buffer.release();
}

// TiffReader on libtiff: pages are directories that are not reduced-resolution images; 1-bit
// images are read by scanline or tile into a bilevel buffer, everything else through libtiff's
// RGBA interface.
#include "image/tiff/TiffReader.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "image/core/BitBlocks.h"
#include "image/core/SizeLimits.h"
#include "image/text/ImageFile.h"
#include "image/text/ReportImageError.h"
#include "image/tiff/TiffNotices.h"
#include "image/tiff/TiffPrivateTag.h"

namespace {

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

// libtiff reads through the library's file layer, so the file is found as every reader finds
// it; the name libtiff shows in its notices is the path as the caller gave it.
tmsize_t ReadTiffFile(thandle_t file, void* buffer, tmsize_t count) {
    if (count < 0 || static_cast<ULONGLONG>(count) > 0xFFFFFFFFu)
        return -1;
    return static_cast<tmsize_t>(
        ImageFileRead(static_cast<ImageFileHandle>(file), buffer, static_cast<DWORD>(count)));
}

tmsize_t WriteTiffFile(thandle_t, void*, tmsize_t) {
    return -1;
}

toff_t SeekTiffFile(thandle_t file, toff_t offset, int whence) {
    const int origin = whence == SEEK_CUR ? 1 : whence == SEEK_END ? 2 : 0;
    const LONGLONG position =
        ImageFileSeek64(static_cast<ImageFileHandle>(file), static_cast<LONGLONG>(offset), origin);
    return position < 0 ? static_cast<toff_t>(-1) : static_cast<toff_t>(position);
}

int CloseTiffFile(thandle_t file) {
    return ImageFileClose(static_cast<ImageFileHandle>(file));
}

toff_t TiffFileSize(thandle_t file) {
    return ImageFileSize64(static_cast<ImageFileHandle>(file));
}

// libtiff reads a mapped file straight from memory, as its own open does; some of its checks
// (whole uncompressed tiles) hold only on that path.
int MapTiffFile(thandle_t file, void** base, toff_t* size) {
    ULONGLONG length = 0;
    const void* view = ImageFileMapView(static_cast<ImageFileHandle>(file), length);
    if (view == nullptr)
        return 0;
    *base = const_cast<void*>(view);
    *size = length;
    return 1;
}

void UnmapTiffFile(thandle_t file, void* base, toff_t size) {
    ImageFileUnmapView(static_cast<ImageFileHandle>(file), base, size);
}

TiffPtr OpenTiff(const ImageSource& input) {
    RegisterTiffPrivateTag();
    ImageFilePtr file = input.Open();
    if (!file)
        return nullptr;
    TIFF* tiff =
        TIFFClientOpen(input.Name(), "r", file.get(), ReadTiffFile, WriteTiffFile, SeekTiffFile,
                       CloseTiffFile, TiffFileSize, MapTiffFile, UnmapTiffFile);
    if (tiff == nullptr)
        return nullptr;  // libtiff leaves the file to its opener when the open fails
    file.release();      // TIFFClose closes it
    return TiffPtr(tiff);
}

// NewSubfileType bit 0: a reduced-resolution copy of another page.
bool IsReducedImage(TIFF* tiff) {
    uint32_t subfileType = 0;
    return TIFFGetField(tiff, TIFFTAG_SUBFILETYPE, &subfileType) == 1 && (subfileType & 1u) != 0;
}

// Moves to the page-th (0-based) directory that is not a reduced-resolution image, starting at
// the first directory, where a freshly opened file stands (reading it again would repeat its
// warnings).
bool GoToPage(TIFF* tiff, int page) {
    if (TIFFCurrentDirectory(tiff) != 0 && !TIFFSetDirectory(tiff, 0))
        return false;
    int seen = 0;
    for (;;) {
        if (!IsReducedImage(tiff)) {
            if (seen == page)
                return true;
            ++seen;
        }
        if (!TIFFReadDirectory(tiff))
            return false;
    }
}

LONG ResolutionUnitOf(TIFF* tiff) {
    uint16_t unit = 0;
    if (TIFFGetField(tiff, TIFFTAG_RESOLUTIONUNIT, &unit) != 1)
        return kResolutionNone;
    return unit == RESUNIT_INCH         ? kResolutionPerInch
           : unit == RESUNIT_CENTIMETER ? kResolutionPerCentimetre
                                        : kResolutionNone;
}

// Tiles are multiples of 16 pixels, so an image needs none wider or longer than its own size
// rounded up to 16; ordinary tile sizes up to 1024 are taken for any image. A larger tile on a
// small image is a forged size that would cost a tile buffer far beyond the image.
bool TileFitsImage(TIFF* tiff, uint32_t width, uint32_t height) {
    static constexpr ULONGLONG kOrdinaryTile = 1024;
    uint32_t tileWidth = 0;
    uint32_t tileLength = 0;
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength);
    auto fits = [](ULONGLONG tile, ULONGLONG extent) {
        return tile <= std::max(kOrdinaryTile, (extent + 15) / 16 * 16);
    };
    return fits(tileWidth, width) && fits(tileLength, height);
}

// The 1-bit tiled read: each tile's rows go to the buffer bottom-up, clipped to the image.
bool ReadBilevelTiles(TIFF* tiff, ImageBuffer& buffer) {
    uint32_t tileWidth = 0;
    uint32_t tileLength = 0;
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength);
    const tmsize_t tileBytes = TIFFTileSize(tiff);
    const tmsize_t tileRowBytes = TIFFTileRowSize(tiff);
    // A tile size of 0 would never advance; one past the library's limit is no real tile.
    if (tileWidth == 0 || tileLength == 0 || tileBytes <= 0 || tileRowBytes <= 0 ||
        static_cast<ULONGLONG>(tileBytes) > kMaxImageBytes)
        return false;
    std::vector<BYTE> tile(static_cast<std::size_t>(tileBytes));
    const auto width = static_cast<ULONGLONG>(buffer.width);
    const auto height = static_cast<ULONGLONG>(buffer.height);
    const ULONGLONG imageRowBytes = (width + 7) / 8;
    // Positions in 64 bits: adding a tile size never wraps around.
    for (ULONGLONG top = 0; top < height; top += tileLength) {
        for (ULONGLONG left = 0; left < width; left += tileWidth) {
            // A coded tile cut short is kept with a warning and its last rows left unwritten:
            // they must read as 0, not as the tile before.
            std::fill(tile.begin(), tile.end(), BYTE{0});
            if (TIFFReadTile(tiff, tile.data(), static_cast<uint32_t>(left),
                             static_cast<uint32_t>(top), 0, 0) >= 0) {
                // Each row is cut at the image's right edge, whatever the tile width.
                const ULONGLONG firstByte = (left + 7) / 8;
                const ULONGLONG count =
                    firstByte < imageRowBytes
                        ? std::min(static_cast<ULONGLONG>(tileRowBytes), imageRowBytes - firstByte)
                        : 0;
                for (ULONGLONG j = 0; j < tileLength && top + j < height && count > 0; ++j) {
                    BYTE* row = buffer.GetRow(static_cast<LONG>(height - 1 - (top + j)));
                    std::memcpy(row + firstByte,
                                tile.data() + j * static_cast<ULONGLONG>(tileRowBytes),
                                static_cast<std::size_t>(count));
                }
            }
            if (TooManyTiffWarnings())
                return false;
        }
    }
    return true;
}

// The 1-bit strip read, one scanline at a time straight into its buffer row (rows bottom-up;
// the zero-filled buffer holds zeros past each scanline). Every 16 rows, while they are in cache,
// they are inverted for a white-is-zero file and their set bits counted for the mostly-zero flag,
// until the count reaches the flag's limit (setBits then stands at or above it).
bool ReadBilevelScanlines(TIFF* tiff, ImageBuffer& buffer, bool invert, ULONGLONG& setBits) {
    const std::size_t stride = buffer.stride;
    // A scanline longer than a row (samples wider than the one bit taken) would spill into the
    // row above: such files go through a zeroed work row of stride + 4 bytes, cut to the row.
    const auto scanlineBytes = static_cast<std::size_t>(TIFFScanlineSize(tiff));
    const bool direct = scanlineBytes <= stride;
    std::vector<BYTE> work(direct ? 0 : stride + 4);
    const ULONGLONG enough = MostlyZeroBitLimit(buffer);
    constexpr LONG kBlockRows = 16;
    LONG blockRows = 0;
    int failures = 0;
    for (LONG i = 0; i < buffer.height; ++i) {
        BYTE* row = buffer.pixels + static_cast<std::size_t>(buffer.height - 1 - i) * stride;
        BYTE* target = row;
        if (!direct) {
            std::fill(work.begin(), work.end(), BYTE{0});
            target = work.data();
        }
        if (TIFFReadScanline(tiff, target, static_cast<uint32_t>(i), 0) < 0) {
            // The first bad row is kept as it stands; a second one fails the load.
            if (++failures > 1)
                return false;
        }
        if (!direct)
            std::memcpy(row, work.data(), stride);
        // The rows read since the last block lie below one another, this one lowest.
        if (++blockRows == kBlockRows || i + 1 == buffer.height) {
            const std::size_t bytes = static_cast<std::size_t>(blockRows) * stride;
            if (setBits < enough)
                setBits += invert ? InvertCountingSetBits(row, bytes) : CountSetBits(row, bytes);
            else if (invert)
                InvertBytes(row, bytes);  // the flag is decided: the count may stop
            blockRows = 0;
        }
        if (TooManyTiffWarnings())
            return false;
    }
    return true;
}

bool ReadRgba(TIFF* tiff, ImageBuffer& buffer) {
    char message[1024] = {};
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageBegin(&image, tiff, 1, message)) {
        // libtiff's reason may name fields from the file: an argument, never the format.
        TIFFError(TIFFFileName(tiff), "%s", message);
        return false;
    }
    bool read = false;
    if (image.width == static_cast<uint32_t>(buffer.width) &&
        image.height <= static_cast<uint32_t>(buffer.height)) {
        // Rows come bottom-up; an image of fewer rows ends at the buffer's top.
        BYTE* first = buffer.GetRow(buffer.height - static_cast<LONG>(image.height));
        auto* raster = static_cast<uint32_t*>(static_cast<void*>(first));
        read =
            image.height == 0 || TIFFRGBAImageGet(&image, raster, image.width, image.height) != 0;
    }
    TIFFRGBAImageEnd(&image);
    return read;
}

// The page count; when kept is given and the file is one page that gave no notice at all, its
// handle is kept there, standing at the first directory as a fresh open would: the load reads on
// from it instead of opening the file again, which would read the same directory again without a
// notice. Every other file is closed, so that its load shows its notices again as before.
int CountPagesKeepingFile(const ImageSource& input, TiffPtr* kept) {
    ResetTiffNotices();
    TiffPtr tiff = OpenTiff(input);
    if (!tiff)
        return 0;
    int pages = 0;
    int directories = 0;
    do {
        ++directories;
        if (!IsReducedImage(tiff.get()))
            ++pages;
    } while (TIFFReadDirectory(tiff.get()));
    const bool clean = TiffErrorCount() == 0 && TiffWarningCount() == 0;
    if (kept != nullptr && clean && pages == 1 && directories == 1 &&
        TIFFCurrentDirectory(tiff.get()) == 0)
        *kept = std::move(tiff);
    tiff.reset();
    return TiffErrorCount() > 0 ? 0 : pages;
}

}  // namespace

int TiffReader::CountPages(LPCSTR path) {
    return CountPagesOf(ImageSource::File(path));
}

int TiffReader::CountPagesInMemory(const void* data, std::size_t size) {
    return CountPagesOf(ImageSource::Memory(data, size));
}

ImageBuffer* TiffReader::Load(LPCSTR path, int page) {
    return LoadFrom(ImageSource::File(path), page);
}

ImageBuffer* TiffReader::LoadFromMemory(const void* data, std::size_t size, int page) {
    return LoadFrom(ImageSource::Memory(data, size), page);
}

int TiffReader::CountPagesOf(const ImageSource& input) {
    return CountPagesKeepingFile(input, nullptr);
}

ImageBuffer* TiffReader::LoadFrom(const ImageSource& input, int page) {
    TiffPtr tiff;
    if (pageCount_ == 0)
        pageCount_ = CountPagesKeepingFile(input, &tiff);
    ResetTiffNotices();
    if (!tiff)
        tiff = OpenTiff(input);
    if (!tiff) {
        ReportImageError("TIFF", "Unable to open TIFF file '%s'.\n",
                         input.Name() != nullptr ? input.Name() : "");
        return nullptr;
    }
    const int pages = pageCount_ == 0 ? 1 : pageCount_;
    if (page < 0 || page >= pages) {
        ReportImageError("TIFF", "Invalid page number: %d (%d in file)\n", page, pages);
        return nullptr;
    }
    if (!GoToPage(tiff.get(), page))
        return nullptr;

    TIFF* file = tiff.get();
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bitsPerSample = 0;
    uint16_t samplesPerPixel = 1;
    uint16_t photometric = 0;
    uint16_t compression = COMPRESSION_NONE;
    float xResolution = 0.0f;
    float yResolution = 0.0f;
    TIFFGetField(file, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(file, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(file, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetField(file, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    TIFFGetField(file, TIFFTAG_PHOTOMETRIC, &photometric);
    ImageStringList keys;
    ImageStringList values;
    uint32_t metaCount = 0;
    const char* metaValue = nullptr;
    if (TIFFGetField(file, kTarnMetaDataTag, &metaCount, &metaValue) == 1)
        SplitTarnMetaData(metaValue, metaCount, keys, values);
    TIFFGetField(file, TIFFTAG_XRESOLUTION, &xResolution);
    TIFFGetField(file, TIFFTAG_YRESOLUTION, &yResolution);
    const LONG resolutionUnit = ResolutionUnitOf(file);
    TIFFGetField(file, TIFFTAG_COMPRESSION, &compression);
    compression_ = compression;
    photometric_ = photometric;
    xResolution_ = xResolution;
    yResolution_ = yResolution;

    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu ||
        TiffErrorCount() > 0)
        return nullptr;

    const bool tiled = TIFFIsTiled(file) != 0;
    if (tiled && !TileFitsImage(file, width, height)) {
        TIFFError(TIFFFileName(file), "%s", "The tile size is larger than the image needs.");
        return nullptr;
    }
    bool bilevel = bitsPerSample <= 1 || compression == COMPRESSION_CCITTFAX3 ||
                   compression == COMPRESSION_CCITTFAX4;
    // libtiff fills a whole scanline or tile: the bilevel path is only for data that really
    // is one bit of one sample, else the RGBA interface decides.
    const ULONGLONG bilevelStride = RowStride64(width, 1);
    if (bilevel) {
        const tmsize_t unitBytes = tiled ? TIFFTileRowSize(file) : TIFFScanlineSize(file);
        uint32_t tileWidth = 0;
        if (tiled)
            TIFFGetField(file, TIFFTAG_TILEWIDTH, &tileWidth);
        const ULONGLONG limit =
            tiled ? (static_cast<ULONGLONG>(tileWidth) + 7) / 8 : bilevelStride + 4;
        bilevel =
            samplesPerPixel == 1 && unitBytes > 0 && static_cast<ULONGLONG>(unitBytes) <= limit;
    }

    auto* made =
        new (std::nothrow) ImageBuffer({static_cast<LONG>(width), static_cast<LONG>(height)},
                                       bilevel ? 1 : 32, bilevel ? kLayoutOneSample : kLayoutRgba);
    NewImageBuffer buffer(made);
    if (!buffer || buffer->allocationFailed != 0) {
        ReportImageError("TIFF", "Unable to allocate memory for image.\n");
        return nullptr;
    }
    stride_ = buffer->stride;
    buffer->CopyMetadata(keys, values);
    buffer->resolutionUnit = resolutionUnit;
    buffer->xResolution = xResolution;
    buffer->yResolution = yResolution;

    if (!bilevel)
        return ReadRgba(file, *buffer) ? buffer.release() : nullptr;

    // A set bit is white in the result: white-is-zero files are inverted.
    const bool invert = photometric == PHOTOMETRIC_MINISWHITE;
    if (tiled) {
        if (!ReadBilevelTiles(file, *buffer))
            return nullptr;
        if (invert)
            InvertMonoImage(buffer.get());
        buffer->mostlyZero = IsMonoImageMostlyZero(buffer.get()) ? 1 : 0;
        return buffer.release();
    }
    ULONGLONG setBits = 0;
    if (!ReadBilevelScanlines(file, *buffer, invert, setBits))
        return nullptr;
    buffer->mostlyZero = IsMostlyZeroCount(*buffer, setBits) ? 1 : 0;
    return buffer.release();
}

// The loader front: picks the reader by type, keeps what it returns and normalises true-colour
// results to the layout the conversion flags ask for.
#include "image/core/ImageHandle.h"

#include "image/bmp/BmpReader.h"
#include "image/c4/C4Reader.h"
#include "image/gif/GifReader.h"
#include "image/jpeg/JpegReader.h"
#include "image/png/PngReader.h"
#include "image/sgi/SgiReader.h"
#include "image/targa/TargaReader.h"
#include "image/text/ImagePath.h"
#include "image/tiff/TiffReader.h"
#include "image/tlc/TlcReader.h"

namespace {

// Loads an image file into a handle that holds one counted reference to the buffer. Load settles
// the type, has ReadFile run the matching reader, stores the result through ReplaceBuffer and then
// converts pixels of 24 bits and more as conversionFlags ask, so the flags must be set before
// Load. A failed load leaves the handle without a buffer, because the old one is dropped first.
constexpr DWORD kConvertTrueColour = 2;
constexpr DWORD kConvertToBgr = 1;

ImageBuffer* ReadFile(LPCSTR path, ImageType type, int page) {
    switch (type) {
        case kImageSgi:
            return SgiReader().Load(path);
        case kImageJpeg:
            return JpegReader().Load(path);
        case kImageTiff:
            return TiffReader().Load(path, page);
        case kImageTarga:
            return TargaReader().Load(path);
        case kImagePng:
            return PngReader().Load(path);
        case kImageC4:
            return C4Reader().Load(path);
        case kImageTlc:
            return TlcReader().Load(path);
        case kImageBmp:
            return BmpReader().Load(path);
        case kImageGif:
            return GifReader().Load(path);
        case kImageVector: {
            const ImageString absolute = AbsolutePathString(path);
            if (!PathExists(absolute))
                return nullptr;
            // A vector file is not parsed here, only checked for existence; the result is a
            // fixed-size buffer without pixels.
            return new ImageBuffer({kVectorPlaceholderSize, kVectorPlaceholderSize}, 0,
                                   kLayoutNoPixels, nullptr, false);
        }
        default:  // PICT, PostScript and unknown types load nothing, silently
            return nullptr;
    }
}

}  // namespace

ImageHandle::~ImageHandle() {
    if (buffer != nullptr)
        buffer->Release();
}

void ImageHandle::Release() {
    if (--refCount <= 0)
        delete this;
}

void ImageHandle::ReplaceBuffer(ImageBuffer* replacement) {
    // The new reference is taken before the old one is dropped: replacing a buffer by itself goes
    // from 1 to 2 and back, where the other order would destroy it.
    if (replacement != nullptr)
        ++replacement->refCount;
    ImageBuffer* old = buffer;
    buffer = replacement;
    if (old != nullptr)
        old->Release();
}

bool ImageHandle::Load(LPCSTR path, ImageType type, int page) {
    ReplaceBuffer(nullptr);
    if (path == nullptr)
        return false;
    if (type == kImageUnknown) {
        type = GetImageTypeFromName(path);
        if (type == kImageUnknown)
            type = GetImageTypeFromData(path);
    }
    // Tested after the type is settled, so that a TIFF recognised only by its data can still be
    // asked for a later page.
    if (page != 0 && type != kImageTiff)
        return false;
    ImageBuffer* loaded = ReadFile(path, type, page);
    if (loaded == nullptr)
        return false;
    ReplaceBuffer(loaded);

    if (buffer->bitsPerPixel == 1)
        buffer->paletteCount = 2;
    if (buffer->bitsPerPixel >= 24) {
        const PixelLayout current = buffer->layout;
        PixelLayout target = current;
        // With both flags RGB, RGBA and ABGR become BGR; with only the true-colour flag RGB and
        // RGBA become ABGR. BGR stays as it is either way.
        if ((conversionFlags & kConvertTrueColour) != 0) {
            if (current == kLayoutRgb || current == kLayoutRgba || current == kLayoutAbgr)
                target = (conversionFlags & kConvertToBgr) != 0 ? kLayoutBgr : kLayoutAbgr;
        } else if ((conversionFlags & kConvertToBgr) != 0) {
            // With the BGR flag alone only the alpha layouts change, ABGR to BGR and RGBA to RGB:
            // alpha goes, the colour order stays.
            if (current == kLayoutAbgr)
                target = kLayoutBgr;
            else if (current == kLayoutRgba)
                target = kLayoutRgb;
        }
        if (target != current && !ConvertTo(target)) {
            ReplaceBuffer(nullptr);
            return false;
        }
    }
    return true;
}

FileImage::FileImage(LPCSTR path) {
    conversionFlags = 3;
    if (path != nullptr)
        Load(path, kImageUnknown, 0);
}

// Unknown types also give 1, so the answer does not show that the file can be loaded.
int GetImagePageCount(LPCSTR path) {
    ImageType type = GetImageTypeFromName(path);
    if (type == kImageUnknown)
        type = GetImageTypeFromData(path);
    if (type != kImageTiff)
        return 1;
    return TiffReader().CountPages(path);
}

// ImageHandle, the counted handle on one ImageBuffer, and FileImage, whose constructor loads a
// file through the loader front (type detection, the reader, true-colour normalisation).
#pragma once

#include "image/core/ImageBuffer.h"
#include "image/core/ImageTypes.h"
#include "platform/base/Types.h"

class ImageHandle {
public:
    // Kind numbers of the handle classes.
    static constexpr int kKind = 0;

    ImageHandle() = default;
    ImageHandle(const ImageHandle&) = delete;
    ImageHandle& operator=(const ImageHandle&) = delete;

    virtual int GetKind() const { return kKind; }
    virtual bool IsKindOf(int kind) const { return kind == kKind; }
    // Releases the buffer.
    virtual ~ImageHandle();

    // Releases the current buffer and loads the file of the given type (0: detect) and page;
    // true when the handle holds a new buffer.
    bool Load(LPCSTR path, ImageType type = kImageUnknown, int page = 0);
    // Converts the held buffer to another layout; true also when it already has that layout.
    bool ConvertTo(PixelLayout target);
    // Drops one reference; the release that takes the count to 0 or below destroys the handle.
    void Release();

    ImageBuffer* buffer = nullptr;
    LONG refCount = 0;
    // Bit 1: convert true-colour results; bit 0: to BGR (set) or ABGR (clear).
    DWORD conversionFlags = 0;

protected:
    // Takes a counted reference on the new buffer and releases the old one.
    void ReplaceBuffer(ImageBuffer* replacement);
};

class FileImage : public ImageHandle {
public:
    static constexpr int kKind = 2;

    // Loads the file (type detected, page 0) unless the path is null; never fails itself: a
    // failed load leaves the handle without a buffer.
    explicit FileImage(LPCSTR path);

    int GetKind() const override { return kKind; }
    bool IsKindOf(int kind) const override { return kind == kKind || ImageHandle::IsKindOf(kind); }
};

// Type code from the extension of the path's last element, 0 when none matches.
ImageType GetImageTypeFromName(LPCSTR path);
// Type code from the file's first bytes, 0 when none matches or the file cannot be opened.
ImageType GetImageTypeFromData(LPCSTR path);
// 1 for every type but TIFF; a TIFF file's page count (0 when it cannot be read).
int GetImagePageCount(LPCSTR path);

// The size the placeholder of a vector drawing claims, which has no pixels.
inline constexpr LONG kVectorPlaceholderSize = 10000;

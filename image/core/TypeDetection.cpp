// Finding a file's type: by the extension patterns of its name, else by its first bytes.
#include <cstring>

#include "image/core/ImageHandle.h"
#include "image/text/ImageFile.h"
#include "image/text/ImageString.h"

namespace {

struct NamePattern {
    const char* pattern;
    ImageType type;
};

// Tested in this order, first hit wins; a pattern counts anywhere in the name, so
// photo.jpg.png is JPEG and x.tiff matches ".tif".
constexpr NamePattern kNamePatterns[] = {
    {".jpg", kImageJpeg},   {".jpeg", kImageJpeg},     {".png", kImagePng},
    {".c4", kImageC4},      {".tlc", kImageTlc},       {".tif", kImageTiff},
    {".tiff", kImageTiff},  {".tga", kImageTarga},     {".pict", kImagePict},
    {".pct", kImagePict},   {".ps", kImagePostScript}, {".eps", kImagePostScript},
    {".bmp", kImageBmp},    {".dib", kImageBmp},       {".gif", kImageGif},
    {".cgm", kImageVector}, {".ctx", kImageVector},
};

constexpr const char* kSgiPatterns[] = {".rgb", ".rgba", ".bw", ".bwa", ".sgi"};

// The name after the last separator: folder names never decide a file's type.
LPCSTR LastPathElement(LPCSTR path) {
    LPCSTR name = path;
    for (LPCSTR cursor = path; *cursor != '\0'; ++cursor) {
        if (*cursor == '\\' || *cursor == '/')
            name = cursor + 1;
    }
    return name;
}

}  // namespace

ImageType GetImageTypeFromName(LPCSTR path) {
    if (path == nullptr)
        return kImageUnknown;
    ImageString name(LastPathElement(path));
    name.MakeLower();
    bool sgiMark = false;
    for (const char* pattern : kSgiPatterns)
        sgiMark = sgiMark || name.Find(pattern, 0) >= 0;
    for (const NamePattern& entry : kNamePatterns) {
        if (name.Find(entry.pattern, 0) >= 0)
            return entry.type;
    }
    return sgiMark ? kImageSgi : kImageUnknown;
}

ImageType GetImageTypeFromData(LPCSTR path) {
    ImageFilePtr file(ImageFileOpen(path, "rb"));
    if (!file)
        return kImageUnknown;
    BYTE head[10] = {};
    const DWORD held = ImageFileRead(file.get(), head, sizeof head);
    auto holds = [held](DWORD offset, DWORD count) { return offset + count <= held; };
    if (holds(0, 2) &&
        ((head[0] == 0x01 && head[1] == 0xDA) || (head[0] == 0xDA && head[1] == 0x01)))
        return kImageSgi;  // SGI magic number 474 in either byte order
    if (holds(0, 4) &&
        (std::memcmp(head, "II\x2A\x00", 4) == 0 || std::memcmp(head, "MM\x00\x2A", 4) == 0))
        return kImageTiff;
    if (holds(6, 4) && std::memcmp(head + 6, "JFIF", 4) == 0)
        return kImageJpeg;
    if (holds(1, 3) && std::memcmp(head + 1, "PNG", 3) == 0)
        return kImagePng;
    if (holds(0, 3) && std::memcmp(head, "GIF", 3) == 0)
        return kImageGif;
    // A Targa file without image identifier and without colour map.
    if (holds(0, 2) && head[0] == 0 && head[1] == 0)
        return kImageTarga;
    return kImageUnknown;
}

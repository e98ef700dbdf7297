// Names of the type codes and layouts, and the report lines.
#include "apps/zelimage-info/ImageReport.h"

#include "image/core/ImageHandle.h"

namespace {

// Writes a plain-text report on one image, a labelled line per fact, turning numeric codes into
// words through three lookup functions. The type and page count are asked for by path, while size,
// layout, resolution and metadata are read from the buffer the caller passes in. The two sources
// are not compared, so the caller must pass a buffer that belongs to that path.
const char* TypeName(ImageType type) {
    switch (type) {
        case kImageSgi:
            return "SGI";
        case kImageJpeg:
            return "JPEG";
        case kImageTiff:
            return "TIFF";
        case kImageTarga:
            return "Targa";
        case kImagePng:
            return "PNG";
        case kImageC4:
            return "C4";
        case kImageTlc:
            return "TLC";
        case kImagePict:
            return "PICT";
        case kImagePostScript:
            return "PostScript";
        case kImageBmp:
            return "BMP";
        case kImageGif:
            return "GIF";
        case kImageVector:
            return "vector drawing";
        default:
            return "unknown";
    }
}

// Codes without a case become "unknown"; the report prints the number beside the name, so such a
// layout can still be told from others.
const char* LayoutName(PixelLayout layout) {
    switch (layout) {
        case kLayoutNone:
            return "none";
        case kLayoutOneSample:
            return "one sample per pixel";
        case kLayoutRgb:
            return "RGB";
        case kLayoutBgr:
            return "BGR";
        case kLayoutRgba:
            return "RGBA";
        case kLayoutAbgr:
            return "ABGR";
        case kLayoutNoPixels:
            return "no pixels";
        case kLayoutTiledBilevel:
            return "tiled bilevel";
        default:
            return "unknown";
    }
}

// Any unit other than the three listed reads as "not given", with its number still shown in the
// report.
const char* UnitName(LONG unit) {
    switch (unit) {
        case kResolutionPerInch:
            return "per inch";
        case kResolutionPerCentimetre:
            return "per centimetre";
        case kResolutionPerMetre:
            return "per metre";
        default:
            return "not given";
    }
}

}  // namespace

void WriteImageReport(std::ostream& out, const char* path, ImageBuffer& buffer) {
    // The name is tried first and the content only when the name gives no type. A type taken from
    // the name is therefore not checked against the content, and a file neither can place is
    // reported as "unknown, by content".
    ImageType type = GetImageTypeFromName(path);
    const char* detectedBy = "name";
    if (type == kImageUnknown) {
        type = GetImageTypeFromData(path);
        detectedBy = "content";
    }
    out << "file: " << path << "\n";
    out << "type: " << type << " (" << TypeName(type) << ", by " << detectedBy << ")\n";
    out << "pages: " << GetImagePageCount(path) << "\n";
    out << "size: " << buffer.width << " x " << buffer.height << "\n";
    out << "layout: " << buffer.layout << " (" << LayoutName(buffer.layout) << ")\n";
    out << "bits per pixel: " << buffer.bitsPerPixel << "\n";
    out << "stride: " << buffer.stride << "\n";
    out << "palette count: " << buffer.paletteCount << "\n";
    // The cast makes the flag print as a number; a char-sized field would otherwise go out as a
    // character.
    out << "mostly zero: " << static_cast<int>(buffer.mostlyZero) << "\n";
    out << "resolution: " << buffer.resolutionUnit << " (" << UnitName(buffer.resolutionUnit)
        << ") " << buffer.xResolution << " x " << buffer.yResolution << "\n";
    out << "metadata: " << buffer.metadataKeys.GetCount() << "\n";
    // Keys and values are parallel lists matched by position, and the keys set the number of
    // lines. With three keys and two values the third key is printed with nothing after its colon;
    // values beyond the last key are not printed.
    auto value = buffer.metadataValues.begin();
    for (const ImageString& key : buffer.metadataKeys) {
        out << "  " << key.GetText() << ": "
            << (value != buffer.metadataValues.end() ? value->GetText() : "") << "\n";
        // The iterator stops at the end instead of moving past it, which keeps the test above
        // valid for the remaining keys.
        if (value != buffer.metadataValues.end())
            ++value;
    }
}

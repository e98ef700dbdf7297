// CURSOR and BITMAP files of the resource compiler: each file is checked to be what its
// statement says before it becomes resources in Windows' layouts (a cursor file becomes its
// images, each behind its hotspot, and a group directory; a bitmap file loses its file
// header). Lengths inside the files are never trusted beyond the file.
#include "platform/resources/ResourceBytes.h"
#include "platform/resources/ScriptParser.h"

namespace resources::script {
namespace {

// Puts the value together from its highest byte down, so the file's little-endian order is read
// the same on any host: 28 00 00 00 gives 40. Nothing is checked here; the caller must already
// know that at + 4 lies within `bytes`.
DWORD DwordAt(const std::string& bytes, size_t at) {
    DWORD v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
}
// The casts to unsigned char keep bytes from 0x80 up from being sign-extended into the other half.
// The caller vouches for both bytes being there.
WORD WordAt(const std::string& bytes, size_t at) {
    return static_cast<WORD>(static_cast<unsigned char>(bytes[at]) |
                             (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// Bytes of one row of `width` pixels at `bits` per pixel, padded to 32 bits.
unsigned long long RowBytes(unsigned long long width, unsigned bits) {
    // Rounds the bits up to whole 32-bit units: 33 pixels at 1 bit give (33 + 31) / 32 = 2 units,
    // so 8 bytes.
    return (width * bits + 31) / 32 * 4;
}

bool Refuse(std::string& reason, const char* what) {
    reason = what;
    return false;
}

}  // namespace

// `out` is replaced only when the whole file passes, but `nextImageId` has by then moved on for
// each image accepted, also when a later one is refused.
bool CompileCursorFile(const std::string& bytes, const ResourceId& name, WORD& nextImageId,
                       std::vector<ResourceEntry>& out, std::string& reason) {
    // The size test comes first because the two reads after it, and the count below, need the six
    // bytes of the file's header.
    if (bytes.size() < 6 || WordAt(bytes, 0) != 0 || WordAt(bytes, 2) != 2)
        return Refuse(reason, "not a cursor file");
    WORD count = WordAt(bytes, 4);
    if (count == 0)
        return Refuse(reason, "cursor file without images");
    if (bytes.size() < 6 + 16ull * count)
        return Refuse(reason, "cursor directory cut short");
    // The last id given is nextImageId + count - 1, so a sum of exactly 0x10000 still fits: from
    // 0xFFFE, two images take 0xFFFE and 0xFFFF.
    if (static_cast<unsigned>(nextImageId) + count > 0x10000u)
        return Refuse(reason, "too many cursor images");
    ResourceWriter group;
    group.PutU16LE(0);
    group.PutU16LE(2);
    group.PutU16LE(count);
    std::vector<ResourceEntry> images;
    for (WORD i = 0; i < count; ++i) {
        size_t entry = 6 + 16u * i;
        // In a cursor file these two words of the directory entry are the hotspot; an icon file
        // has planes and depth there. Size and depth are therefore taken from the image's own
        // header below.
        WORD hotX = WordAt(bytes, entry + 4);
        WORD hotY = WordAt(bytes, entry + 6);
        DWORD size = DwordAt(bytes, entry + 8);
        DWORD offset = DwordAt(bytes, entry + 12);
        // Added in 64 bits, since a 32-bit sum could wrap: offset 0xFFFFFFF0 with size 0x20 would
        // come out as 0x10 and pass.
        if (static_cast<unsigned long long>(offset) + size > bytes.size())
            return Refuse(reason, "cursor image past the end of the file");
        // With the range check above, a size of at least 40 puts the header fields read below
        // inside the file. An image stored as PNG doesn't begin with 40 and is refused here.
        if (size < 40 || DwordAt(bytes, offset) != 40)
            return Refuse(reason, "cursor image is not a bitmap");
        // Read as signed, so that a top-down image, whose height is negative, fails the test below
        // and isn't taken for a huge one.
        LONG width = static_cast<LONG>(DwordAt(bytes, offset + 4));
        LONG height = static_cast<LONG>(DwordAt(bytes, offset + 8));
        WORD planes = WordAt(bytes, offset + 12);
        WORD bits = WordAt(bytes, offset + 14);
        DWORD used = DwordAt(bytes, offset + 32);
        // The height counts the XOR mask and the AND mask.
        if (width <= 0 || width > 256 || height <= 0 || height > 512 || height % 2 != 0 ||
            planes != 1 || !(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32))
            return Refuse(reason, "cursor image has an impossible size or depth");
        // Only half the stored height is visible: an image stored as 32 by 64 has hotspot rows 0
        // to 31.
        if (hotX >= width || hotY >= height / 2)
            return Refuse(reason, "cursor hotspot outside the image");
        // Up to 8 bits, a count of zero stands for the full palette, so 4 bits give 16 colours. At
        // greater depths zero means no palette.
        unsigned long long colours = bits <= 8 ? (used ? used : (1ull << bits)) : used;
        if (colours > 256)
            return Refuse(reason, "cursor image has too many colours");
        unsigned long long rows = static_cast<unsigned long long>(height / 2);
        unsigned long long columns = static_cast<unsigned long long>(width);
        // For 32 by 64 at 4 bits with a full palette: 40 + 16 * 4 + 16 * 32 + 4 * 32 = 744 bytes.
        // A larger `size` is accepted, and the extra bytes are copied too.
        unsigned long long needed =
            40 + colours * 4 + RowBytes(columns, bits) * rows + RowBytes(columns, 1) * rows;
        if (needed > size)
            return Refuse(reason, "cursor image's masks cut short");
        ResourceWriter image;
        image.PutU16LE(hotX);
        image.PutU16LE(hotY);
        image.PutBytes(reinterpret_cast<const BYTE*>(bytes.data()) + offset, size);
        WORD id = nextImageId++;
        images.push_back(
            {ResourceId::Number(kTypeCursor), ResourceId::Number(id), std::move(image.Data())});
        // Entries stand in the order of the images. The height goes in as stored, counting both
        // masks, and the byte count adds 4 for the two hotspot words put before the image.
        group.PutU16LE(static_cast<WORD>(width));
        group.PutU16LE(static_cast<WORD>(height));
        group.PutU16LE(planes);
        group.PutU16LE(bits);
        group.PutU32LE(size + 4);
        group.PutU16LE(id);
    }
    out = std::move(images);
    out.push_back({ResourceId::Number(kTypeGroupCursor), name, std::move(group.Data())});
    return true;
}

bool CompileBitmapFile(const std::string& bytes, std::vector<BYTE>& data, std::string& reason) {
    // 26 bytes are the file header and the smallest bitmap header, enough for the reads at 10 and
    // 14 that follow.
    if (bytes.size() < 14 + 12 || bytes[0] != 'B' || bytes[1] != 'M')
        return Refuse(reason, "not a bitmap file");
    DWORD offBits = DwordAt(bytes, 10);
    DWORD headerSize = DwordAt(bytes, 14);
    if (!(headerSize == 12 || headerSize == 40 || headerSize == 52 || headerSize == 56 ||
          headerSize == 108 || headerSize == 124))
        return Refuse(reason, "unknown bitmap header");
    if (14ull + headerSize > bytes.size())
        return Refuse(reason, "bitmap header cut short");
    long long width = 0, height = 0;
    unsigned planes = 0, bits = 0;
    DWORD compression = 0, used = 0;
    // Bytes per palette entry: four, except after the 12-byte header, whose entries have three.
    unsigned long long entrySize = 4;
    if (headerSize == 12) {
        width = WordAt(bytes, 18);
        height = WordAt(bytes, 20);
        planes = WordAt(bytes, 22);
        bits = WordAt(bytes, 24);
        entrySize = 3;
    } else {
        // Signed, because a negative height is valid here and means that the rows run from top to
        // bottom.
        width = static_cast<LONG>(DwordAt(bytes, 18));
        height = static_cast<LONG>(DwordAt(bytes, 22));
        planes = WordAt(bytes, 26);
        bits = WordAt(bytes, 28);
        compression = DwordAt(bytes, 30);
        used = DwordAt(bytes, 46);
    }
    // These limits also keep the later negation of the height and the product of row bytes and
    // rows far from overflow.
    if (width <= 0 || width > 65535 || height == 0 || height > 65535 || height < -65535 ||
        planes != 1 ||
        !(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32))
        return Refuse(reason, "bitmap has an impossible size or depth");
    if (compression > 3)
        return Refuse(reason, "bitmap compression not supported");
    unsigned long long colours = bits <= 8 ? (used ? used : (1ull << bits)) : used;
    if (colours > 256)
        return Refuse(reason, "bitmap has too many colours");
    // Masks of BI_BITFIELDS follow a 40-byte header; larger headers hold them inside.
    unsigned long long masks = (compression == 3 && headerSize == 40) ? 12 : 0;
    // An 8-bit file with a 40-byte header and no colour count gives 40 + 0 + 256 * 4 = 1064, so
    // its pixels can't start before byte 1078.
    unsigned long long table = headerSize + masks + colours * entrySize;
    // Both halves matter below: the first keeps the copied table inside the file, the second keeps
    // bytes.size() - offBits from wrapping.
    if (offBits < 14ull + table || offBits > bytes.size())
        return Refuse(reason, "bitmap's pixels start inside its header or past the end");
    unsigned long long rows = static_cast<unsigned long long>(height < 0 ? -height : height);
    // The length of run-length encoded pixels (compression 1 and 2) doesn't follow from the
    // dimensions, so only the other two kinds are measured.
    if (compression == 0 || compression == 3) {
        if (RowBytes(static_cast<unsigned long long>(width), bits) * rows > bytes.size() - offBits)
            return Refuse(reason, "bitmap's pixels cut short");
    }
    // The resource holds the header, the colours and then the pixels with no gap between.
    const BYTE* start = reinterpret_cast<const BYTE*>(bytes.data());
    // A gap before the pixels must go, because offBits is lost with the file header and a reader
    // of the resource expects the pixels right after the table. Bytes after the pixels stay.
    data.assign(start + 14, start + 14 + table);
    data.insert(data.end(), start + offBits, start + bytes.size());
    return true;
}

}  // namespace resources::script

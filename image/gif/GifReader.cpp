// The GIF reader: walks the blocks of the file, keeps the comment extensions as metadata and
// decodes the last image block through its colour table and the 1.5 gamma table. A file that
// ends early ends the block walk like a trailer; what was decoded of a cut image is kept.
#include "image/gif/GifReader.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "image/core/SizeLimits.h"
#include "image/gif/GifLzw.h"
#include "image/text/ImageFile.h"
#include "platform/base/ByteCursor.h"

namespace {

constexpr BYTE kExtensionIntroducer = '!';
constexpr BYTE kImageSeparator = ',';
constexpr BYTE kTrailer = ';';
constexpr BYTE kCommentLabel = 0xFE;
constexpr BYTE kColourTableFlag = 0x80;
constexpr BYTE kInterlacedFlag = 0x40;

struct GammaTable {
    BYTE entries[256];
    GammaTable() {
        for (int i = 0; i < 256; ++i)
            entries[i] = static_cast<BYTE>(std::pow(i / 255.0, 1.5) * 255.0 + 0.5);
    }
};

// A colour table of 2^(n+1) entries of red, green and blue; false when the file is short.
bool ReadColourTable(ByteCursor& cursor, BYTE flags, std::vector<BYTE>& table) {
    const std::size_t entries = std::size_t{1} << ((flags & 7) + 1);
    table.resize(entries * 3);
    return cursor.ReadBytes(table.data(), table.size());
}

// Sub-blocks each led by a length byte, ended by a 0 length; false when the file ends first.
template <typename OnBlock>
bool WalkSubBlocks(ByteCursor& cursor, OnBlock onBlock) {
    for (;;) {
        BYTE length = 0;
        if (!cursor.ReadU8(length))
            return false;
        if (length == 0)
            return true;
        ByteCursor block;
        if (!cursor.Split(length, block)) {
            onBlock(cursor.Current(), cursor.Remaining());
            cursor.Skip(cursor.Remaining());
            return false;
        }
        onBlock(block.Current(), block.Size());
    }
}

// The buffer row of each image row: GIF rows run top-down, buffer rows bottom-up, and an
// interlaced image stores rows 0, 8, 16, ... then 4, 12, ... then 2, 6, ... then 1, 3, ...
std::vector<LONG> TargetRows(LONG height, bool interlaced) {
    std::vector<LONG> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (LONG y = 0; y < height; ++y)
            rows.push_back(height - 1 - y);
        return rows;
    }
    static const LONG kStart[4] = {0, 4, 2, 1};
    static const LONG kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (LONG y = kStart[pass]; y < height; y += kStep[pass])
            rows.push_back(height - 1 - y);
    return rows;
}

}  // namespace

ImageBuffer* GifReader::Load(LPCSTR path) {
    return LoadFrom(ImageSource::File(path));
}

ImageBuffer* GifReader::LoadFromMemory(const void* data, std::size_t size) {
    return LoadFrom(ImageSource::Memory(data, size));
}

ImageBuffer* GifReader::LoadFrom(const ImageSource& input) {
    metadataKeys_.Clear();
    metadataValues_.Clear();
    commentCount_ = 0;
    static const GammaTable gamma;

    std::vector<BYTE> bytes;
    {
        // A GIF holds no more coded bytes than the pixel limit allows; a longer file or an
        // endless stream is refused before it can take more memory than that.
        ImageFilePtr file = input.Open();
        if (!file || !ImageFileReadUpTo(file.get(), bytes, kMaxImageBytes + 1) ||
            bytes.size() > kMaxImageBytes)
            return nullptr;
    }
    ByteCursor cursor(bytes.data(), bytes.size());
    BYTE signature[6];
    BYTE screen[7];
    if (!cursor.ReadBytes(signature, sizeof signature) || std::memcmp(signature, "GIF", 3) != 0 ||
        !cursor.ReadBytes(screen, sizeof screen))
        return nullptr;
    std::vector<BYTE> globalTable;
    if ((screen[4] & kColourTableFlag) != 0 && !ReadColourTable(cursor, screen[4], globalTable))
        return nullptr;

    // Only the last image block makes the result, so earlier ones are checked but not decoded:
    // a file of many huge frames costs no more than its last.
    struct ImageBlock {
        WORD width = 0;
        WORD height = 0;
        bool interlaced = false;
        int codeSize = 0;
        std::vector<BYTE> table;
        std::vector<BYTE> coded;
    };
    std::optional<ImageBlock> last;
    ImageBlock block;
    bool ended = false;
    while (!ended) {
        BYTE introducer = 0;
        if (!cursor.ReadU8(introducer))
            break;
        if (introducer == kTrailer || introducer == 0xFF)
            break;
        if (introducer == kExtensionIntroducer) {
            BYTE label = 0;
            if (!cursor.ReadU8(label))
                break;
            const bool comment = label == kCommentLabel;
            ended = !WalkSubBlocks(cursor, [&](const BYTE* data, std::size_t size) {
                if (!comment)
                    return;
                // The text runs to the first 0 byte within the sub-block.
                const void* zero = std::memchr(data, 0, size);
                const std::size_t length =
                    zero ? static_cast<std::size_t>(static_cast<const BYTE*>(zero) - data) : size;
                ImageString value;
                value.Append(reinterpret_cast<LPCSTR>(data), static_cast<int>(length));
                char key[32];
                std::snprintf(key, sizeof key, "Comment %d", commentCount_++);
                metadataKeys_.Append(ImageString(key));
                metadataValues_.Append(value);
            });
            continue;
        }
        if (introducer != kImageSeparator)
            continue;  // stray bytes between blocks are ignored

        WORD left = 0, top = 0;
        BYTE flags = 0;
        BYTE codeSize = 0;
        if (!cursor.ReadU16LE(left) || !cursor.ReadU16LE(top) || !cursor.ReadU16LE(block.width) ||
            !cursor.ReadU16LE(block.height) || !cursor.ReadU8(flags))
            break;
        const bool hasLocal = (flags & kColourTableFlag) != 0;
        if (hasLocal && !ReadColourTable(cursor, flags, block.table))
            break;
        if (!hasLocal)
            block.table = globalTable;
        if (block.table.empty())
            return nullptr;  // nothing to colour the indices with
        if (!cursor.ReadU8(codeSize))
            break;
        // LZW minimum code sizes beyond 8 would make indices the 256-entry tables cannot hold.
        if (codeSize < 2 || codeSize > 8)
            return nullptr;
        if (!CheckedImageBytes(RowStride64(block.width, 24), block.height))
            return nullptr;  // a frame the library could not hold fails the load
        block.codeSize = codeSize;
        block.interlaced = (flags & kInterlacedFlag) != 0;
        block.coded.clear();
        ended = !WalkSubBlocks(cursor, [&](const BYTE* data, std::size_t size) {
            block.coded.insert(block.coded.end(), data, data + size);
        });
        last = std::move(block);
        block = ImageBlock();
    }

    NewImageBuffer result;
    if (last) {
        const WORD width = last->width;
        const WORD height = last->height;
        result = CreateImageBuffer({width, height}, 24, kLayoutBgr);
        if (!result)
            return nullptr;
        std::vector<BYTE> indices;
        try {
            indices.assign(std::size_t{width} * height, 0);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        const std::size_t decoded = DecodeGifLzw(last->coded.data(), last->coded.size(),
                                                 last->codeSize, indices.data(), indices.size());

        // Three 256-entry tables through the gamma table; entries the file lacks stay black.
        BYTE bgr[256][3] = {};
        const std::vector<BYTE>& table = last->table;
        const std::size_t entries = table.size() / 3;
        for (std::size_t i = 0; i < entries && i < 256; ++i) {
            bgr[i][0] = gamma.entries[table[i * 3 + 2]];
            bgr[i][1] = gamma.entries[table[i * 3 + 1]];
            bgr[i][2] = gamma.entries[table[i * 3]];
        }
        const std::vector<LONG> rows = TargetRows(height, last->interlaced);
        // Rows the data never reached hold index 0; when that is black the zeroed buffer already
        // shows them, which spares a cut file of huge size a pass over all of it.
        const bool firstIsBlack = bgr[0][0] == 0 && bgr[0][1] == 0 && bgr[0][2] == 0;
        const std::size_t reachedRows = width == 0 ? 0 : (decoded + width - 1) / width;
        const std::size_t rowsToColour = firstIsBlack ? reachedRows : height;
        const BYTE* index = indices.data();
        for (std::size_t y = 0; y < rowsToColour; ++y) {
            BYTE* out =
                result->pixels +
                static_cast<std::size_t>(rows[static_cast<std::size_t>(y)]) * result->stride;
            for (WORD x = 0; x < width; ++x, out += 3) {
                const BYTE* colour = bgr[*index++];
                out[0] = colour[0];
                out[1] = colour[1];
                out[2] = colour[2];
            }
        }
    }

    if (!result) {
        // A file without an image block still loads, as an empty image.
        result = CreateImageBuffer({0, 0}, 24, kLayoutBgr);
        if (!result)
            return nullptr;
    }
    result->CopyMetadata(metadataKeys_, metadataValues_);
    return result.release();
}

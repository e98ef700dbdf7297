// Teaching libtiff tag 34967 through its tag extender, and splitting the tag's value.
#include "image/tiff/TiffPrivateTag.h"

#include <tiffio.h>

#include <cstring>

namespace {

// Hooks a private field into libtiff's tag extender chain and cuts that field's value into
// parallel key and value lists. Registration keeps the extender that was set before, and the
// callback adds the field and then calls that one, so both take effect.
TIFFExtendProc& PreviousExtender() {
    static TIFFExtendProc previous = nullptr;
    return previous;
}

void ExtendWithPrivateTag(TIFF* tiff) {
    // Variable count with a 32-bit count passed alongside the value: the whole value is kept,
    // embedded 0 bytes included.
    static char name[] = "TarnMetaData";
    static const TIFFFieldInfo info[] = {
        {kTarnMetaDataTag, TIFF_VARIABLE2, TIFF_VARIABLE2, TIFF_ASCII, FIELD_CUSTOM, 1, 1, name},
    };
    TIFFMergeFieldInfo(tiff, info, 1);
    if (PreviousExtender() != nullptr)
        (*PreviousExtender())(tiff);
}

}  // namespace

void RegisterTiffPrivateTag() {
    // The static initialiser runs once, even with concurrent callers. A second registration would
    // store ExtendWithPrivateTag as its own predecessor, and it would then call itself without
    // end.
    static const bool registered = [] {
        PreviousExtender() = TIFFSetTagExtender(ExtendWithPrivateTag);
        return true;
    }();
    (void)registered;
}

void SplitTarnMetaData(const char* value, std::uint32_t count, ImageStringList& keys,
                       ImageStringList& values) {
    std::uint32_t offset = 0;
    for (const char* key : kTarnMetaDataKeys) {
        keys.Append(key);
        // Missing texts still get an entry, which keeps both lists equally long.
        if (value == nullptr || offset >= count) {
            values.Append(ImageString());
            continue;
        }
        const char* start = value + offset;
        const void* end = std::memchr(start, '\0', count - offset);
        const std::uint32_t length =
            end != nullptr ? static_cast<std::uint32_t>(static_cast<const char*>(end) - start)
                           : count - offset;
        ImageString text;
        text.Append(start, static_cast<int>(length));
        values.Append(text);
        // Steps over the terminator: "A\0B\0" with count 4 gives offsets 0, 2 and 4, so the third
        // key onwards gets empty texts.
        offset += length + 1;
    }
}

// GifReader: reads one GIF file into a new 24-bit BGR ImageBuffer (reference count 0) holding
// its last image, with its comments as metadata, or nothing; it reports nothing.
#pragma once

#include <cstddef>

#include "image/core/ImageBuffer.h"
#include "image/text/ImageFile.h"
#include "image/text/ImageStringList.h"
#include "platform/base/Types.h"

class GifReader {
public:
    ImageBuffer* Load(LPCSTR path);
    // The same decode over the bytes of a whole file in memory (they must outlive the call).
    ImageBuffer* LoadFromMemory(const void* data, std::size_t size);

private:
    ImageBuffer* LoadFrom(const ImageSource& input);

    int commentCount_ = 0;
    ImageStringList metadataKeys_;
    ImageStringList metadataValues_;
};

// JpegReader: reads a JFIF file through libjpeg into a new 24-bit BGR ImageBuffer.
#pragma once

#include <cstddef>

#include "image/core/ImageBuffer.h"
#include "image/text/ImageFile.h"
#include "platform/base/Types.h"

class JpegReader {
public:
    ImageBuffer* Load(LPCSTR path);
    // The same decode over the bytes of a whole file in memory (they must outlive the call).
    ImageBuffer* LoadFromMemory(const void* data, std::size_t size);

private:
    ImageBuffer* LoadFrom(const ImageSource& input);
};

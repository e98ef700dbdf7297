// PngReader: reads a PNG file through libpng into a new ImageBuffer (grey, RGB, BGR or RGBA).
#pragma once

#include <cstddef>

#include "image/core/ImageBuffer.h"
#include "image/text/ImageFile.h"
#include "platform/base/Types.h"

class PngReader {
public:
    ImageBuffer* Load(LPCSTR path);
    // The same decode over the bytes of a whole file in memory (they must outlive the call).
    ImageBuffer* LoadFromMemory(const void* data, std::size_t size);

private:
    ImageBuffer* LoadFrom(const ImageSource& input);
};

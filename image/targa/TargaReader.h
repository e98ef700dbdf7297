// TargaReader: reads one file into a new ImageBuffer (reference count 0), or nothing after
// reporting why; the loader constructs one per load.
#pragma once

#include <cstddef>

#include "image/core/ImageBuffer.h"
#include "image/text/ImageFile.h"
#include "platform/base/Types.h"

class TargaReader {
public:
    ImageBuffer* Load(LPCSTR path);
    // The same decode over the bytes of a whole file in memory (they must outlive the call).
    ImageBuffer* LoadFromMemory(const void* data, std::size_t size);

private:
    ImageBuffer* LoadFrom(const ImageSource& input);
};

// BmpReader: reads one BMP or DIB file into a new ImageBuffer (reference count 0), or nothing
// after reporting why; the loader constructs one per load. SetBmpExpandPalette is the
// library-wide switch that turns palette images into 24-bit colour.
#pragma once

#include <cstddef>

#include "image/core/ImageBuffer.h"
#include "image/text/ImageFile.h"
#include "platform/base/Types.h"

class BmpReader {
public:
    ImageBuffer* Load(LPCSTR path);
    // The same decode over the bytes of a whole file in memory (they must outlive the call).
    ImageBuffer* LoadFromMemory(const void* data, std::size_t size);

private:
    ImageBuffer* LoadFrom(const ImageSource& input);
};

// Off when the library loads; once switched on it holds for every later BMP load.
void SetBmpExpandPalette(bool on);
bool GetBmpExpandPalette();

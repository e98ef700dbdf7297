// TiffReader: reads one page of a TIFF file through libtiff into a new ImageBuffer (1-bit
// bilevel or 32-bit RGBA), and counts a file's pages.
#pragma once

#include <cstddef>

#include "image/core/ImageBuffer.h"
#include "image/text/ImageFile.h"
#include "platform/base/Types.h"

class TiffReader {
public:
    // The buffer of the given page (0-based), or nothing.
    ImageBuffer* Load(LPCSTR path, int page);
    // Pages that are not reduced-resolution images; 0 when the file cannot be opened or libtiff
    // reported an error while counting.
    int CountPages(LPCSTR path);
    // The same over the bytes of a whole file in memory (they must outlive the call).
    ImageBuffer* LoadFromMemory(const void* data, std::size_t size, int page);
    int CountPagesInMemory(const void* data, std::size_t size);

private:
    ImageBuffer* LoadFrom(const ImageSource& input, int page);
    int CountPagesOf(const ImageSource& input);

    int pageCount_ = 0;  // 0 until counted
    DWORD compression_ = 0;
    FLOAT xResolution_ = 0.0f;
    FLOAT yResolution_ = 0.0f;
    DWORD photometric_ = 0;
    DWORD stride_ = 0;  // of the result
};

// TiffReader: reads one page of a TIFF file through libtiff into a new ImageBuffer (1-bit
// bilevel or 32-bit RGBA), and counts a file's pages.
#pragma once

#include "image/core/ImageBuffer.h"
#include "platform/base/Types.h"

class TiffReader {
public:
    // The buffer of the given page (0-based), or nothing.
    ImageBuffer* Load(LPCSTR path, int page);
    // Pages that are not reduced-resolution images; 0 when the file cannot be opened or libtiff
    // reported an error while counting.
    int CountPages(LPCSTR path);

private:
    int pageCount_ = 0;  // 0 until counted
    DWORD compression_ = 0;
    FLOAT xResolution_ = 0.0f;
    FLOAT yResolution_ = 0.0f;
    DWORD photometric_ = 0;
    DWORD stride_ = 0;  // of the result
};

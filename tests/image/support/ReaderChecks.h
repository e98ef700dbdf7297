// Shared checks of the reader tests: the reference picture of the tool-made fixtures, a loaded
// buffer read back pixel by pixel, and the standard error text a reader writes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "image/core/ImageBuffer.h"

// A picture as rows of RGBA pixels, top row first, as the files' own tools see it.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<BYTE> rgba;  // width × height × 4
    const BYTE* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)) *
                                 4;
    }
};

// Reads a binary PPM (P6) or PGM (P5) of maxval 255; alpha 255.
RgbaPicture ReadNetpbm(const std::string& path);

// The buffer's pixels as a top-down RGBA picture (buffer row 0 is the bottom). Layouts 2 to 5
// at 24 or 32 bits, and layout 1 at 8 bits as grey.
RgbaPicture PictureOf(const ImageBuffer& buffer);

// The first difference of two pictures ("" when equal), comparing alpha only when asked.
std::string FirstDifference(const RgbaPicture& expected, const RgbaPicture& actual,
                            bool compareAlpha = true);

// A file of the image fixture folder, by its path inside it.
std::string ReaderFixture(const std::string& name);

// A buffer a test holds: released at the end of the test.
struct LoadedRelease {
    void operator()(ImageBuffer* buffer) const {
        if (buffer != nullptr)
            buffer->Release();
    }
};
using Loaded = std::unique_ptr<ImageBuffer, LoadedRelease>;

// Captures what is written to standard error while it lives.
class StderrCapture {
public:
    StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    ~StderrCapture();
    // The text written so far.
    std::string Text();

private:
    int savedFd_ = -1;
    std::string path_;
};

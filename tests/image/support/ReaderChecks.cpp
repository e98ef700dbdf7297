// The reader tests' shared checks: a small netpbm reader for the reference pictures, buffer
// readback per layout, and standard error capture through a temporary file.
#include "tests/image/support/ReaderChecks.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/support/TempFolder.h"

// Brings reference files and loaded buffers into one form, top-down RGBA with four bytes a pixel,
// so that they can be compared. ReadNetpbm and PictureOf each make such a picture, and
// FirstDifference names the first pixel where two differ. StderrCapture works apart from these: it
// points descriptor 2 at a temporary file, which Text reads back.
RgbaPicture ReadNetpbm(const std::string& path) {
    const std::vector<BYTE> bytes = ReadWholeFile(path);
    // Header: magic, width, height, maxval as text, then one whitespace byte.
    std::size_t pos = 0;
    // Leaves pos on the whitespace after the word. At the end of the data the word is empty and
    // atoi gives 0, so a header cut off before maxval is refused below.
    auto word = [&]() {
        while (pos < bytes.size() && std::isspace(bytes[pos]))
            ++pos;
        std::string text;
        while (pos < bytes.size() && !std::isspace(bytes[pos]))
            text.push_back(static_cast<char>(bytes[pos++]));
        return text;
    };
    const std::string magic = word();
    RgbaPicture picture;
    picture.width = std::atoi(word().c_str());
    picture.height = std::atoi(word().c_str());
    const int maxValue = std::atoi(word().c_str());
    // Steps over exactly one byte; skipping all whitespace here would swallow pixel values such as
    // 10 or 32.
    ++pos;
    const bool colour = magic == "P6";
    const std::size_t pixels =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    // A 2 x 2 P6 file with an 11-byte header needs 11 + 4 * 3 = 23 bytes. A shorter one gives an
    // empty picture; bytes after the pixels are ignored.
    if ((!colour && magic != "P5") || maxValue != 255 ||
        bytes.size() < pos + pixels * (colour ? 3 : 1))
        return {};
    const BYTE* raw = bytes.data() + pos;
    picture.rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        for (std::size_t c = 0; c < 3; ++c)
            picture.rgba[i * 4 + c] = raw[colour ? i * 3 + c : i];
        picture.rgba[i * 4 + 3] = 255;
    }
    return picture;
}

RgbaPicture PictureOf(const ImageBuffer& buffer) {
    RgbaPicture picture;
    picture.width = buffer.width;
    picture.height = buffer.height;
    picture.rgba.resize(static_cast<std::size_t>(buffer.width) *
                        static_cast<std::size_t>(buffer.height) * 4);
    for (int y = 0; y < buffer.height; ++y) {
        // With height 4, picture row 0 comes from buffer row 3. Stepping by stride skips any
        // padding at the row ends.
        const BYTE* row =
            buffer.pixels + static_cast<std::size_t>(buffer.height - 1 - y) * buffer.stride;
        for (int x = 0; x < buffer.width; ++x) {
            BYTE* out = picture.rgba.data() +
                        (static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer.width) +
                         static_cast<std::size_t>(x)) *
                            4;
            const BYTE* in = row + static_cast<std::size_t>(x) * (buffer.bitsPerPixel / 8u);
            // Layouts without alpha keep 255, and an unlisted layout comes out as opaque black.
            BYTE r = 0, g = 0, b = 0, a = 255;
            switch (buffer.layout) {
                case kLayoutOneSample:
                    r = g = b = in[0];
                    break;
                case kLayoutRgb:
                    r = in[0], g = in[1], b = in[2];
                    break;
                case kLayoutBgr:
                    b = in[0], g = in[1], r = in[2];
                    break;
                case kLayoutRgba:
                    r = in[0], g = in[1], b = in[2], a = in[3];
                    break;
                case kLayoutAbgr:
                    a = in[0], b = in[1], g = in[2], r = in[3];
                    break;
                default:
                    break;
            }
            out[0] = r, out[1] = g, out[2] = b, out[3] = a;
        }
    }
    return picture;
}

// Sizes are compared first, because the loops index both pictures by the expected size.
std::string FirstDifference(const RgbaPicture& expected, const RgbaPicture& actual,
                            bool compareAlpha) {
    std::ostringstream text;
    if (expected.width != actual.width || expected.height != actual.height) {
        text << "size " << actual.width << "x" << actual.height << ", expected " << expected.width
             << "x" << expected.height;
        return text.str();
    }
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const BYTE* e = expected.At(x, y);
            const BYTE* a = actual.At(x, y);
            for (int c = 0; c < (compareAlpha ? 4 : 3); ++c) {
                if (e[c] != a[c]) {
                    text << "pixel (" << x << ", " << y << ") from the top, channel " << c << ": "
                         << int{a[c]} << ", expected " << int{e[c]};
                    return text.str();
                }
            }
        }
    }
    return "";
}

std::string ReaderFixture(const std::string& name) {
    return std::string(ANNOVEX_IMAGE_FIXTURES) + "/" + name;
}

StderrCapture::StderrCapture() {
    char name[] = "/tmp/annovex-stderr-XXXXXX";
    const int fd = ::mkstemp(name);
    path_ = name;
    // Text buffered before the capture must reach the old target before descriptor 2 changes.
    std::fflush(stderr);
    // Keeps the old target for the destructor. After dup2, descriptor 2 itself holds the file
    // open, so fd can be closed.
    savedFd_ = ::dup(2);
    ::dup2(fd, 2);
    ::close(fd);
}

// Flushes while descriptor 2 still points at the file, so that captured text stays out of the
// restored target.
StderrCapture::~StderrCapture() {
    std::fflush(stderr);
    ::dup2(savedFd_, 2);
    ::close(savedFd_);
    std::remove(path_.c_str());
}

// Opens the file anew by path, which leaves the write position alone; a later call returns the
// text from the start again.
std::string StderrCapture::Text() {
    std::fflush(stderr);
    const std::vector<BYTE> bytes = ReadWholeFile(path_);
    return std::string(bytes.begin(), bytes.end());
}

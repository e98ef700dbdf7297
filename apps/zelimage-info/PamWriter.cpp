// PAM output: bilevel as BLACKANDWHITE (a set bit is 1), 2- to 8-bit samples as GRAYSCALE,
// true colour as RGB or RGB_ALPHA whatever the byte order in the buffer.
#include "apps/zelimage-info/PamWriter.h"

#include <string>
#include <vector>

#include "platform/kernel/WholeFile.h"

namespace {

// Header values that depend on the buffer's layout and depth. maxValue is also the largest sample
// ConvertRow can emit for that format, so samples go out unscaled.
struct PamFormat {
    int depth = 0;
    int maxValue = 0;
    const char* tupleType = "";
};

// The gate for the whole writer: ConvertRow does no checks of its own and relies on the layouts
// and depths accepted here. A false return can leave format filled in, as with a 32-bit kLayoutRgb
// buffer, so use it only after true.
bool FormatFor(const ImageBuffer& buffer, PamFormat& format) {
    switch (buffer.layout) {
        case kLayoutOneSample:
            if (buffer.bitsPerPixel == 1)
                format = {1, 1, "BLACKANDWHITE"};
            else if (buffer.bitsPerPixel == 2 || buffer.bitsPerPixel == 4 ||
                     buffer.bitsPerPixel == 8)
                format = {1, (1 << buffer.bitsPerPixel) - 1, "GRAYSCALE"};
            else
                return false;
            return true;
        case kLayoutRgb:
        case kLayoutBgr:
            format = {3, 255, "RGB"};
            return buffer.bitsPerPixel == 24;
        case kLayoutRgba:
        case kLayoutAbgr:
            format = {4, 255, "RGB_ALPHA"};
            return buffer.bitsPerPixel == 32;
        default:
            return false;
    }
}

// One buffer row as PAM samples.
void ConvertRow(const ImageBuffer& buffer, const BYTE* row, std::vector<BYTE>& out) {
    // Clearing keeps the capacity, so the one vector WritePam passes in is normally allocated once
    // and reused from row to row.
    out.clear();
    const auto width = static_cast<std::size_t>(buffer.width);
    for (std::size_t x = 0; x < width; ++x) {
        switch (buffer.layout) {
            case kLayoutOneSample: {
                const unsigned bits = buffer.bitsPerPixel;
                const std::size_t bit = x * bits;
                // Samples are packed from the high bit down. With 2 bits and x = 5, bit is 10, so
                // the sample sits in row[1], shift is 8 - 2 - 2 = 4 and the mask is 3. Depths of
                // 1, 2, 4 and 8 divide a byte evenly, so no sample straddles two bytes.
                const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
                out.push_back(static_cast<BYTE>((row[bit / 8] >> shift) & ((1u << bits) - 1)));
                break;
            }
            case kLayoutRgb:
                out.insert(out.end(), row + 3 * x, row + 3 * x + 3);
                break;
            case kLayoutBgr:
                out.insert(out.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
                break;
            case kLayoutRgba:
                out.insert(out.end(), row + 4 * x, row + 4 * x + 4);
                break;
            // The default is reached only for kLayoutAbgr, because FormatFor has already turned
            // the other layouts away. A layout added there needs its own case here.
            default:  // ABGR
                out.insert(out.end(), {row[4 * x + 3], row[4 * x + 2], row[4 * x + 1], row[4 * x]});
                break;
        }
    }
}

}  // namespace

bool WritePam(ImageBuffer& buffer, const std::string& path, std::string& reason) {
    PamFormat format;
    if (!FormatFor(buffer, format)) {
        reason = "layout " + std::to_string(buffer.layout) + " at " +
                 std::to_string(buffer.bitsPerPixel) + " bits has no PAM form";
        return false;
    }
    // Tested before the writer exists, so a refused buffer leaves the output path alone. A buffer
    // of height 0 skips the test and gives a header with no samples.
    if (buffer.height > 0 && buffer.GetRow(0) == nullptr) {
        reason = "the buffer holds no pixels";
        return false;
    }
    whole_file::Writer out(path);
    out.Write("P7\nWIDTH " + std::to_string(buffer.width) + "\nHEIGHT " +
              std::to_string(buffer.height) + "\nDEPTH " + std::to_string(format.depth) +
              "\nMAXVAL " + std::to_string(format.maxValue) + "\nTUPLTYPE " + format.tupleType +
              "\nENDHDR\n");
    std::vector<BYTE> samples;
    for (LONG y = 0; y < buffer.height; ++y) {
        // Buffer rows run bottom up: with a height of 3, y = 0 takes row 2 and y = 2 takes row 0.
        ConvertRow(buffer, buffer.GetRow(buffer.height - 1 - y), samples);  // top row first
        out.Write(samples.data(), samples.size());
    }
    const whole_file::Result written = out.Commit();
    if (written != whole_file::Result::Written) {
        reason = whole_file::Describe(written, path);
        return false;
    }
    return true;
}

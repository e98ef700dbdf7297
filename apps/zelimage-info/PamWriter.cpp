// PAM output: bilevel as BLACKANDWHITE (a set bit is 1), 2- to 8-bit samples as GRAYSCALE,
// true colour as RGB or RGB_ALPHA whatever the byte order in the buffer.
#include "apps/zelimage-info/PamWriter.h"

#include <cstdio>
#include <fstream>
#include <vector>

namespace {

struct PamFormat {
    int depth = 0;
    int maxValue = 0;
    const char* tupleType = "";
};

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
    out.clear();
    const auto width = static_cast<std::size_t>(buffer.width);
    for (std::size_t x = 0; x < width; ++x) {
        switch (buffer.layout) {
            case kLayoutOneSample: {
                const unsigned bits = buffer.bitsPerPixel;
                const std::size_t bit = x * bits;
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
    if (buffer.height > 0 && buffer.GetRow(0) == nullptr) {
        reason = "the buffer holds no pixels";
        return false;
    }
    const std::string temporary = path + ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << "P7\nWIDTH " << buffer.width << "\nHEIGHT " << buffer.height << "\nDEPTH "
            << format.depth << "\nMAXVAL " << format.maxValue << "\nTUPLTYPE " << format.tupleType
            << "\nENDHDR\n";
        std::vector<BYTE> samples;
        for (LONG y = 0; y < buffer.height; ++y) {
            ConvertRow(buffer, buffer.GetRow(buffer.height - 1 - y), samples);  // top row first
            out.write(reinterpret_cast<const char*>(samples.data()),
                      static_cast<std::streamsize>(samples.size()));
        }
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            reason = "cannot write " + path;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        reason = "cannot write " + path;
        return false;
    }
    return true;
}

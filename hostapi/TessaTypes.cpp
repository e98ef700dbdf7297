// The toolkit's string, path and box stand-ins.
#include "hostapi/TessaTypes.h"

#include "platform/codepage/CodePage.h"

// Turns UTF-16 text into ANSI bytes in two steps, numBytes to size the buffer and stringToMbs to
// fill it, and finds the midpoint of a box.
int TessaString::numBytes() const {
    if (text_.empty())
        return 1;
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text_.c_str(), static_cast<int>(text_.size()),
                                          nullptr, 0, nullptr, nullptr);
    return bytes + 1;
}

char* TessaString::stringToMbs(char* buffer) const {
    if (buffer == nullptr)
        return nullptr;
    // Leaves out the terminator, which the converter does not write for an explicit length; it is
    // set below at index `bytes`.
    const int bytes = numBytes() - 1;
    if (bytes > 0)
        WideCharToMultiByte(CP_ACP, 0, text_.c_str(), static_cast<int>(text_.size()), buffer, bytes,
                            nullptr, nullptr);
    buffer[bytes] = '\0';
    return buffer;
}

TessaVec3f TessaBox3f::center() const {
    return {(minimum_.x + maximum_.x) * 0.5f, (minimum_.y + maximum_.y) * 0.5f,
            (minimum_.z + maximum_.z) * 0.5f};
}

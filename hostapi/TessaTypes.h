// The 3D toolkit's small value types the module reads: a node name (TessaString), a node path
// (TessaPath, the byte block the host's model tree hands out) and a box (TessaBox3f) whose
// centre becomes an anchored markup's box centre.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Types.h"

class TessaString {
public:
    TessaString() = default;
    explicit TessaString(std::u16string text) : text_(std::move(text)) {}

    const std::u16string& chars() const { return text_; }
    // The bytes of the text in the ANSI code page, with its terminator.
    int numBytes() const;
    // Writes the text in the ANSI code page with its terminator; the buffer holds numBytes().
    // A character outside the code page becomes "?". Returns the buffer.
    char* stringToMbs(char* buffer) const;

private:
    std::u16string text_;
};

// A node path as the model tree stores it: opaque bytes, compared and copied whole.
class TessaPath {
public:
    TessaPath() = default;
    TessaPath(const BYTE* bytes, std::size_t size)
        : bytes_(bytes, bytes + (bytes != nullptr ? size : 0)) {}

    const std::vector<BYTE>& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    bool operator==(const TessaPath& other) const { return bytes_ == other.bytes_; }

private:
    std::vector<BYTE> bytes_;
};

struct TessaVec3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// A box from two corners, in either order.
class TessaBox3f {
public:
    TessaBox3f(const TessaVec3f& corner, const TessaVec3f& opposite)
        : minimum_(corner), maximum_(opposite) {}
    // The midpoint of the corners, each coordinate computed in single precision.
    TessaVec3f center() const;

private:
    TessaVec3f minimum_;
    TessaVec3f maximum_;
};

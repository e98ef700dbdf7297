// The stored form of a stand-in markup, written and read through one list of its fields so the
// two directions cannot drift apart.
#include "host/markups/MarkupState.h"

#include <cstring>

#include "platform/base/ByteCursor.h"
#include "platform/base/ByteWriter.h"

namespace host {

namespace {

// Turns a MarkupState into a flat little-endian byte form and back. Saving writes a header of tag,
// version and kind, then runs Fields with a Writer; loading checks that header, then runs the same
// Fields with a Reader. Writer and Reader offer the same method names, so the order of calls in
// Fields is the byte layout itself. Loading fills a fresh state and replaces the caller's only
// once every field has been read and no bytes are left over.
constexpr BYTE kTag[4] = {'A', 'X', 'M', 'K'};
// Loading accepts exactly this number. A change to the order, width or set of the fields visited
// by Fields needs a new one, or older bytes would land in the wrong fields.
constexpr DWORD kVersion = 2;
// Bounds a stored form may not exceed, so a damaged length cannot ask for a huge block.
constexpr DWORD kMaxText = 64 * 1024;
// Counts single floats, not points: 1 << 20 is 1,048,576 values, or 524,288 x, y pairs.
constexpr DWORD kMaxPoints = 1 << 20;

// Copies the bit pattern instead of converting the value: 1.0f gives 0x3F800000, where a cast
// would give 1 and lose fractions. memcpy does this without breaking the aliasing rules.
DWORD FloatBits(float value) {
    DWORD bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float BitsFloat(DWORD bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The writing side of Fields. Each method returns true, only so that calls can be chained with &&
// exactly as the Reader's are.
class Writer {
public:
    explicit Writer(std::vector<BYTE>& out) : out_(out) {}
    bool Long(LONG value) {
        out_.PutU32LE(static_cast<DWORD>(value));
        return true;
    }
    bool Ulong(ULONG value) {
        out_.PutU32LE(value);
        return true;
    }
    bool Byte(BYTE value) {
        out_.PutU8(value);
        return true;
    }
    bool Float(float value) {
        out_.PutU32LE(FloatBits(value));
        return true;
    }
    bool Flag(bool value) { return Byte(value ? 1 : 0); }
    // Stored as two 32-bit halves, low half first, which makes eight little-endian bytes. For 1.0
    // the low half is 0 and the high half 0x3FF00000.
    bool Double(double value) {
        ULONGLONG bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        out_.PutU32LE(static_cast<DWORD>(bits));
        out_.PutU32LE(static_cast<DWORD>(bits >> 32));
        return true;
    }
    // A byte count, then the characters without a terminator: "abc" is stored as 3, 0, 0, 0 and
    // the three letters. The parameter is not const because Fields passes the same member to the
    // Reader, which fills it.
    bool Text(std::string& text) {
        out_.PutU32LE(static_cast<DWORD>(text.size()));
        out_.PutBytes(text.data(), text.size());
        return true;
    }
    bool Block(std::vector<BYTE>& bytes) {
        out_.PutU32LE(static_cast<DWORD>(bytes.size()));
        out_.PutBytes(bytes.data(), bytes.size());
        return true;
    }
    // No count is stored, since both directions take it from the size of the same fixed array.
    bool Fixed(BYTE* bytes, size_t count) {
        out_.PutBytes(bytes, count);
        return true;
    }
    bool Floats(std::vector<float>& values) {
        out_.PutU32LE(static_cast<DWORD>(values.size()));
        for (float value : values) {
            Float(value);
        }
        return true;
    }

private:
    ByteWriter out_;
};

class Reader {
public:
    Reader(const BYTE* bytes, size_t size) : in_(bytes, size) {}
    // Gives the loader direct access for the header before the fields and for the end check after
    // them.
    ByteCursor& Cursor() { return in_; }
    bool Long(LONG& value) { return in_.ReadS32LE(value); }
    bool Ulong(ULONG& value) { return in_.ReadU32LE(value); }
    bool Byte(BYTE& value) { return in_.ReadU8(value); }
    bool Float(float& value) {
        DWORD bits = 0;
        if (!in_.ReadU32LE(bits)) {
            return false;
        }
        value = BitsFloat(bits);
        return true;
    }
    bool Double(double& value) {
        DWORD low = 0;
        DWORD high = 0;
        if (!in_.ReadU32LE(low) || !in_.ReadU32LE(high)) {
            return false;
        }
        const ULONGLONG bits = (static_cast<ULONGLONG>(high) << 32) | low;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    // Only 0 and 1 are accepted; another byte value fails the load instead of being taken as true.
    bool Flag(bool& value) {
        BYTE byte = 0;
        if (!in_.ReadU8(byte) || byte > 1) {
            return false;
        }
        value = byte == 1;
        return true;
    }
    // The size is checked against the limit and the bytes left before the string is built, because
    // assign copies straight from the cursor's position. That copy does not advance the cursor, so
    // the Skip is needed to reach the next field.
    bool Text(std::string& text) {
        DWORD size = 0;
        if (!in_.ReadU32LE(size) || size > kMaxText || size > in_.Remaining()) {
            return false;
        }
        text.assign(reinterpret_cast<const char*>(in_.Current()), size);
        return in_.Skip(size);
    }
    // Byte blocks share the limit of the texts, checked before the vector is filled.
    bool Block(std::vector<BYTE>& bytes) {
        DWORD size = 0;
        return in_.ReadU32LE(size) && size <= kMaxText && in_.ReadVector(size, bytes);
    }
    bool Fixed(BYTE* bytes, size_t count) { return in_.ReadBytes(bytes, count); }
    // Dividing the bytes left by 4 avoids the overflow that multiplying the count could bring:
    // with 10 bytes left, at most 2 floats pass. The check comes before assign, so the allocation
    // cannot exceed what the input can fill.
    bool Floats(std::vector<float>& values) {
        DWORD count = 0;
        if (!in_.ReadU32LE(count) || count > kMaxPoints || count > in_.Remaining() / 4) {
            return false;
        }
        values.assign(count, 0.0f);
        for (float& value : values) {
            if (!Float(value)) {
                return false;
            }
        }
        return true;
    }

private:
    ByteCursor in_;
};

// Visits the stored members in layout order. The && chains stop at the first failed read, so a
// state may be left half filled and the result must be checked before it is used. The kind is
// handled by the header; editAllowed and layerSelected are left out on purpose of the layout.
template <class Io>
bool Fields(Io& io, MarkupState& s) {
    auto rgb = [&](Rgb& colour) {
        return io.Float(colour.red) && io.Float(colour.green) && io.Float(colour.blue);
    };
    auto stipple = [&](Stipple& st) {
        return io.Long(st.style) && io.Long(st.factor) && io.Ulong(st.pattern);
    };
    bool ok = rgb(s.textColor) && rgb(s.edgeColor) && rgb(s.fillColor) && rgb(s.selectColor) &&
              rgb(s.lineColor) && io.Float(s.lineWidth) && io.Float(s.edgeWidth) &&
              stipple(s.lineStipple) && stipple(s.edgeStipple) && io.Long(s.fillMode) &&
              io.Long(s.fillStyle) && io.Float(s.fillTransparency) &&
              io.Fixed(s.fillStipple.data(), s.fillStipple.size()) && io.Long(s.textFrameShape) &&
              io.Long(s.drawOption) && io.Long(s.viewValue) && io.Long(s.visible);
    ok = ok && io.Long(s.startStyle) && io.Long(s.startSize) && io.Long(s.endStyle) &&
         io.Long(s.endSize) && io.Long(s.startLength) && io.Long(s.startWidth) &&
         io.Long(s.endLength) && io.Long(s.endWidth) && io.Long(s.selectState) &&
         io.Long(s.persistOption);
    ok = ok && io.Text(s.fontFace) && io.Long(s.fontHeight) && io.Long(s.fontWeight) &&
         io.Byte(s.fontItalic) && io.Byte(s.fontUnderline) && io.Byte(s.fontStrikeout) &&
         io.Long(s.frameStyle);
    ok = ok && io.Flag(s.anchored) && io.Float(s.anchorX) && io.Float(s.anchorY) &&
         io.Float(s.worldX) && io.Float(s.worldY) && io.Float(s.worldZ) &&
         io.Float(s.viewVectorLength) && io.Block(s.nodePath) && io.Float(s.boxX) &&
         io.Float(s.boxY) && io.Float(s.boxZ) && io.Long(s.markupId) && io.Ulong(s.partAnchors) &&
         io.Long(s.anchorMode) && io.Long(s.textOption);
    // After a failure the loop still runs, but ok keeps further reads from happening. The array's
    // length is part of the layout, as no count is stored.
    for (LONG& value : s.calloutValues) {
        ok = ok && io.Long(value);
    }
    ok = ok && io.Text(s.alphaId);
    for (LONG& value : s.symbolValues) {
        ok = ok && io.Long(value);
    }
    for (float& extent : s.symbolExtents) {
        ok = ok && io.Float(extent);
    }
    ok = ok && io.Long(s.symbolExtentUnit) && io.Text(s.symbolLibrary) && io.Long(s.frameOption) &&
         io.Float(s.lineUnitWidth) && io.Long(s.lineWidthUnit) && io.Float(s.edgeUnitWidth) &&
         io.Long(s.edgeWidthUnit) && io.Long(s.frameSizeMode) && io.Float(s.frameSize1) &&
         io.Float(s.frameSize2) && io.Long(s.frameSizeUnit);
    ok = ok && io.Floats(s.points) && io.Text(s.text) && io.Floats(s.startPoints) &&
         io.Floats(s.endPoints) && io.Long(s.shapeFlag);
    for (double& value : s.shapeValues) {
        ok = ok && io.Double(value);
    }
    return ok && io.Text(s.imagePath);
}

}  // namespace

// The names stand in the order of the enum and are indexed by its value, so both must change
// together and the kind must be one of the ten.
const char* MarkupKindName(MarkupKind kind) {
    static const char* const kNames[kMarkupKindCount] = {
        "Text",      "FloatingText", "Line",    "Polyline",   "Freehand",
        "Rectangle", "Polygon",      "Ellipse", "InsetImage", "Callout"};
    return kNames[static_cast<int>(kind)];
}

// Both writers append to the same vector: 12 bytes of header (tag, version and kind, 4 each), then
// the fields.
std::vector<BYTE> SaveMarkupState(const MarkupState& state) {
    std::vector<BYTE> bytes;
    ByteWriter head(bytes);
    head.PutBytes(kTag, sizeof kTag);
    head.PutU32LE(kVersion);
    head.PutU32LE(static_cast<DWORD>(state.kind));
    // Fields takes a state it may modify, so a const state has to be copied first.
    MarkupState copy = state;
    Writer writer(bytes);
    Fields(writer, copy);
    return bytes;
}

bool LoadMarkupState(const BYTE* bytes, size_t size, MarkupKind kind, MarkupState& state) {
    Reader reader(bytes, size);
    DWORD version = 0;
    DWORD storedKind = 0;
    if (!reader.Cursor().ReadMagic(kTag, sizeof kTag) || !reader.Cursor().ReadU32LE(version) ||
        version != kVersion || !reader.Cursor().ReadU32LE(storedKind) ||
        storedKind != static_cast<DWORD>(kind)) {
        return false;
    }
    // Reading into a separate object leaves the caller's state as it was on any failure.
    MarkupState loaded;
    loaded.kind = kind;
    // Carried over by hand because the bytes do not hold it; layerSelected is not carried and
    // starts again at 0.
    loaded.editAllowed = state.editAllowed;
    // Leftover bytes are refused too, so a valid form with even one extra byte at its end does not
    // load.
    if (!Fields(reader, loaded) || !reader.Cursor().AtEnd()) {
        return false;
    }
    state = std::move(loaded);
    return true;
}

}  // namespace host

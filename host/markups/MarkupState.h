// What a stand-in host markup holds: the values the module handed it through its interfaces and
// the geometry the host or a tool gave it, as plain data so that tests and the host program's
// listing read them directly, and so that IPersistMemory saves and loads them whole.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace host {

// The host's markup classes, in the order of the shape table.
enum class MarkupKind {
    Text,
    FloatingText,
    Line,
    Polyline,
    Freehand,
    Rectangle,
    Polygon,
    Ellipse,
    InsetImage,
    Callout,
};
inline constexpr int kMarkupKindCount = 10;

// "Line", "FloatingText", ...: the class name without "Markup"; also the script's KIND word
// in lower case.
const char* MarkupKindName(MarkupKind kind);

struct Rgb {
    float red = 0, green = 0, blue = 0;
    bool operator==(const Rgb& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

struct Stipple {
    LONG style = 0;
    LONG factor = 0;
    ULONG pattern = 0;
};

struct MarkupState {
    MarkupKind kind = MarkupKind::Line;
    // IAnnotationAttributes
    Rgb textColor, edgeColor, fillColor, selectColor, lineColor;
    float lineWidth = 0, edgeWidth = 0;
    Stipple lineStipple, edgeStipple;
    LONG fillMode = 0, fillStyle = 0;
    float fillTransparency = 0;
    std::array<BYTE, 128> fillStipple{};
    LONG textFrameShape = 0, drawOption = 0, viewValue = 0;
    LONG visible = 1;
    // ILineEnds
    LONG startStyle = 0, startSize = 0, endStyle = 0, endSize = 0;
    LONG startLength = 0, startWidth = 0, endLength = 0, endWidth = 0;
    // IAnnotationSelect, IAnnotationPersistOption
    LONG selectState = 0;
    LONG persistOption = 0;
    // IAnnotationState: whether the markup may be edited (a locked layer's markups may not); not
    // part of the stored form, and kept when a stored form is loaded.
    LONG editAllowed = 1;
    // ITextFont: the font the markup copied (face empty: none given); ITextFrameStyle
    std::string fontFace;
    LONG fontHeight = 0, fontWeight = 0;
    BYTE fontItalic = 0, fontUnderline = 0, fontStrikeout = 0;
    LONG frameStyle = 0;
    // IAnchoredAnnotation
    bool anchored = false;
    float anchorX = 0, anchorY = 0;  // normalized view point
    float worldX = 0, worldY = 0, worldZ = 0;
    float viewVectorLength = 0;
    std::vector<BYTE> nodePath;
    float boxX = 0, boxY = 0, boxZ = 0;
    // IPartAnchors, IAnnotationPinnote
    LONG markupId = 0;
    ULONG partAnchors = 0;
    LONG anchorMode = 0;
    LONG textOption = 0;
    // ICalloutAttributes
    std::array<LONG, 5> calloutValues{};
    std::string alphaId;
    std::array<LONG, 3> symbolValues{};
    std::array<float, 3> symbolExtents{};
    LONG symbolExtentUnit = 0;
    std::string symbolLibrary;
    // ICalloutFrame
    LONG frameOption = 0;
    float lineUnitWidth = 0, edgeUnitWidth = 0;
    LONG lineWidthUnit = 0, edgeWidthUnit = 0;
    LONG frameSizeMode = 0;
    float frameSize1 = 0, frameSize2 = 0;
    LONG frameSizeUnit = 0;
    // Geometry and text: normalized view points (x, y pairs) and the text of a text markup.
    std::vector<float> points;
    std::string text;
    // ILineEndPoints: the decorations' points at the start and the end of a stroke, normalized
    // view points (x, y pairs) in the order handed over.
    std::vector<float> startPoints, endPoints;
    // The closed shapes: the rectangle's square or the ellipse's circle flag, the ellipse's
    // three values (the host's own, then the radii in normalized units) and the inset image's
    // file, 8-bit.
    LONG shapeFlag = 0;
    std::array<double, 3> shapeValues{};
    std::string imagePath;
    // Not part of the stored form: whether its layer item is selected (IAnnotationSelect slot 5).
    LONG layerSelected = 0;
};

// The stand-in's own stored form of a markup (what IPersistMemory saves): a tag, a version,
// the kind and every field above in order, little-endian.
std::vector<BYTE> SaveMarkupState(const MarkupState& state);
// Reads a stored form back; false (and `state` untouched) for bytes that are not a whole
// stored form of `kind`. Every length is checked against the bytes given.
bool LoadMarkupState(const BYTE* bytes, size_t size, MarkupKind kind, MarkupState& state);

}  // namespace host

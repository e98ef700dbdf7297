// The script's markup commands: their parsing and the text `list` writes for each markup.
#include "apps/annovex-host/ScriptMarkups.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "host/CallText.h"
#include "platform/base/NumberText.h"
#include "tools/EllipseGeometry.h"

namespace hostapp {

namespace {

// Turns the words of the add-markup, list and remove-all commands into ScriptCommand fields, and
// writes a held markup out as one line of text. The parsers report a bad command by throwing a
// std::string, which ParseCommand in SessionScript.cpp catches and passes on as a LineError. This
// table serves both directions: a word's index is cast to host::MarkupKind when parsing, and a
// kind is cast to an index when writing. Its order must therefore match the enum's.
const char* const kKindWords[host::kMarkupKindCount] = {
    "text",      "floating-text", "line",    "polyline",    "freehand",
    "rectangle", "polygon",       "ellipse", "inset-image", "callout"};

std::string Number(float value) {
    return host::FloatText(static_cast<double>(value));
}

// A pixel coordinate of the view's drawing area: 0 to 32767, decimal.
bool ParsePixel(const std::string& word, LONG& value) {
    std::uint64_t parsed = 0;
    if (!ParseDecimalNumber(std::string_view(word), 32767, parsed))
        return false;
    value = static_cast<LONG>(parsed);
    return true;
}

using Points = std::vector<std::pair<float, float>>;

// A rectangle or an inset image is its four corners, as the drawing tools hand them over: from
// the top left down, across and up again. The script names two opposite corners.
void SpanCorners(Points& points) {
    // Needs two points in the list. The bindings are copies, so the assignment at the end can
    // overwrite the vector they came from. For (30, 40) and (10, 20) the result is (10, 20), (10,
    // 40), (30, 40), (30, 20), whichever corner came first.
    const auto [x1, y1] = points[0];
    const auto [x2, y2] = points[1];
    const float left = std::min(x1, x2), right = std::max(x1, x2);
    const float top = std::min(y1, y2), bottom = std::max(y1, y2);
    points = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
}

// An ellipse is its centre, then its outline, as the ellipse tool hands it over for the box
// dragged from the first corner to the second: the tool's feedback corners go from the start
// across, to the opposite corner, and down from the start.
void SpanEllipse(Points& points) {
    const auto [x1, y1] = points[0];
    const auto [x2, y2] = points[1];
    // Unlike SpanCorners, the corners are not sorted, so the direction of the drag is kept: (30,
    // 40) to (10, 20) gives (30, 40), (10, 40), (10, 20), (30, 20).
    const FloatPoint corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    const EllipseShape ellipse = EllipseOfCorners(corners);
    // Replaces the two given corners with the centre alone; the outline is then appended behind
    // it.
    points = {{static_cast<float>(ellipse.centre.x), static_cast<float>(ellipse.centre.y)}};
    for (const FloatPoint& point : EllipseOutline(ellipse))
        points.push_back({point.x, point.y});
}

std::string Colour(const host::Rgb& rgb) {
    return "(" + Number(rgb.red) + ", " + Number(rgb.green) + ", " + Number(rgb.blue) + ")";
}

}  // namespace

// The match is exact, so "Line" with a capital names no kind.
std::optional<host::MarkupKind> MarkupKindOfWord(const std::string& word) {
    for (int index = 0; index < host::kMarkupKindCount; ++index) {
        if (word == kKindWords[index])
            return static_cast<host::MarkupKind>(index);
    }
    return std::nullopt;
}

// Indexes the table without a range check, so the kind must be one of the kMarkupKindCount values.
const char* MarkupKindWord(host::MarkupKind kind) {
    return kKindWords[static_cast<int>(kind)];
}

void ParseAddMarkup(const std::vector<std::string>& words, ScriptCommand& command) {
    const std::string form = "expected 'add-markup VIEW KIND X Y [X Y]...'";
    // Verb, view and kind take three words and the rest must pair up: 5 words are one point, 7 are
    // two, and 6 leave a lone coordinate and are refused.
    if (words.size() < 5 || (words.size() - 3) % 2 != 0)
        throw form;
    if (!IsViewWord(words[1]))
        throw NotAViewName(words[1]);
    command.name = words[1];
    const std::optional<host::MarkupKind> kind = MarkupKindOfWord(words[2]);
    if (!kind)
        throw "'" + words[2] +
            "' is not a markup kind (text, floating-text, line, polyline, freehand, rectangle, "
            "polygon, ellipse, inset-image, callout)";
    command.markupKind = static_cast<int>(*kind);
    // Counts the points from the words: 35 words make 16 points and pass, 37 make 17 and are
    // refused. The outline SpanEllipse adds later is not held to this limit.
    if ((words.size() - 3) / 2 > kMaxMarkupPoints)
        throw "a markup takes at most " + std::to_string(kMaxMarkupPoints) + " points";
    for (size_t i = 3; i + 1 < words.size(); i += 2) {
        LONG x = 0, y = 0;
        if (!ParsePixel(words[i], x) || !ParsePixel(words[i + 1], y))
            throw "'" + words[i] + " " + words[i + 1] +
                "' is not a point of the view (two numbers from 0 to 32767)";
        command.points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    // Two points are taken as opposite corners for the three box-shaped kinds below; with one
    // point, or three and more, the list stays as the script gave it.
    if (command.points.size() != 2)
        return;
    if (*kind == host::MarkupKind::Rectangle || *kind == host::MarkupKind::InsetImage)
        SpanCorners(command.points);
    else if (*kind == host::MarkupKind::Ellipse)
        SpanEllipse(command.points);
}

void ParseList(const std::vector<std::string>& words, ScriptCommand& command) {
    // The explicit std::string matters: a bare literal would be thrown as a const char*, which the
    // catch in ParseCommand does not match.
    if (words.size() != 2)
        throw std::string("expected 'list VIEW'");
    if (!IsViewWord(words[1]))
        throw NotAViewName(words[1]);
    command.name = words[1];
}

void ParseRemoveAll(const std::vector<std::string>& words, ScriptCommand& command) {
    if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && words[2] != "noprompt"))
        throw std::string("expected 'remove-all VIEW [noprompt]'");
    if (!IsViewWord(words[1]))
        throw NotAViewName(words[1]);
    command.name = words[1];
    // A third word can be nothing but "noprompt" by now, so the count alone decides.
    command.prompt = words.size() == 2;
}

std::string DescribeMarkup(const std::string& name, const host::MarkupState& s, ULONG layerId) {
    std::string text = name + " " + MarkupKindWord(s.kind) + " layer " + std::to_string(layerId);
    if (s.anchored) {
        text += " anchored at (" + Number(s.worldX) + ", " + Number(s.worldY) + ", " +
                Number(s.worldZ) + ") path of " + std::to_string(s.nodePath.size()) + " bytes";
    } else {
        text += " floating";
    }
    text += " points";
    // The points are a flat list of x and y in turn: 0.1, 0.2, 0.3, 0.4 prints as two pairs.
    // Comparing i + 1 with the size also avoids subtracting from an unsigned zero when the list is
    // empty.
    for (size_t i = 0; i + 1 < s.points.size(); i += 2)
        text += " (" + Number(s.points[i]) + ", " + Number(s.points[i + 1]) + ")";
    if (s.points.empty())
        text += " none";
    text += "; line " + Colour(s.lineColor) + " width " + Number(s.lineWidth) + " style " +
            std::to_string(s.lineStipple.style) + "; edge " + Colour(s.edgeColor) + " width " +
            Number(s.edgeWidth) + "; fill " + Colour(s.fillColor) + " mode " +
            std::to_string(s.fillMode) + " style " + std::to_string(s.fillStyle) + "; text " +
            Colour(s.textColor);
    if (!s.fontFace.empty())
        text += " font \"" + s.fontFace + "\" " + std::to_string(s.fontHeight);
    text += "; ends " + std::to_string(s.startStyle) + "/" + std::to_string(s.endStyle) +
            "; frame " + std::to_string(s.textFrameShape) + "; selected " +
            std::to_string(s.selectState);
    return text;
}

}  // namespace hostapp

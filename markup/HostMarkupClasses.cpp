// The table of the host's markup classes, in the order the layer items' types are looked up.
#include "markup/HostMarkupClasses.h"

#include "hostapi/host/MarkupClassIds.h"

namespace markup_classes {
namespace {

struct ClassShape {
    // Points at the host's id constant instead of copying it, so a lookup must dereference it to
    // compare values.
    const GUID* classId;
    annotationType type;
};

// TextMarkup and FloatingTextMarkup both give ANNOVEX_TEXT, so a type does not always lead back to
// a single class.
const ClassShape kClasses[] = {
    {&hostapi::CLSID_TextMarkup, ANNOVEX_TEXT},
    {&hostapi::CLSID_EllipseMarkup, ANNOVEX_ELLIPSE},
    {&hostapi::CLSID_LineMarkup, ANNOVEX_LINE},
    {&hostapi::CLSID_FloatingTextMarkup, ANNOVEX_TEXT},
    {&hostapi::CLSID_RectangleMarkup, ANNOVEX_RECTANGLE},
    {&hostapi::CLSID_FreehandMarkup, ANNOVEX_FREEHAND_LINE},
    {&hostapi::CLSID_PolylineMarkup, ANNOVEX_POLYLINE},
    {&hostapi::CLSID_PolygonMarkup, ANNOVEX_POLYGON},
    {&hostapi::CLSID_InsetImageMarkup, ANNOVEX_INSET_IMAGE},
    {&hostapi::CLSID_CalloutMarkup, PINNOTE_CALLOUT},
};

}  // namespace

bool IsHostMarkupClass(const GUID& classId) {
    // Only gives the lookup somewhere to write; the type found is dropped and the answer is the
    // return value alone.
    annotationType type = ANNOVEX_SELECT;
    return ShapeTypeOfClass(classId, type);
}

bool ShapeTypeOfClass(const GUID& classId, annotationType& type) {
    for (const ClassShape& entry : kClasses) {
        // Compares whole ids, not addresses, so an id read from stored bytes can match too.
        if (*entry.classId == classId) {
            type = entry.type;
            return true;
        }
    }
    return false;
}

}  // namespace markup_classes

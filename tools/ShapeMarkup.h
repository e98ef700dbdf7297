// Making a drawn shape's host markup: the class of the shape table's row, created through
// ZELCoCreateInstance and asked for the row's interface, which the caller names as `Shape`; and
// handing it the gesture's normalized points.
#pragma once

#include "hostapi/ZELComCreate.h"
#include "hostapi/host/MarkupObjects.h"
#include "module/util/GrowableArrayElements.h"
#include "platform/atl/ComPtr.h"
#include "tools/ShapeTable.h"

template <class Shape>
HRESULT CreateShapeMarkup(UINT type, CComPtr<Shape>& shape) {
    shape.Release();
    const ShapeEntry& row = ShapeOf(type);
    if (row.classId == nullptr || *row.interfaceId != UuidOf<Shape>()) {
        return E_INVALIDARG;
    }
    return ZELCoCreateInstance(*row.classId, nullptr, CLSCTX_INPROC_SERVER, *row.interfaceId,
                               reinterpret_cast<void**>(&shape.p));
}

// Every point, in order, to the shape's method that adds one (a corner, vertex or outline point).
template <class Shape>
void AddShapePoints(Shape& shape, HRESULT (Shape::*add)(FLOAT, FLOAT),
                    const CGrowableArray<FloatPoint>& points) {
    for (int index = 0; index < points.GetCount(); ++index) {
        (shape.*add)(points[index].x, points[index].y);
    }
}

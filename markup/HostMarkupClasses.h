// The host's ten markup classes, the only classes the module makes markups of, with the shape
// type each stands for. Stored bytes name a markup's class; a class id not in this table is
// never created, whoever wrote the bytes. The layer items' types come from the same table.
#pragma once

#include "hostapi/module/AnnovexTypes.h"
#include "platform/base/Guid.h"

namespace markup_classes {

// Whether the class is one of the host's markup classes.
bool IsHostMarkupClass(const GUID& classId);

// The shape type of a host markup class; false, leaving `type` unchanged, for any other class.
bool ShapeTypeOfClass(const GUID& classId, annotationType& type);

}  // namespace markup_classes

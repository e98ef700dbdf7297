// Whether the undo history may change a markup: the markup's IAnnotationState, which the layers'
// edit permission sets, forbids it or not.
#pragma once

#include "hostapi/host/AnnotationService.h"

// allowed := 1, or the markup's IAnnotationState slot 3 when it answers that interface. The
// markup must answer IAnnotationAttributes: a failed query is returned (none gives
// CO_E_NOT_SUPPORTED), as is a failing slot 3.
HRESULT MarkupEditAllowed(IAnnotationObject3D* markup, LONG& allowed);

// The attributes every new markup receives from the current mode context before it is
// attached (the manager's ApplyCurrentAttributes): its anchor in anchored mode, colours, widths
// and stipples, line ends, fill, font, text frame, and for callouts the manager's callout and
// symbol values and the context's frame values.
#pragma once

#include "hostapi/host/AnnotationService.h"
#include "markup/MarkupModeContext.h"
#include "tools/ManagerPreferenceFields.h"

// The point and node of the last pick, which an anchored markup is anchored to.
struct PickedAnchor {
    float point[3] = {0, 0, 0};  // world coordinates
    ULONG nodeInstance = 0;      // node key
};

// A missing IAnnotationAttributes or ILineEnds, a failing anchor step or a missing
// ITextFrameStyle where an anchored part-anchored markup needs it ends the application with
// that result; the steps before it stay applied. Optional interfaces are skipped.
HRESULT ApplyMarkupAttributes(MarkupModeContext& context, const ViewBindings& view,
                              ManagerPreferenceFields& fields, const PickedAnchor& picked,
                              IAnnotationObject3D* markup);

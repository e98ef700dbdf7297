// The markup manager's own values that attribute application and the preference exchange read
// and write beside the current mode context: the callout and symbol-library preferences and the
// view's length-unit setting, as references into the manager, and the view services they use.
#pragma once

#include "hostapi/Monikers.h"
#include "hostapi/ZELString.h"
#include "hostapi/host/ModelTree.h"
#include "hostapi/host/ObjectBroker.h"
#include "hostapi/host/View3D.h"
#include "hostapi/host/ViewSettings.h"
#include "markup/MarkupModeContext.h"
#include "platform/atl/ComPtr.h"

struct ManagerPreferenceFields {
    LONG& calloutSetting1;
    LONG& calloutSetting2;
    LONG& calloutSetting3;
    LONG& calloutSetting4;
    LONG& calloutSetting5;
    CZELString& nextAlphaCalloutId;
    LONG& symbolSetting1;
    LONG& symbolSetting2;
    LONG& symbolSetting3;
    FLOAT& symbolExtent1;
    FLOAT& symbolExtent2;
    FLOAT& symbolExtent3;
    LONG& symbolExtentUnit;
    BOOL& symbolExtentsConverted;
    CComPtr<IZELDataMoniker>& symbolLibraryLocation;
    CZELString& symbolLibraryFolder;
    // Nonzero when the view works in length units, as last read from its IViewSettings.
    LONG& widthUnitFlag;
};

// The view's services as the manager holds them; any may be missing.
struct ViewBindings {
    IQDObjectBroker* objectBroker = nullptr;
    IView3DObjects* view = nullptr;
    IManage3DObjects* modelTree = nullptr;
    IViewSettings* viewSettings = nullptr;
};

// Lengths in the view's units. A missing converter or a failed conversion keeps the value.
FLOAT ConvertedLength(IViewSettings* settings, FLOAT value, LONG fromUnit, LONG toUnit, LONG axis);
// The view's current unit code (the fourth word of its current-unit record); 1 without a
// converter, as the record is prepared.
LONG CurrentViewUnit(IViewSettings* settings);
// The view's length-unit setting into the manager's field: 0 without a converter.
void ReadWidthUnitFlag(IViewSettings* settings, LONG& widthUnitFlag);
// The context's two frame sizes from its frame-size unit into pixels, each along its own axis.
void FrameSizesToPixels(IViewSettings* settings, MarkupModeContext& context);
// The first time the frame sizes go out, they are taken into pixels (when they had a unit), and
// the context keeps them so from then on.
void KeepFrameSizesInPixels(IViewSettings* settings, MarkupModeContext& context);

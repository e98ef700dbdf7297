// The view's unit conversions as attribute application and the preference exchange use them.
#include "tools/ManagerPreferenceFields.h"

FLOAT ConvertedLength(IViewSettings* settings, FLOAT value, LONG fromUnit, LONG toUnit, LONG axis) {
    // The preset and the separate return of `value` below mean that a failed call cannot pass on
    // anything it wrote to `result`.
    FLOAT result = value;
    if (settings == nullptr ||
        FAILED(settings->ConvertLength(value, fromUnit, &result, toUnit, axis))) {
        return value;
    }
    return result;
}

LONG CurrentViewUnit(IViewSettings* settings) {
    ViewUnitRecord record{0, 0, 0, 1};
    LONG unused1 = 0;
    LONG unused2 = 0;
    if (settings != nullptr) {
        settings->GetCurrentUnit(&record, &unused1, &unused2);
    }
    return record.unit;
}

void ReadWidthUnitFlag(IViewSettings* settings, LONG& widthUnitFlag) {
    widthUnitFlag = 0;
    if (settings != nullptr) {
        settings->GetUnitsEnabled(&widthUnitFlag);
    }
}

void FrameSizesToPixels(IViewSettings* settings, MarkupModeContext& context) {
    // The two sizes use different axis arguments, 1 for the first and 0 for the second;
    // ApplyCalloutFrame converts back with the same pairing.
    context.frameSize1 = ConvertedLength(settings, context.frameSize1, context.frameSizeUnit, 0, 1);
    context.frameSize2 = ConvertedLength(settings, context.frameSize2, context.frameSizeUnit, 0, 0);
}

void KeepFrameSizesInPixels(IViewSettings* settings, MarkupModeContext& context) {
    if (context.frameSizeUnitSet) {
        return;
    }
    // The flag is set even for unit 0. ApplyCalloutFrame may later store a nonzero unit while the
    // sizes stay in pixels, and without the flag the next call would convert those pixels again.
    context.frameSizeUnitSet = TRUE;
    if (context.frameSizeUnit != 0) {
        FrameSizesToPixels(settings, context);
    }
}

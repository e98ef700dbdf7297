// The view-settings sink: when the view's length unit changes, the line and outline widths of
// the current context are carried over between the drawing unit and the unit widths, and the
// mode's preferences are saved.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"

namespace {

// A width converted from one unit code to another; a failed conversion keeps the former value.
bool ConvertInto(IViewSettings* settings, FLOAT value, LONG fromUnit, LONG toUnit, FLOAT* into) {
    FLOAT converted = value;
    if (FAILED(settings->ConvertWidth(&converted, fromUnit, toUnit))) {
        return false;
    }
    *into = converted;
    return true;
}

}  // namespace

HRESULT AnnovexManager::OnViewSettingsChanged(ViewSettingsRecord*, LONG, LONG) {
    ANNOVEX_MODULE_STATE();
    if (!viewSettings_) {
        return S_OK;
    }
    MarkupModeContext& context = CurrentContext();
    constexpr LONG kDrawingUnit = 0;
    if (context.unitWidthsStale) {
        // Widths set since the last change: the unit widths follow them. The flag clears only
        // when both arrived.
        const bool line = ConvertInto(viewSettings_, context.lineWidth, kDrawingUnit,
                                      context.lineWidthUnit, &context.lineUnitWidth);
        const bool edge = ConvertInto(viewSettings_, context.edgeWidth, kDrawingUnit,
                                      context.edgeWidthUnit, &context.edgeUnitWidth);
        if (line && edge) {
            context.unitWidthsStale = FALSE;
        }
    } else {
        ConvertInto(viewSettings_, context.lineUnitWidth, context.lineWidthUnit, kDrawingUnit,
                    &context.lineWidth);
        ConvertInto(viewSettings_, context.edgeUnitWidth, context.edgeWidthUnit, kDrawingUnit,
                    &context.edgeWidth);
    }
    ExchangePreferences(TRUE);
    return S_OK;
}

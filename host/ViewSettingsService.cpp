// The view's units and their conversions, its settings sinks, and its document.
#include "host/ViewSettingsService.h"

namespace host {

// Keeps a view's unit setting, tells advised sinks when it changes, and converts values between
// units by way of pixels. The interface methods pass through Enter or AnswerValue first, and a
// failure from Enter is returned before any conversion or sink work. ChangeUnits and the static
// conversions are called directly. DocumentView, at the end, only answers with the document handle
// it was built with.
ViewSettingsService::ViewSettingsService(HostContext& context, ULONG viewHandle)
    : HostObject(context, context.handles.NameOf(viewHandle) + ".Settings"),
      sinks_(context.ledger, Name() + " sinks") {}

// Zero can mark an unknown code because no known unit has that factor; Convert relies on it to
// avoid dividing by zero.
float ViewSettingsService::PixelsPerUnit(LONG unit) {
    switch (unit) {
        case hostapi::view_unit::kPixels:
            return 1.0f;
        case hostapi::view_unit::kMillimetres:
            return 96.0f / 25.4f;
        case hostapi::view_unit::kInches:
            return 96.0f;
        case hostapi::view_unit::kPoints:
            return 96.0f / 72.0f;
        default:
            return 0.0f;
    }
}

HRESULT ViewSettingsService::Convert(float value, LONG fromUnit, float& result, LONG toUnit) {
    const float from = PixelsPerUnit(fromUnit);
    const float to = PixelsPerUnit(toUnit);
    if (from == 0.0f || to == 0.0f) {
        return E_INVALIDARG;
    }
    // Goes through pixels: 25.4 millimetres become 96 pixels, then 72 points. On an unknown unit
    // the result is left unwritten.
    result = value * from / to;
    return S_OK;
}

HRESULT ViewSettingsService::ChangeUnits(LONG unitsEnabled, LONG unit) {
    // Stored before the sinks are called, so a sink that asks for the current unit from inside the
    // call reads the new one.
    unitsEnabled_ = unitsEnabled;
    unit_ = unit;
    // Lives on the stack, so the pointer a sink receives is good only during its call.
    ViewSettingsRecord record{unitsEnabled_, unit_};
    return sinks_.CallEach(
        [&](IViewSettingsSink* sink) { return sink->OnViewSettingsChanged(&record, 0, 0); });
}

HRESULT ViewSettingsService::GetUnitsEnabled(LONG* enabled) {
    if (enabled != nullptr) {
        *enabled = 0;
    }
    return AnswerValue(enabled, unitsEnabled_, "GetUnitsEnabled");
}

HRESULT ViewSettingsService::GetCurrentUnit(ViewUnitRecord* record, LONG* reserved1,
                                            LONG* reserved2) {
    if (auto failure = Enter("GetCurrentUnit")) {
        return *failure;
    }
    if (record == nullptr) {
        return E_POINTER;
    }
    record->unit = unit_;
    // Both reserved outputs are optional; only the record is required.
    if (reserved1 != nullptr) {
        *reserved1 = 0;
    }
    if (reserved2 != nullptr) {
        *reserved2 = 0;
    }
    return S_OK;
}

HRESULT ViewSettingsService::ConvertWidth(float* value, LONG fromUnit, LONG toUnit) {
    if (auto failure = Enter("ConvertWidth", value == nullptr ? 0.0f : *value, fromUnit, toUnit)) {
        return *failure;
    }
    // Converts in place: Convert takes its input by value, so writing the result over the same
    // float is harmless, and an unknown unit leaves the caller's value as it was.
    return value == nullptr ? E_POINTER : Convert(*value, fromUnit, *value, toUnit);
}

HRESULT ViewSettingsService::ConvertLength(float value, LONG fromUnit, float* result, LONG toUnit,
                                           LONG axisFlag) {
    // Cleared before Enter, so a refused call or an unknown unit leaves 0 rather than an old
    // value. The axis flag goes to Enter and has no effect on the factor.
    if (result != nullptr) {
        *result = 0.0f;
    }
    if (auto failure = Enter("ConvertLength", value, fromUnit, toUnit, axisFlag)) {
        return *failure;
    }
    return result == nullptr ? E_POINTER : Convert(value, fromUnit, *result, toUnit);
}

HRESULT ViewSettingsService::Advise(IViewSettingsSink* sink) {
    if (auto failure = Enter("Advise", sink)) {
        return *failure;
    }
    return sinks_.Add(sink);
}

HRESULT ViewSettingsService::Unadvise(IViewSettingsSink* sink) {
    if (auto failure = Enter("Unadvise", sink)) {
        return *failure;
    }
    return sink == nullptr ? E_POINTER : sinks_.Remove(sink);
}

DocumentView::DocumentView(HostContext& context, ULONG viewHandle, ULONG documentHandle)
    : HostObject(context, context.handles.NameOf(viewHandle) + ".Document"),
      documentHandle_(documentHandle) {}

HRESULT DocumentView::GetDocumentHandle(ULONG* documentHandle) {
    if (documentHandle != nullptr) {
        *documentHandle = 0;
    }
    return AnswerValue(documentHandle, documentHandle_, "GetDocumentHandle");
}

}  // namespace host

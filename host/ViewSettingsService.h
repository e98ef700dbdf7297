// A stand-in view's unit settings (IViewSettings, reached by GetInterface on the view handle)
// with its advised sinks held as counted references, and the view's document (IQDDocumentView).
// Units: 0 pixels (what the module draws in), 1 millimetres, 2 inches, 3 points, with the view's
// resolution of 96 pixels to the inch.
#pragma once

#include "host/HeldList.h"
#include "host/HostObject.h"
#include "hostapi/host/DocumentView.h"
#include "hostapi/host/ViewSettings.h"

namespace host {

class ViewSettingsService : public HostObject<IViewSettings> {
public:
    ViewSettingsService(HostContext& context, ULONG viewHandle);

    size_t SinkCount() const { return sinks_.Count(); }
    void DropSinks() { sinks_.Drop(); }
    // Host side: the user changes the view's units; every advised sink hears it (the first
    // failing answer is returned).
    HRESULT ChangeUnits(LONG unitsEnabled, LONG unit);
    // The factor from a unit to pixels; 0 for a code the view does not know.
    static float PixelsPerUnit(LONG unit);
    // `value` in one unit as it reads in another; E_INVALIDARG for a unit the view lacks.
    static HRESULT Convert(float value, LONG fromUnit, float& result, LONG toUnit);

    HRESULT GetUnitsEnabled(LONG* enabled) override;
    HOST_UNMODELLED(Reserved4)
    HRESULT GetCurrentUnit(ViewUnitRecord* record, LONG* reserved1, LONG* reserved2) override;
    HOST_UNMODELLED(Reserved6)
    HRESULT ConvertWidth(float* value, LONG fromUnit, LONG toUnit) override;
    HRESULT ConvertLength(float value, LONG fromUnit, float* result, LONG toUnit,
                          LONG axisFlag) override;
    HRESULT Advise(IViewSettingsSink* sink) override;
    HRESULT Unadvise(IViewSettingsSink* sink) override;

private:
    LONG unitsEnabled_ = 0;
    LONG unit_ = hostapi::view_unit::kMillimetres;
    HeldList<IViewSettingsSink> sinks_;
};

class DocumentView : public HostObject<IQDDocumentView> {
public:
    DocumentView(HostContext& context, ULONG viewHandle, ULONG documentHandle);
    ULONG DocumentHandle() const { return documentHandle_; }

    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HRESULT GetDocumentHandle(ULONG* documentHandle) override;

private:
    ULONG documentHandle_;
};

}  // namespace host

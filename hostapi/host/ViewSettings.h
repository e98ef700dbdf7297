// A view's unit settings as the module reaches them: whether the view works in length units,
// its current unit, conversions of widths and lengths between unit codes (0 is the unit the
// module draws in), and the sink that hears a change. Slots count from 0; unnamed slots are
// placeholders.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/ChosenInterfaceIds.h"

// The unit codes of the stand-in host (the host's own choice): 0 pixels, the unit the module
// draws in, then lengths.
namespace hostapi::view_unit {
inline constexpr LONG kPixels = 0;
inline constexpr LONG kMillimetres = 1;
inline constexpr LONG kInches = 2;
inline constexpr LONG kPoints = 3;
}  // namespace hostapi::view_unit

// The current-unit record of slot 5: the caller sets the first three words to 0 and the fourth
// to 1; the view writes its current unit code into the fourth.
struct ViewUnitRecord {
    LONG word1;
    LONG word2;
    LONG word3;
    LONG unit;
};

// What a settings change carries: the units flag and current unit after the change.
struct ViewSettingsRecord {
    LONG unitsEnabled;
    LONG unit;
};

// A module's receiver of view-settings changes, advised with IViewSettings.
struct IViewSettingsSink : IUnknown {
    // Slot 3: the record is the host's; the two further arguments are 0.
    virtual HRESULT OnViewSettingsChanged(ViewSettingsRecord* settings, LONG reserved1,
                                          LONG reserved2) = 0;

protected:
    ~IViewSettingsSink() = default;
};
DECLARE_INTERFACE_ID(IViewSettingsSink, "4E7F5C63-9C72-471D-A9D3-839FD2522676");

struct IViewSettings : IUnknown {
    // Slot 3: nonzero when the view works in length units, 0 in pixels.
    virtual HRESULT GetUnitsEnabled(LONG* enabled) = 0;
    virtual HRESULT Reserved4() = 0;
    // Slot 5: the current unit into record->unit; the two further outputs are set to 0.
    virtual HRESULT GetCurrentUnit(ViewUnitRecord* record, LONG* reserved1, LONG* reserved2) = 0;
    virtual HRESULT Reserved6() = 0;
    // Slot 7: a line width converted in place from one unit code to another.
    virtual HRESULT ConvertWidth(float* value, LONG fromUnit, LONG toUnit) = 0;
    // Slot 8: a length converted; axisFlag is 1 for the first of a group of extents, else 0.
    virtual HRESULT ConvertLength(float value, LONG fromUnit, float* result, LONG toUnit,
                                  LONG axisFlag) = 0;
    // Slots 9 and 10: the view holds an advised sink until it is unadvised.
    virtual HRESULT Advise(IViewSettingsSink* sink) = 0;
    virtual HRESULT Unadvise(IViewSettingsSink* sink) = 0;

protected:
    ~IViewSettings() = default;
};
DECLARE_INTERFACE_ID(IViewSettings, hostapi::chosen::kViewSettings);

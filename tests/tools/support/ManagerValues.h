// The markup manager's own preference values with their defaults, and the references into them
// that attribute application and the preference exchange take.
#pragma once

#include "tools/ManagerPreferenceFields.h"

namespace tools_testing {

struct ManagerValues {
    LONG callouts[5] = {0, 0, 0, 0, 1};
    CZELString alphaId = "A";
    LONG symbols[3] = {3, 0, 5};
    FLOAT extents[3] = {64.0f, 64.0f, 7.0f};
    LONG extentUnit = 0;
    BOOL extentsConverted = FALSE;
    CComPtr<IZELDataMoniker> library;
    CZELString folder;
    LONG widthUnitFlag = 0;
    ManagerPreferenceFields fields{
        callouts[0], callouts[1],      callouts[2], callouts[3], callouts[4],  alphaId,
        symbols[0],  symbols[1],       symbols[2],  extents[0],  extents[1],   extents[2],
        extentUnit,  extentsConverted, library,     folder,      widthUnitFlag};
};

}  // namespace tools_testing

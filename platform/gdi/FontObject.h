// Inside the GDI: the logical font object behind an HFONT. Not for callers outside platform/gdi.
#pragma once

#include <memory>

#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"

namespace gdi {

struct Font : Object {
    Font() : Object(OBJ_FONT) {}
    LOGFONTA logFont{};
};

// The stock font of that index (SYSTEM_FONT, DEFAULT_GUI_FONT, ...), as Windows describes it.
std::shared_ptr<Object> MakeStockFont(int index);

}  // namespace gdi

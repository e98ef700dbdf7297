// Pictures of the stand-in host's views: a pixel surface written as an 8-bit RGB PNG through
// libpng, whole or not at all (the file is written under a temporary name, then renamed).
#pragma once

#include <string>

#include "platform/gdi/PixelSurface.h"

namespace host {

// False with `error` when the picture cannot be encoded or written; nothing is left behind.
bool WritePngPicture(const PixelSurface& surface, const std::string& path, std::string& error);

}  // namespace host

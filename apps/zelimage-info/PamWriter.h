// Writes a loaded buffer as a PAM (portable arbitrary map) file, top row first, so any image
// tool can show what the library made of a file.
#pragma once

#include <string>

#include "image/core/ImageBuffer.h"

// False (with a reason) for a buffer without pixels or a layout PAM cannot hold; the file is
// written whole through a temporary name, or not at all.
bool WritePam(ImageBuffer& buffer, const std::string& path, std::string& reason);

// PngReader: reads a PNG file through libpng into a new ImageBuffer (grey, RGB, BGR or RGBA).
#pragma once

#include "image/core/ImageBuffer.h"
#include "image/text/ImageFile.h"
#include "platform/base/Types.h"

class PngReader {
public:
    ImageBuffer* Load(LPCSTR path);
};

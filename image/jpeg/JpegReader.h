// JpegReader: reads a JFIF file through libjpeg into a new 24-bit BGR ImageBuffer.
#pragma once

#include "image/core/ImageBuffer.h"
#include "platform/base/Types.h"

class JpegReader {
public:
    ImageBuffer* Load(LPCSTR path);
};

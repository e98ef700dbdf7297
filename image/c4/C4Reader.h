// C4Reader: reads one file into a new ImageBuffer (reference count 0), or nothing after
// reporting why; the loader constructs one per load.
#pragma once

#include "image/core/ImageBuffer.h"
#include "platform/base/Types.h"

class C4Reader {
public:
    ImageBuffer* Load(LPCSTR path);
};

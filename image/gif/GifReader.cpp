// Placeholder until the reader lands: every load gives nothing.
#include "image/gif/GifReader.h"

ImageBuffer* GifReader::Load(LPCSTR) {
    return nullptr;
}

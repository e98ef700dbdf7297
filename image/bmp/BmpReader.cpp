// Placeholder until the reader lands: every load gives nothing.
#include "image/bmp/BmpReader.h"

ImageBuffer* BmpReader::Load(LPCSTR) {
    return nullptr;
}

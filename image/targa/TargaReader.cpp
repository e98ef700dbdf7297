// Placeholder until the reader lands: every load gives nothing.
#include "image/targa/TargaReader.h"

ImageBuffer* TargaReader::Load(LPCSTR) {
    return nullptr;
}

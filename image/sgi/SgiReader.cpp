// Placeholder until the reader lands: every load gives nothing.
#include "image/sgi/SgiReader.h"

ImageBuffer* SgiReader::Load(LPCSTR) {
    return nullptr;
}

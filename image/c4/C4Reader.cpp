// Placeholder until the reader lands: every load gives nothing.
#include "image/c4/C4Reader.h"

ImageBuffer* C4Reader::Load(LPCSTR) {
    return nullptr;
}

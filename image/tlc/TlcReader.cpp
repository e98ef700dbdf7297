// Placeholder until the reader lands: every load gives nothing.
#include "image/tlc/TlcReader.h"

ImageBuffer* TlcReader::Load(LPCSTR) {
    return nullptr;
}

// JpegReader (being written): gives nothing for now.
#include "image/jpeg/JpegReader.h"

ImageBuffer* JpegReader::Load(LPCSTR) {
    return nullptr;
}

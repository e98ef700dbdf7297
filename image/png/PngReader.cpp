// PngReader (being written): gives nothing for now.
#include "image/png/PngReader.h"

ImageBuffer* PngReader::Load(LPCSTR) {
    return nullptr;
}

// TiffReader (being written): gives nothing for now.
#include "image/tiff/TiffReader.h"

ImageBuffer* TiffReader::Load(LPCSTR, int) {
    return nullptr;
}

int TiffReader::CountPages(LPCSTR) {
    return 0;
}

// The text zelimage-info writes about a loaded image: type, pages, size, layout, resolution
// and metadata, one "name: value" line each.
#pragma once

#include <ostream>

#include "image/core/ImageBuffer.h"

void WriteImageReport(std::ostream& out, const char* path, ImageBuffer& buffer);

// The private ASCII tag 34967 ("TarnMetaData"): twelve texts, each ended by a 0 byte, that
// describe the drawing the image was rastered from. libtiff is taught the tag so that reading
// a directory keeps its whole value.
#pragma once

#include <cstdint>

#include "image/text/ImageStringList.h"

inline constexpr std::uint32_t kTarnMetaDataTag = 34967;

// Registers the tag with libtiff's tag extender, once per process; later calls do nothing.
void RegisterTiffPrivateTag();

// The twelve metadata keys in the order of the tag's texts.
inline constexpr const char* kTarnMetaDataKeys[12] = {
    "Part Number",
    "Drawing Name",
    "KOLT Number",
    "Part Revision",
    "Part Status",
    "Project Name",
    "CAD Format of Original Data",
    "Raster Method Used to create original TIFF",
    "Host Computer on which the original CAD data resides",
    "Translation Machine ID",
    "Date Time of original CAD data",
    "Part ID",
};

// Appends the twelve keys and the texts of a value of count bytes; texts are taken within the
// count only, a last text without terminator ends at the count, and missing texts are empty.
void SplitTarnMetaData(const char* value, std::uint32_t count, ImageStringList& keys,
                       ImageStringList& values);

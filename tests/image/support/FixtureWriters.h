// Fixture files written by the libraries' own writers (libpng, libjpeg, libtiff), so that tests
// check our readers against what the reference encoders produce.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Types.h"

// A colour as PNG's tRNS and bKGD chunks hold it: grey for grey images, red, green and blue
// for colour ones, in the image's sample depth.
struct PngSampleColour {
    WORD grey = 0;
    WORD red = 0;
    WORD green = 0;
    WORD blue = 0;
};

struct PngFixture {
    int width = 1;
    int height = 1;
    int colourType = 0;  // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    // Samples top row first, packed as libpng takes them (16-bit samples big-endian).
    std::vector<BYTE> samples;
    std::vector<BYTE> palette;          // RGB triples
    std::vector<BYTE> paletteAlpha;     // tRNS for palette images
    bool hasTransparentColour = false;  // tRNS for grey and RGB images
    PngSampleColour transparentColour;
    bool hasBackground = false;  // bKGD
    BYTE backgroundIndex = 0;
    PngSampleColour background;
    bool hasPhysical = false;  // pHYs
    DWORD xPerUnit = 0, yPerUnit = 0;
    int physicalUnit = 0;
    std::vector<std::pair<std::string, std::string>> texts;
};
// Writes the PNG file; throws when libpng refuses the fixture.
void WritePngFixture(const std::string& path, const PngFixture& fixture);

struct JpegFixture {
    int width = 1;
    int height = 1;
    int components = 3;         // 1 grey, 3 RGB, 4 CMYK
    std::vector<BYTE> samples;  // top row first, components per pixel
    int quality = 100;
    int densityUnit = 0;  // 0 aspect only, 1 per inch, 2 per centimetre
    int xDensity = 1;
    int yDensity = 1;
};
void WriteJpegFixture(const std::string& path, const JpegFixture& fixture);

struct TiffPage {
    int width = 1;
    int height = 1;
    int bitsPerSample = 8;
    int samplesPerPixel = 1;
    int photometric = 1;  // PHOTOMETRIC_*
    int compression = 1;  // COMPRESSION_*
    int tileWidth = 0;    // 0: strips
    int tileLength = 0;
    int rowsPerStrip = 0;  // 0: libtiff's default
    DWORD subfileType = 0;
    std::vector<BYTE> samples;  // top row first, as libtiff takes scanlines
    // Tag 34967 with this value (its bytes as given, count included) when not empty.
    std::string privateTagValue;
    bool hasResolution = false;
    float xResolution = 0.0f, yResolution = 0.0f;
    int resolutionUnit = 2;
};
// Writes every page as one directory; throws when libtiff refuses a page.
void WriteTiffFixture(const std::string& path, const std::vector<TiffPage>& pages);

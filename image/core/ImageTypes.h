// The image type codes the detectors return and the loader takes, and the pixel layouts of a
// buffer; both are stored numbers callers compare, so their values are fixed.
#pragma once

#include "platform/base/Types.h"

using ImageType = int;
inline constexpr ImageType kImageUnknown = 0;
inline constexpr ImageType kImageSgi = 1;
inline constexpr ImageType kImageJpeg = 2;
inline constexpr ImageType kImageTiff = 3;
inline constexpr ImageType kImageTarga = 4;
inline constexpr ImageType kImagePng = 5;
inline constexpr ImageType kImageC4 = 6;
inline constexpr ImageType kImageTlc = 7;
inline constexpr ImageType kImagePict = 9;
inline constexpr ImageType kImagePostScript = 11;
inline constexpr ImageType kImageBmp = 12;
inline constexpr ImageType kImageGif = 14;
inline constexpr ImageType kImageVector = 15;

// Codes 1 to 7, 9, 12 and 14: what callers accept as 2D image files.
constexpr bool IsSupportedImageType(ImageType type) {
    return (type >= kImageSgi && type <= kImageTlc) || type == kImagePict || type == kImageBmp ||
           type == kImageGif;
}

using PixelLayout = DWORD;
inline constexpr PixelLayout kLayoutNone = 0;
inline constexpr PixelLayout kLayoutOneSample = 1;  // bilevel, grey or palette index
inline constexpr PixelLayout kLayoutRgb = 2;
inline constexpr PixelLayout kLayoutBgr = 3;
inline constexpr PixelLayout kLayoutRgba = 4;
inline constexpr PixelLayout kLayoutAbgr = 5;
inline constexpr PixelLayout kLayoutNoPixels = 6;
inline constexpr PixelLayout kLayoutTiledBilevel = 7;

// Resolution units of a buffer.
inline constexpr LONG kResolutionNone = 0;
inline constexpr LONG kResolutionPerInch = 1;
inline constexpr LONG kResolutionPerCentimetre = 2;
inline constexpr LONG kResolutionPerMetre = 3;

// A size in pixels.
struct ImageSize {
    LONG width = 0;
    LONG height = 0;
};

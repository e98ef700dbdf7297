// The 64 x 64 picture of a symbol or category made from an image file: the image loaded through
// the image library, turned into 24-bit rows, fitted with the Hermite filter so its longer side
// is 64 pixels, and copied inside the frame of bitmap 244 on a memory context.
#pragma once

#include <memory>
#include <optional>

#include "platform/gdi/GdiHandles.h"
#include "platform/mfc/GdiClasses.h"
#include "symbols/dib/Dib.h"

namespace symbols {

// Sides of the symbol pictures and the smallest shorter side a fitted picture keeps.
inline constexpr LONG kSymbolPictureSide = 64;
inline constexpr LONG kSmallestFittedSide = 16;

struct FittedSize {
    LONG width;
    LONG height;
};

// The longer side becomes 64 and the other side keeps the proportion, truncated and raised to
// 16 when it is 15 or less; nothing for a size without pixels.
std::optional<FittedSize> FitSymbolPicture(LONG width, LONG height);

// The fitted 24-bit picture of an image file, or null after the message box that says why
// (C4 and TLC files, files the image library cannot load, depths that have no conversion).
std::unique_ptr<CDIB> LoadFittedPicture(LPCSTR path);

// The fitted picture without its outermost ring of pixels, at (1, 1) inside a copy of the frame
// bitmap, as the device makes bitmaps; null when the frame cannot be loaded or drawn into.
HBITMAP FrameSymbolPicture(const CDIB& picture, HDC dc);

// Both steps: the symbol picture of an image file, or null (the messages already shown).
HBITMAP MakeSymbolBitmap(LPCSTR path, HDC dc);

// A picture for a file that gives none: the module's bitmap `defaultBitmapId` (the plain frame
// for a symbol, the folder for a category), so lists and index files always have one.
HBITMAP MakeSymbolBitmapOrDefault(LPCSTR path, HDC dc, UINT defaultBitmapId);

// The symbol picture of an image file given to `target` as the device `dc` makes it; FALSE, and
// the target left as it was, when the file gives none (the messages already shown).
BOOL LoadImageAsBitmap(CBitmap* target, LPCSTR path, CDC* dc);

}  // namespace symbols

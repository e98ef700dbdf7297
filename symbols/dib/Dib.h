// CDIB, the device-independent bitmap the symbol pictures are made in: a 40-byte header with its
// colour table and bottom-up rows padded to 4 bytes, each in its own memory block; read and
// written as BMP files and resampled with the filters of ResampleFilters.h.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Palettes.h"
#include "platform/mfc/File.h"
#include "platform/mfc/Object.h"
#include "symbols/dib/ResampleFilters.h"

class CDIB : public CObject {
    DECLARE_DYNAMIC(CDIB)

public:
    CDIB() = default;
    ~CDIB() override;
    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;

    void Serialize(CArchive& archive) override;

    // A white picture with a colour table of 0x78 bytes; FALSE (and nothing held) when a block
    // cannot be had or the size is not positive.
    BOOL Create(int width, int height, int bitsPerPixel);
    // Copies a header (with the colour table its bit count gives) and biSizeImage bytes of rows.
    BOOL CreateFromPacked(const BITMAPINFO* header, const BYTE* bits);
    void Free();

    // Bytes of the colour table: 4 x biClrUsed, or by bit count when that is 0.
    DWORD GetPaletteSize() const;
    // The logical palette of the colour table (none for true colour); FALSE when it cannot be
    // made.
    BOOL CreatePalette();

    // Writes a BMP file; the bytes written, 0 without a header or when the file fails.
    DWORD Write(CFile& file);
    // Reads a BMP file, checking every size it gives against the file; the bytes read, or 0
    // and nothing held.
    DWORD Read(CFile& file);

    // A new picture of that size made with the numbered filter; null when it cannot be made.
    std::unique_ptr<CDIB> CreateResized(int width, int height, int filterNumber) const;
    // Fills a 24-bit destination (already of the wanted size) from this 24-bit picture; FALSE
    // when either is not 24-bit or holds fewer rows than its header says, or the work would
    // pass the pixel limit.
    BOOL Resample(CDIB* destination, symbols::ResampleFilter filter, double support) const;

    const BITMAPINFO* GetHeader() const { return header_; }
    const BYTE* GetBits() const { return bits_; }
    BYTE* GetBits() { return bits_; }
    LONG GetWidth() const { return header_ != nullptr ? header_->bmiHeader.biWidth : 0; }
    LONG GetHeight() const { return header_ != nullptr ? header_->bmiHeader.biHeight : 0; }
    WORD GetBitCount() const { return header_ != nullptr ? header_->bmiHeader.biBitCount : 0; }
    // Bytes of one row: ((width x bits + 31) / 32) x 4.
    DWORD GetRowBytes() const;
    // The logical palette, owned by the object; null when there is none.
    HPALETTE GetPalette() const { return palette_; }

private:
    // A block of bytes the object owns, freed with it.
    struct Block {
        BYTE* bytes = nullptr;
        std::size_t size = 0;
        bool Allocate(std::size_t bytes, BYTE fill);
        void Release();
    };

    // Entries of the colour table the header block holds, or -1 when the table the header
    // claims would pass the block.
    long TableEntriesInBlock() const;

    void DeletePalette();

    HPALETTE palette_ = nullptr;
    BYTE* bits_ = nullptr;
    BITMAPINFO* header_ = nullptr;
    Block bitsBlock_;
    Block headerBlock_;
};

// Colour-table entries a header's bit count gives: 1 -> 2, 4 -> 16, 8 -> 256, others 0.
DWORD DibTableEntries(WORD bitCount);

// The colour table right after a 40-byte header, as far as the block holding it reaches.
inline RGBQUAD* DibColourTable(BITMAPINFO* info) {
    return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(info) + sizeof(BITMAPINFOHEADER));
}
inline const RGBQUAD* DibColourTable(const BITMAPINFO* info) {
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) +
                                            sizeof(BITMAPINFOHEADER));
}

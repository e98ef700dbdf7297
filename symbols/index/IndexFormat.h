// The byte formats of the three index files (Symbols.idx, Category.idx, CatToSymbol.idx): one
// 12-byte header (version, record count, the buffer-size hint) and records that each begin with
// their own length. Writers put version 2, 2 and 1; readers take versions 1 and 2 of the first
// two (version 1 with 8-bit names) and version 1 of the third. Every length, count, name and
// bitmap field a reader meets is checked against what remains of its record; a damaged record
// ends the read and keeps the records before it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/ByteCursor.h"
#include "symbols/index/IndexRecords.h"

namespace symbols {

inline constexpr DWORD kSymbolIndexVersion = 2;
inline constexpr DWORD kCategoryIndexVersion = 2;
inline constexpr DWORD kCatToSymbolIndexVersion = 1;
inline constexpr std::size_t kIndexHeaderBytes = 12;
// The smallest whole record of each file: its fixed fields with empty names, monikers and
// pixels.
inline constexpr DWORD kSymbolRecordMinimum = 60;
inline constexpr DWORD kCategoryRecordMinimum = 52;
inline constexpr DWORD kListRecordMinimum = 24;
// The largest picture side a reader accepts.
inline constexpr LONG kLargestStoredSide = 1024;

// Where a reader takes its bytes from: a file or a block of memory. Remaining bounds every
// length a reader believes.
class IndexSource {
public:
    virtual ~IndexSource() = default;
    virtual bool Read(void* bytes, std::size_t count) = 0;
    virtual std::uint64_t Remaining() const = 0;
};

class MemoryIndexSource final : public IndexSource {
public:
    MemoryIndexSource(const BYTE* bytes, std::size_t size) : cursor_(bytes, size) {}
    bool Read(void* bytes, std::size_t count) override { return cursor_.ReadBytes(bytes, count); }
    std::uint64_t Remaining() const override { return cursor_.Remaining(); }

private:
    ByteCursor cursor_;
};

// What a read found.
struct IndexReadResult {
    // False: the file is too short for its header or has a version this reader cannot read;
    // nothing was handed over.
    bool readable = false;
    // An older version (0, or 1 with 8-bit names) that the library should write again.
    bool olderVersion = false;
    DWORD version = 0;
    DWORD records = 0;
    // Why the read ended before the header's count (a damaged or cut record); empty when whole.
    std::string problem;
};

// Readers: each whole record goes to the sink in file order.
IndexReadResult ReadCategoryIndex(IndexSource& source,
                                  const std::function<void(StoredCategory&&)>& sink);
IndexReadResult ReadSymbolIndex(IndexSource& source,
                                const std::function<void(StoredSymbol&&)>& sink);
IndexReadResult ReadCatToSymbolIndex(IndexSource& source,
                                     const std::function<void(StoredList&&)>& sink);

// Writers' pieces: the header, and one record at a time appended to `out`.
void PutIndexHeader(std::vector<BYTE>& out, DWORD version, DWORD count, DWORD hint);
void PutCategoryRecord(std::vector<BYTE>& out, const StoredCategory& category);
void PutSymbolRecord(std::vector<BYTE>& out, const StoredSymbol& symbol);
void PutListRecord(std::vector<BYTE>& out, const GUID& category, const GUID* symbols,
                   std::size_t count);

// The version-2 name block's byte count for an 8-bit name: 2 x (characters + 1), or 0 when the
// name does not convert.
DWORD NameBlockBytes(const std::string& name);
// Header hints: the buffer a reader of the format would allocate for its largest record.
DWORD CategoryIndexHint(DWORD largestNameBytes);
DWORD SymbolIndexHint(std::uint64_t largestVariablePart);
DWORD CatToSymbolIndexHint(std::size_t largestCount);
// A symbol's variable part for its hint: m1 + (kind 0: m2 + 4) + 2 x characters + 2.
std::uint64_t SymbolVariablePart(const StoredSymbol& symbol);

}  // namespace symbols

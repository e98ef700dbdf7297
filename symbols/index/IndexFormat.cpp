// Reading and writing the index files' records (formats in IndexFormat.h).
#include "symbols/index/IndexFormat.h"

#include <algorithm>
#include <string>

#include "platform/base/ByteWriter.h"
#include "platform/codepage/CodePage.h"

namespace symbols {
namespace {

// Name blocks ------------------------------------------------------------------------------

// The 8-bit name as UTF-16 with its terminator, through the thread's ANSI code page; false when
// it does not convert.
bool WideName(const std::string& name, std::u16string& wide) {
    wide.clear();
    // MultiByteToWideChar fails on a zero length, so the empty name is handled apart and becomes
    // just the terminator.
    if (name.empty()) {
        wide.push_back(u'\0');
        return true;
    }
    const int length = static_cast<int>(name.size());
    // With no output buffer the call only counts units. The length given leaves out the
    // terminator, so it is not in the count and is added by hand at the end.
    const int units = MultiByteToWideChar(CP_THREAD_ACP, 0, name.data(), length, nullptr, 0);
    if (units <= 0)
        return false;
    wide.resize(static_cast<std::size_t>(units));
    if (MultiByteToWideChar(CP_THREAD_ACP, 0, name.data(), length, wide.data(), units) != units)
        return false;
    wide.push_back(u'\0');
    return true;
}

// UTF-16 text to the thread's ANSI code page; empty when it does not convert.
std::string AnsiName(const std::u16string& wide) {
    // A zero length would make WideCharToMultiByte fail as well, and here that would look the same
    // as text that does not convert.
    if (wide.empty())
        return std::string();
    const int units = static_cast<int>(wide.size());
    const int bytes =
        WideCharToMultiByte(CP_THREAD_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string name(static_cast<std::size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_THREAD_ACP, 0, wide.data(), units, name.data(), bytes, nullptr,
                            nullptr) != bytes)
        return std::string();
    return name;
}

// The count is in bytes and includes the terminator: "AB" is 3 units, so 6 is written ahead of the
// text. A name that does not convert is stored as a zero count, which ReadWideName reads back as
// an empty name.
void PutName(ByteWriter& writer, const std::string& name) {
    std::u16string wide;
    if (!WideName(name, wide)) {
        writer.PutU32LE(0);
        return;
    }
    writer.PutU32LE(static_cast<DWORD>(wide.size() * 2));
    writer.PutUtf16LE(wide);
}

// Version 2: a byte count and UTF-16 text, scanned within the count up to its NUL.
bool ReadWideName(ByteCursor& record, std::string& name) {
    DWORD bytes = 0;
    ByteCursor block;
    // Splitting moves the record past the whole block, so anything between the NUL and the end of
    // the count is skipped and the next field starts where it should.
    if (!record.ReadU32LE(bytes) || !record.Split(bytes, block))
        return false;
    std::u16string wide;
    WORD unit = 0;
    // A block with no NUL, or with an odd last byte, simply ends the text and is not treated as
    // damage.
    while (block.ReadU16LE(unit) && unit != 0)
        wide.push_back(static_cast<char16_t>(unit));
    name = AnsiName(wide);
    return true;
}

// Version 1: a length that only sized the old reader's buffer, then 8-bit text with its NUL,
// which must lie inside the record.
bool ReadNarrowName(ByteCursor& record, std::string& name) {
    DWORD ignored = 0;
    if (!record.ReadU32LE(ignored))
        return false;
    const BYTE* text = record.Current();
    const BYTE* end = text + record.Remaining();
    const BYTE* nul = std::find(text, end, BYTE{0});
    if (nul == end)
        return false;
    name.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(nul - text));
    // The extra byte is the NUL: after "AB" the cursor moves 3 bytes to reach the bitmap block.
    return record.Skip(name.size() + 1);
}

// Bitmap blocks ----------------------------------------------------------------------------

DWORD PixelBytes(const StoredBitmap& bitmap) {
    return static_cast<DWORD>(bitmap.pixels.size());
}

// Seven 32-bit fields, 28 bytes, come before the pixels. ReadBitmap takes them by position, so the
// order here and there must change together.
void PutBitmap(ByteWriter& writer, const StoredBitmap& bitmap) {
    writer.PutU32LE(static_cast<DWORD>(bitmap.type));
    writer.PutU32LE(static_cast<DWORD>(bitmap.width));
    writer.PutU32LE(static_cast<DWORD>(bitmap.height));
    writer.PutU32LE(static_cast<DWORD>(bitmap.widthBytes));
    writer.PutU32LE(bitmap.planes);
    writer.PutU32LE(bitmap.bitsPixel);
    writer.PutU32LE(PixelBytes(bitmap));
    writer.PutBytes(bitmap.pixels.data(), bitmap.pixels.size());
}

// A picture the platform can make: type 0, one plane, a known depth, a sensible size, rows at
// least as wide as the depth needs and all of them inside the stored pixels.
bool UsableBitmap(const StoredBitmap& bitmap) {
    if (bitmap.type != 0 || bitmap.planes != 1)
        return false;
    if (bitmap.bitsPixel != 1 && bitmap.bitsPixel != 24 && bitmap.bitsPixel != 32)
        return false;
    // Sides above the signed 32-bit range arrive as negative numbers from the cast in ReadBitmap,
    // and the lower bound turns them away.
    if (bitmap.width < 1 || bitmap.width > kLargestStoredSide || bitmap.height < 1 ||
        bitmap.height > kLargestStoredSide)
        return false;
    // Rows are rounded up to whole 16-bit words: 5 pixels at 24 bits are 120 bits, (120 + 15) / 16
    // is 8 words, so 16 bytes.
    const std::int64_t row = ((std::int64_t{bitmap.width} * bitmap.bitsPixel + 15) / 16) * 2;
    if (bitmap.widthBytes < row)
        return false;
    // widthBytes has only a lower bound by now, so the product is taken in 64 bits; in 32 bits a
    // huge value could wrap and pass.
    return std::int64_t{bitmap.widthBytes} * bitmap.height <=
           static_cast<std::int64_t>(bitmap.pixels.size());
}

// The block is read whole or the record is damaged; a picture that cannot be made is kept as
// an empty one.
bool ReadBitmap(ByteCursor& record, StoredBitmap& bitmap) {
    DWORD fields[7] = {};
    for (DWORD& field : fields) {
        if (!record.ReadU32LE(field))
            return false;
    }
    // Pixels are taken before the fields are judged, so the cursor ends past the block even when
    // the picture turns out to be unusable.
    if (!record.ReadVector(fields[6], bitmap.pixels))
        return false;
    bitmap.type = static_cast<LONG>(fields[0]);
    bitmap.width = static_cast<LONG>(fields[1]);
    bitmap.height = static_cast<LONG>(fields[2]);
    bitmap.widthBytes = static_cast<LONG>(fields[3]);
    bitmap.planes = fields[4];
    bitmap.bitsPixel = fields[5];
    // Resets the pixels along with the fields, so a caller never sees rejected dimensions beside
    // stored data.
    if (!UsableBitmap(bitmap))
        bitmap = StoredBitmap();
    return true;
}

// Moniker blocks ---------------------------------------------------------------------------

bool ReadBlock(ByteCursor& record, std::vector<BYTE>& bytes) {
    DWORD count = 0;
    return record.ReadU32LE(count) && record.ReadVector(count, bytes);
}

// Records ----------------------------------------------------------------------------------

void PatchLength(std::vector<BYTE>& out, std::size_t start) {
    // The length counts its own four bytes, since start is where the placeholder lies. It goes in
    // low byte first: 300 becomes 2C 01 00 00.
    const DWORD length = static_cast<DWORD>(out.size() - start);
    for (int i = 0; i < 4; ++i)
        out[start + static_cast<std::size_t>(i)] = static_cast<BYTE>((length >> (8 * i)) & 0xFFu);
}

// Fields are read strictly in stored order, and the first failure stops the chain. Bytes left over
// after the bitmap are not an error.
bool ParseCategory(ByteCursor& record, bool wideNames, StoredCategory& category) {
    return record.ReadGuid(category.id) &&
           (wideNames ? ReadWideName(record, category.name)
                      : ReadNarrowName(record, category.name)) &&
           ReadBitmap(record, category.bitmap);
}

bool ParseSymbol(ByteCursor& record, bool wideNames, StoredSymbol& symbol) {
    if (!record.ReadGuid(symbol.id) || !ReadBlock(record, symbol.image) ||
        !record.ReadS32LE(symbol.kind))
        return false;
    // Only kind 0 stores a second block. For other kinds the name follows the kind directly, so
    // reading a block there would take the name's count for its own.
    if (symbol.kind == 0 && !ReadBlock(record, symbol.source))
        return false;
    return (wideNames ? ReadWideName(record, symbol.name) : ReadNarrowName(record, symbol.name)) &&
           ReadBitmap(record, symbol.bitmap);
}

bool ParseList(ByteCursor& record, StoredList& list) {
    DWORD count = 0;
    // The count is checked against the bytes left before the vector grows: 40 bytes allow at most
    // 2 ids. Dividing avoids the overflow that multiplying a large count by 16 could cause. It is
    // also why the reads in the loop below go unchecked.
    if (!record.ReadGuid(list.category) || !record.ReadU32LE(count) ||
        count > record.Remaining() / 16)
        return false;
    list.symbols.resize(count);
    for (GUID& id : list.symbols)
        record.ReadGuid(id);
    return true;
}

// Records are numbered from 1 in messages, so index 0 reads "record 1".
std::string RecordProblem(DWORD index, const char* what) {
    return "record " + std::to_string(index + 1) + " " + what;
}

struct IndexHeader {
    DWORD version = 0;
    DWORD count = 0;
};

// The 12-byte header; the hint is a buffer size for readers that trust it, and this one does
// not.
bool ReadHeader(IndexSource& source, IndexHeader& header, IndexReadResult& result) {
    BYTE bytes[kIndexHeaderBytes];
    if (!source.Read(bytes, sizeof bytes)) {
        result.problem = "is too short for its header";
        return false;
    }
    ByteCursor fields(bytes, sizeof bytes);
    // These reads cannot run short, because all 12 bytes are already in the array. The version
    // goes into the result even if the caller then rejects it.
    fields.ReadU32LE(header.version);
    fields.ReadU32LE(header.count);
    result.version = header.version;
    return true;
}

// The records every reader shares the frame of: each cut out by its own length (at least
// `minimum`, at most what the source still holds) and parsed by `parse`, which gets the bytes
// after the length field. The first damaged record ends the read.
template <class Parse>
void ReadRecords(IndexSource& source, DWORD count, DWORD minimum, IndexReadResult& result,
                 Parse parse) {
    // Set before the first record, so a file whose records are damaged still counts as readable;
    // the problem text tells the two apart.
    result.readable = true;
    std::vector<BYTE> body;
    // The header's count only limits the loop and never sizes an allocation, so an inflated count
    // ends as a missing record.
    for (DWORD index = 0; index < count; ++index) {
        BYTE lengthBytes[4];
        if (!source.Read(lengthBytes, sizeof lengthBytes)) {
            result.problem = RecordProblem(index, "is missing: the file ends before it");
            return;
        }
        ByteCursor lengthField(lengthBytes, sizeof lengthBytes);
        DWORD length = 0;
        lengthField.ReadU32LE(length);
        // Also keeps length - 4 below from wrapping round: the minimums passed in are 60, 52 and
        // 24, all above 4.
        if (length < minimum) {
            result.problem = RecordProblem(index, "is shorter than its fixed fields");
            return;
        }
        // Tested before the resize, so a damaged length cannot ask for more memory than the source
        // has bytes left.
        if (length - 4 > source.Remaining()) {
            result.problem = RecordProblem(index, "runs past the end of the file");
            return;
        }
        // The length field is already consumed: a 52-byte record leaves a 48-byte body. The same
        // vector serves every record, so parsed values must not point into it.
        body.resize(length - 4);
        if (!source.Read(body.data(), body.size())) {
            result.problem = RecordProblem(index, "could not be read");
            return;
        }
        ByteCursor record(body.data(), body.size());
        if (!parse(record)) {
            result.problem = RecordProblem(index, "holds a field longer than the record");
            return;
        }
        // Reached only after parse has succeeded, so this is the number of records handed to the
        // sink.
        ++result.records;
    }
}

// The files with names: version 1 (8-bit names) and 2 are read, version 1 to be written again;
// version 0 holds nothing and is written again; a newer version is not this reader's.
template <class Parse>
IndexReadResult ReadNamedRecords(IndexSource& source, DWORD minimum, Parse parse) {
    IndexReadResult result;
    IndexHeader header;
    if (!ReadHeader(source, header, result))
        return result;
    // The header's count is ignored here: even when it is not zero, no record is read and the sink
    // is not called.
    if (header.version == 0) {
        result.readable = true;
        result.olderVersion = true;
        return result;
    }
    if (header.version > 2) {
        result.problem =
            "has version " + std::to_string(header.version) + ", which this reader does not know";
        return result;
    }
    // Versions 0 and above 2 have returned by now, so anything that is not 2 is version 1 with
    // 8-bit names.
    const bool wideNames = header.version == 2;
    result.olderVersion = !wideNames;
    ReadRecords(source, header.count, minimum, result,
                [&](ByteCursor& record) { return parse(record, wideNames); });
    return result;
}

}  // namespace

IndexReadResult ReadCategoryIndex(IndexSource& source,
                                  const std::function<void(StoredCategory&&)>& sink) {
    return ReadNamedRecords(source, kCategoryRecordMinimum, [&](ByteCursor& record, bool wide) {
        // A fresh object for each record, so nothing carries over from the one before. The sink
        // gets it only once the whole record has parsed, never half filled.
        StoredCategory category;
        if (!ParseCategory(record, wide, category))
            return false;
        sink(std::move(category));
        return true;
    });
}

IndexReadResult ReadSymbolIndex(IndexSource& source,
                                const std::function<void(StoredSymbol&&)>& sink) {
    // The minimum is that of a symbol without a source block: length 4, id 16, image count 4, kind
    // 4, name count 4 and bitmap fields 28 make 60.
    return ReadNamedRecords(source, kSymbolRecordMinimum, [&](ByteCursor& record, bool wide) {
        StoredSymbol symbol;
        if (!ParseSymbol(record, wide, symbol))
            return false;
        sink(std::move(symbol));
        return true;
    });
}

IndexReadResult ReadCatToSymbolIndex(IndexSource& source,
                                     const std::function<void(StoredList&&)>& sink) {
    IndexReadResult result;
    IndexHeader header;
    if (!ReadHeader(source, header, result))
        return result;
    // This index has a single accepted version, so it does not go through ReadNamedRecords:
    // version 0 is refused here instead of being reported as older.
    if (header.version != kCatToSymbolIndexVersion) {
        result.problem =
            "has version " + std::to_string(header.version) + ", which this reader does not know";
        return result;
    }
    ReadRecords(source, header.count, kListRecordMinimum, result, [&](ByteCursor& record) {
        StoredList list;
        if (!ParseList(record, list))
            return false;
        sink(std::move(list));
        return true;
    });
    return result;
}

// Goes in ahead of the records. The count must match the records appended after it: too low and
// readers stop early, too high and they report a missing record.
void PutIndexHeader(std::vector<BYTE>& out, DWORD version, DWORD count, DWORD hint) {
    ByteWriter writer(out);
    writer.PutU32LE(version);
    writer.PutU32LE(count);
    writer.PutU32LE(hint);
}

void PutCategoryRecord(std::vector<BYTE>& out, const StoredCategory& category) {
    // The vector may already hold the header and earlier records, so the start is remembered for
    // PatchLength. The zero written next only reserves the four length bytes, as the full size is
    // known once the name has been converted.
    const std::size_t start = out.size();
    ByteWriter writer(out);
    writer.PutU32LE(0);
    writer.PutGuid(category.id);
    PutName(writer, category.name);
    PutBitmap(writer, category.bitmap);
    PatchLength(out, start);
}

void PutSymbolRecord(std::vector<BYTE>& out, const StoredSymbol& symbol) {
    const std::size_t start = out.size();
    ByteWriter writer(out);
    writer.PutU32LE(0);
    writer.PutGuid(symbol.id);
    writer.PutU32LE(static_cast<DWORD>(symbol.image.size()));
    writer.PutBytes(symbol.image.data(), symbol.image.size());
    // Every kind other than 0 is written as 1, so a kind of 7 reads back as 1. The source block
    // below must follow the same test, because ParseSymbol decides by the stored kind whether to
    // expect it.
    writer.PutU32LE(symbol.kind == 0 ? 0u : 1u);
    if (symbol.kind == 0) {
        writer.PutU32LE(static_cast<DWORD>(symbol.source.size()));
        writer.PutBytes(symbol.source.data(), symbol.source.size());
    }
    PutName(writer, symbol.name);
    PutBitmap(writer, symbol.bitmap);
    PatchLength(out, start);
}

void PutListRecord(std::vector<BYTE>& out, const GUID& category, const GUID* symbols,
                   std::size_t count) {
    ByteWriter writer(out);
    // The size is known beforehand, so no patching is needed: 3 symbols give 24 + 48 = 72. An
    // empty list gives 24, exactly the reader's minimum.
    writer.PutU32LE(static_cast<DWORD>(24 + 16 * count));
    writer.PutGuid(category);
    writer.PutU32LE(static_cast<DWORD>(count));
    for (std::size_t i = 0; i < count; ++i)
        writer.PutGuid(symbols[i]);
}

// Converts just as PutName does, so the figure equals the count written there, including 0 for a
// name that does not convert.
DWORD NameBlockBytes(const std::string& name) {
    std::u16string wide;
    return WideName(name, wide) ? static_cast<DWORD>(wide.size() * 2) : 0;
}

DWORD CategoryIndexHint(DWORD largestNameBytes) {
    return 16448 + largestNameBytes;
}

// The sum is formed in 64 bits and only then cut to the header's 32-bit field.
DWORD SymbolIndexHint(std::uint64_t largestVariablePart) {
    return static_cast<DWORD>(16456 + largestVariablePart);
}

// For a largest list of 3 symbols this gives 84, which is 12 more than the 72 bytes of the record
// itself.
DWORD CatToSymbolIndexHint(std::size_t largestCount) {
    return static_cast<DWORD>(16 * largestCount + 36);
}

// Counts the bytes of the 8-bit name, so a double-byte character adds 4 where its UTF-16 unit
// takes 2, and the result can exceed what is stored. With a 100-byte image, kind 0, a 50-byte
// source and the name "AB" it is 100 + 4 + 2 + 50 + 4 = 160.
std::uint64_t SymbolVariablePart(const StoredSymbol& symbol) {
    std::uint64_t part = symbol.image.size() + 2 * symbol.name.size() + 2;
    if (symbol.kind == 0)
        part += symbol.source.size() + 4;
    return part;
}

}  // namespace symbols

// The index files' byte formats: golden files written by hand from the format (version 2 as the
// writers put it, version 1 as older libraries left it), round trips, and one table of damaged
// files, each of which ends the read with the records before the damage kept.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "symbols/index/IndexFormat.h"

namespace {

using symbols::IndexReadResult;
using symbols::StoredBitmap;
using symbols::StoredCategory;
using symbols::StoredList;
using symbols::StoredSymbol;
using Bytes = std::vector<BYTE>;

// The golden files are laid out field by field, as the format lists them.
// clang-format off
// {01020304-0506-0708-090A-0B0C0D0E0F10} and two more, as the files store them (Data1, Data2
// and Data3 little-endian).
constexpr GUID kFirst = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
// This constant and the next must agree with the byte macros below, which spell the same ids in
// stored order; the tests compare one against the other.
constexpr GUID kSecond = {0xA0B0C0D0, 0x1122, 0x3344, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr GUID kThird = {0x00000001, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2}};
#define FIRST_ID 0x04, 0x03, 0x02, 0x01, 0x06, 0x05, 0x08, 0x07, 9, 10, 11, 12, 13, 14, 15, 16
#define SECOND_ID 0xD0, 0xC0, 0xB0, 0xA0, 0x22, 0x11, 0x44, 0x33, 1, 2, 3, 4, 5, 6, 7, 8
#define THIRD_ID 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2
// Expands to four list elements, low byte first: 16456 + 17 = 16473 (0x4059) becomes 59 40 00 00.
// The argument must be a constant, since a brace list of BYTE does not accept a narrowing run-time
// value.
#define U32(v) (v) & 0xFF, ((v) >> 8) & 0xFF, ((v) >> 16) & 0xFF, ((v) >> 24) & 0xFF

// A 2 x 2 24-bit picture: rows of 6 bytes (the even-rounded 48 bits).
#define SMALL_BITMAP                                                                          \
    U32(0), U32(2), U32(2), U32(6), U32(1), U32(24), U32(12), 0x10, 0x20, 0x30, 0x40, 0x50,   \
        0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0

// The in-memory twin of SMALL_BITMAP, to be changed together with it. The macro's leading zero has
// no field here, and its last number, 12, is the size of the pixel list.
StoredBitmap SmallBitmap() {
    StoredBitmap bitmap;
    bitmap.width = 2;
    bitmap.height = 2;
    bitmap.widthBytes = 6;
    bitmap.planes = 1;
    bitmap.bitsPixel = 24;
    bitmap.pixels = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0};
    return bitmap;
}

// Category.idx, version 2: "Roof" and "Éaves" (É is one Windows-1252 byte, 0xC9).
const Bytes kCategoriesV2 = {
    U32(2), U32(2), U32(16448 + 12),  // version, count, hint: 16448 + the largest name block
    U32(74), FIRST_ID,                 // 52 + 10 + 12
    U32(10), 'R', 0, 'o', 0, 'o', 0, 'f', 0, 0, 0, SMALL_BITMAP,
    U32(76), SECOND_ID,  // 52 + 12 + 12
    U32(12), 0xC9, 0, 'a', 0, 'v', 0, 'e', 0, 's', 0, 0, 0, SMALL_BITMAP};

// The same as version 1: 8-bit names whose length field only sized the old reader's buffer.
const Bytes kCategoriesV1 = {
    U32(1), U32(2), U32(100),
    U32(69), FIRST_ID,  // 52 + 5 + 12
    U32(5), 'R', 'o', 'o', 'f', 0, SMALL_BITMAP,
    U32(70), SECOND_ID,  // 52 + 6 + 12
    U32(999), 0xC9, 'a', 'v', 'e', 's', 0, SMALL_BITMAP};

// Symbols.idx, version 2: a kind-1 symbol "Pin" (image moniker AA BB CC) and a kind-0 symbol
// "Bolt" (image moniker 01 02, source moniker 03).
const Bytes kSymbolsV2 = {
    U32(2), U32(2), U32(16456 + 17),  // hint: 16456 + m1 + (m2 + 4) + 2 x 4 + 2 of "Bolt"
    U32(83), FIRST_ID,                 // 4 + 16 + 4 + 3 + 4 + 4 + 8 + 28 + 12
    U32(3), 0xAA, 0xBB, 0xCC, U32(1), U32(8), 'P', 0, 'i', 0, 'n', 0, 0, 0, SMALL_BITMAP,
    U32(89), SECOND_ID,  // 4 + 16 + 4 + 2 + 4 + 4 + 1 + 4 + 10 + 28 + 12
    U32(2), 0x01, 0x02, U32(0), U32(1), 0x03, U32(10), 'B', 0, 'o', 0, 'l', 0, 't', 0, 0, 0,
    SMALL_BITMAP};

// The same two symbols with 8-bit names: "Pin" takes 4 bytes instead of 8 and "Bolt" 5 instead of
// 10, so the records shrink from 83 and 89 bytes to 79 and 84. The hint is 0, and the file must
// still be read in full.
const Bytes kSymbolsV1 = {
    U32(1), U32(2), U32(0),
    U32(79), FIRST_ID,  // 4 + 16 + 4 + 3 + 4 + 4 + 4 + 28 + 12
    U32(3), 0xAA, 0xBB, 0xCC, U32(1), U32(4), 'P', 'i', 'n', 0, SMALL_BITMAP,
    U32(84), SECOND_ID,  // 4 + 16 + 4 + 2 + 4 + 4 + 1 + 4 + 5 + 28 + 12
    U32(2), 0x01, 0x02, U32(0), U32(1), 0x03, U32(5), 'B', 'o', 'l', 't', 0, SMALL_BITMAP};

// CatToSymbol.idx, version 1: the first category holds two symbols, the second one.
const Bytes kListsV1 = {
    U32(1), U32(2), U32(16 * 2 + 36),
    U32(56), FIRST_ID, U32(2), SECOND_ID, THIRD_ID,  // 24 + 16 x 2
    U32(40), SECOND_ID, U32(1), THIRD_ID};

// clang-format on

template <class Record>
struct Read {
    // The reader's own report, kept beside the records it handed over so that a test can compare
    // the two.
    IndexReadResult result;
    std::vector<Record> records;
};

// Collects each record as the reader hands it over, in file order. Records delivered before the
// reader meets damage stay in the list, which is what the damage test counts.
Read<StoredCategory> ReadCategories(const Bytes& bytes) {
    Read<StoredCategory> read;
    symbols::MemoryIndexSource source(bytes.data(), bytes.size());
    read.result = symbols::ReadCategoryIndex(
        source, [&](StoredCategory&& record) { read.records.push_back(std::move(record)); });
    return read;
}

// Works like ReadCategories, for symbol files of either version.
Read<StoredSymbol> ReadSymbols(const Bytes& bytes) {
    Read<StoredSymbol> read;
    symbols::MemoryIndexSource source(bytes.data(), bytes.size());
    read.result = symbols::ReadSymbolIndex(
        source, [&](StoredSymbol&& record) { read.records.push_back(std::move(record)); });
    return read;
}

// Works like ReadCategories, for the category-to-symbol lists, whose one readable golden file is
// version 1.
Read<StoredList> ReadLists(const Bytes& bytes) {
    Read<StoredList> read;
    symbols::MemoryIndexSource source(bytes.data(), bytes.size());
    read.result = symbols::ReadCatToSymbolIndex(
        source, [&](StoredList&& record) { read.records.push_back(std::move(record)); });
    return read;
}

// The sizes are spelled out so that a mistake in SmallBitmap cannot hide a wrong field; only the
// pixels are taken from it.
void ExpectSmallBitmap(const StoredBitmap& bitmap) {
    const StoredBitmap expected = SmallBitmap();
    EXPECT_EQ(bitmap.width, 2);
    EXPECT_EQ(bitmap.height, 2);
    EXPECT_EQ(bitmap.widthBytes, 6);
    EXPECT_EQ(bitmap.planes, 1u);
    EXPECT_EQ(bitmap.bitsPixel, 24u);
    EXPECT_EQ(bitmap.pixels, expected.pixels);
}

TEST(IndexFormatTests, WritersPutTheGoldenVersion2Files) {
    Bytes categories;
    // The hint is built from the largest name block: "Roof" takes 10 bytes, the second name (5 +
    // 1) * 2 = 12.
    symbols::PutIndexHeader(categories, symbols::kCategoryIndexVersion, 2,
                            symbols::CategoryIndexHint(12));
    symbols::PutCategoryRecord(categories, {kFirst, "Roof", SmallBitmap()});
    // The name is split into two literals because a hex escape runs on through following hex
    // digits, and the 'a' after C9 is one.
    symbols::PutCategoryRecord(categories, {kSecond,
                                            "\xC9"
                                            "aves",
                                            SmallBitmap()});
    EXPECT_EQ(categories, kCategoriesV2);

    StoredSymbol pin{kFirst, {0xAA, 0xBB, 0xCC}, 1, {}, "Pin", SmallBitmap()};
    // Any kind but 0 is written as 1, without source fields.
    pin.kind = 7;
    // A kind-0 symbol, the kind that carries a source moniker. Its variable part is 2 + (1 + 4) +
    // 10 = 17 bytes against 3 + 8 = 11 for "Pin", so this record sets the header's hint.
    const StoredSymbol bolt{kSecond, {0x01, 0x02}, 0, {0x03}, "Bolt", SmallBitmap()};
    Bytes symbolFile;
    symbols::PutIndexHeader(symbolFile, symbols::kSymbolIndexVersion, 2,
                            symbols::SymbolIndexHint(symbols::SymbolVariablePart(bolt)));
    symbols::PutSymbolRecord(symbolFile, pin);
    symbols::PutSymbolRecord(symbolFile, bolt);
    EXPECT_EQ(symbolFile, kSymbolsV2);

    Bytes lists;
    const GUID firstList[] = {kSecond, kThird};
    // The hint takes the length of the longest list, here 2, which gives 16 * 2 + 36 = 68.
    symbols::PutIndexHeader(lists, symbols::kCatToSymbolIndexVersion, 2,
                            symbols::CatToSymbolIndexHint(2));
    symbols::PutListRecord(lists, kFirst, firstList, 2);
    // A list of one: the address of a single id serves as an array with count 1.
    symbols::PutListRecord(lists, kSecond, &kThird, 1);
    EXPECT_EQ(lists, kListsV1);
}

TEST(IndexFormatTests, ReadersTakeBothVersionsOfTheGoldenFiles) {
    // Both versions must give identical records. In version 1 the second name claims 999 bytes and
    // is still read, because its terminator ends it, not the length field.
    for (const Bytes* file : {&kCategoriesV2, &kCategoriesV1}) {
        const auto read = ReadCategories(*file);
        ASSERT_TRUE(read.result.readable);
        // Compares addresses, so the loop must go over the golden constants themselves and not
        // over copies.
        EXPECT_EQ(read.result.olderVersion, file == &kCategoriesV1);
        EXPECT_TRUE(read.result.problem.empty()) << read.result.problem;
        ASSERT_EQ(read.records.size(), 2u);
        EXPECT_EQ(read.records[0].id, kFirst);
        EXPECT_EQ(read.records[0].name, "Roof");
        EXPECT_EQ(read.records[1].id, kSecond);
        // The name comes back as Windows-1252 bytes whether the file held it in 8 or 16 bits a
        // character.
        EXPECT_EQ(read.records[1].name,
                  "\xC9"
                  "aves");
        ExpectSmallBitmap(read.records[1].bitmap);
    }
    for (const Bytes* file : {&kSymbolsV2, &kSymbolsV1}) {
        const auto read = ReadSymbols(*file);
        ASSERT_TRUE(read.result.readable);
        EXPECT_EQ(read.result.olderVersion, file == &kSymbolsV1);
        ASSERT_EQ(read.records.size(), 2u);
        const StoredSymbol& pin = read.records[0];
        EXPECT_EQ(pin.id, kFirst);
        EXPECT_EQ(pin.kind, 1);
        EXPECT_EQ(pin.image, (Bytes{0xAA, 0xBB, 0xCC}));
        // A kind-1 record has no source fields in the file, so the reader must leave the source
        // empty and go straight on to the name.
        EXPECT_TRUE(pin.source.empty());
        EXPECT_EQ(pin.name, "Pin");
        const StoredSymbol& bolt = read.records[1];
        EXPECT_EQ(bolt.kind, 0);
        EXPECT_EQ(bolt.image, (Bytes{0x01, 0x02}));
        EXPECT_EQ(bolt.source, (Bytes{0x03}));
        EXPECT_EQ(bolt.name, "Bolt");
        ExpectSmallBitmap(bolt.bitmap);
    }
    const auto lists = ReadLists(kListsV1);
    ASSERT_TRUE(lists.result.readable);
    ASSERT_EQ(lists.records.size(), 2u);
    EXPECT_EQ(lists.records[0].category, kFirst);
    EXPECT_EQ(lists.records[0].symbols, (std::vector<GUID>{kSecond, kThird}));
    EXPECT_EQ(lists.records[1].symbols, (std::vector<GUID>{kThird}));
}

TEST(IndexFormatTests, EmptyAndUnconvertibleFieldsRoundTrip) {
    // No picture, no monikers, an empty name: six zero fields and no pixels, counts of 0.
    const StoredSymbol bare{kThird, {}, 0, {}, "", StoredBitmap()};
    Bytes file;
    // One version 2 record with a hint of 0; reading it back must not depend on the hint.
    symbols::PutIndexHeader(file, 2, 1, 0);
    symbols::PutSymbolRecord(file, bare);
    // The 12-byte header, then length, id, image count, kind, source count, name length, the
    // two-byte terminator of the empty name, and the seven bitmap fields: 78 bytes. Kind 0 keeps
    // its source count even when the source is empty.
    EXPECT_EQ(file.size(), 12u + 4 + 16 + 4 + 4 + 4 + 4 + 2 + 28);
    const auto read = ReadSymbols(file);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_TRUE(read.records[0].bitmap.Empty());
    EXPECT_TRUE(read.records[0].image.empty());
    EXPECT_EQ(read.records[0].name, "");
    // A name of 5 characters takes 12 bytes; a 64 x 64 24-bit picture 12288.
    EXPECT_EQ(symbols::NameBlockBytes("Abcde"), 12u);
}

// A damaged file: the golden file changed at one place, and what the reader must keep.
struct Damage {
    const char* what;
    // Also chooses the reader: the test compares this address with the list and symbol files and
    // reads anything else as categories. A row based on kSymbolsV1 would therefore need its own
    // branch in the loop.
    const Bytes* file;
    // Changes a copy in place, so later rows start from the intact golden file.
    std::function<void(Bytes&)> change;
    // False when the whole file is refused. A file that is opened but stops early, even before its
    // first record, stays readable.
    bool readable;
    // The number of records expected before the damage; it must match both the list collected and
    // the count the reader reports.
    std::size_t kept;
    // Whether the first category still has its picture. It stays true for symbol and list files,
    // whose pictures the loop does not look at.
    bool keptBitmap = true;
};

// Overwrites four bytes, low byte first, as the format stores its numbers. The offset must leave
// four bytes in the file, since the size is not changed.
void PutU32At(Bytes& bytes, std::size_t offset, DWORD value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
}

// Offsets into the golden files.
constexpr std::size_t kFirstRecord = 12;
// A record's length counts its own four bytes, so the next record starts at 12 + 74 = 86. The same
// sum gives the next two offsets, each from its own file's first record.
constexpr std::size_t kSecondCategory = 12 + 74;
constexpr std::size_t kSecondSymbol = 12 + 83;
constexpr std::size_t kSecondList = 12 + 56;
// Skips the length, the id, the name length and the 10 bytes of "Roof": 34. From there the bitmap
// fields follow four bytes apart: width at +4, height at +8, row bytes at +12, planes at +16,
// depth at +20 and pixel count at +24. The offset holds for 16-bit names.
constexpr std::size_t kBitmapInRecord = 4 + 16 + 4 + 10;        // in the first category
// Two bytes more than in the first category, because its name block has 12 bytes.
constexpr std::size_t kSecondBitmapInRecord = 4 + 16 + 4 + 12;  // in the second

TEST(IndexFormatTests, DamagedFilesEndTheReadAndKeepWhatCameBefore) {
    // Several values sit just past a limit. A symbol's fixed fields take 4 + 16 + 4 + 4 + 4 + 28 =
    // 60 bytes, so 59 is one short, and a pixel count of 13 is one more than the record holds. The
    // list count 0x10000001 times 16 wraps to 16 in 32 bits, which would seem to fit. Row bytes of
    // 5 are one below the 6 that two 24-bit pixels need.
    const std::vector<Damage> table = {
        {"shorter than its header", &kCategoriesV2, [](Bytes& b) { b.resize(8); }, false, 0},
        {"a newer version", &kCategoriesV2, [](Bytes& b) { PutU32At(b, 0, 3); }, false, 0},
        {"a list file of version 2", &kListsV1, [](Bytes& b) { PutU32At(b, 0, 2); }, false, 0},
        {"version 0 holds nothing", &kSymbolsV2, [](Bytes& b) { PutU32At(b, 0, 0); }, true, 0},
        {"a count beyond the records", &kCategoriesV2, [](Bytes& b) { PutU32At(b, 4, 9); }, true,
         2},
        {"a hint of 4 GB is never allocated", &kSymbolsV2,
         [](Bytes& b) { PutU32At(b, 8, 0xFFFFFFFF); }, true, 2},
        {"cut inside the second record", &kSymbolsV2, [](Bytes& b) { b.resize(b.size() - 5); },
         true, 1},
        {"a record length below the fixed fields", &kSymbolsV2,
         [](Bytes& b) { PutU32At(b, kSecondSymbol, 59); }, true, 1},
        {"a record length past the end", &kCategoriesV2,
         [](Bytes& b) { PutU32At(b, kSecondCategory, 0x7FFFFFFF); }, true, 1},
        {"a record length of 4 GB", &kListsV1, [](Bytes& b) { PutU32At(b, kFirstRecord, ~0u); },
         true, 0},
        {"an image moniker longer than its record", &kSymbolsV2,
         [](Bytes& b) { PutU32At(b, kSecondSymbol + 20, 1000); }, true, 1},
        {"a source moniker longer than its record", &kSymbolsV2,
         [](Bytes& b) { PutU32At(b, kSecondSymbol + 4 + 16 + 4 + 2 + 4, 0xFFFFFFF0); }, true, 1},
        {"a name longer than its record", &kCategoriesV2,
         [](Bytes& b) { PutU32At(b, kSecondCategory + 20, 200); }, true, 1},
        {"an 8-bit name without terminator", &kCategoriesV1,
         [](Bytes& b) {
             // The second record's name, bitmap and all, holds no NUL.
             for (std::size_t i = 12 + 69 + 4 + 16 + 4; i < b.size(); ++i)
                 if (b[i] == 0)
                     b[i] = 'x';
         },
         true, 1},
        {"a pixel count longer than its record", &kCategoriesV2,
         [](Bytes& b) { PutU32At(b, kSecondCategory + kSecondBitmapInRecord + 24, 13); }, true, 1},
        {"a list count beyond its record", &kListsV1,
         [](Bytes& b) { PutU32At(b, kSecondList + 20, 2); }, true, 1},
        {"a list count that wraps when multiplied", &kListsV1,
         [](Bytes& b) { PutU32At(b, kFirstRecord + 20, 0x10000001); }, true, 0},
        // A forged picture keeps its record, with no picture.
        {"rows wider than the pixels hold", &kCategoriesV2,
         [](Bytes& b) { PutU32At(b, kFirstRecord + kBitmapInRecord + 12, 600); }, true, 2, false},
        {"rows narrower than the width needs", &kCategoriesV2,
         [](Bytes& b) { PutU32At(b, kFirstRecord + kBitmapInRecord + 12, 5); }, true, 2, false},
        {"a picture of 100000 pixels a side", &kCategoriesV2,
         [](Bytes& b) { PutU32At(b, kFirstRecord + kBitmapInRecord + 4, 100000); }, true, 2, false},
        {"two planes", &kCategoriesV2,
         [](Bytes& b) { PutU32At(b, kFirstRecord + kBitmapInRecord + 16, 2); }, true, 2, false},
        {"a depth the platform has not", &kCategoriesV2,
         [](Bytes& b) { PutU32At(b, kFirstRecord + kBitmapInRecord + 20, 7); }, true, 2, false},
        {"a negative height", &kCategoriesV2,
         [](Bytes& b) { PutU32At(b, kFirstRecord + kBitmapInRecord + 8, 0xFFFFFFFE); }, true, 2,
         false},
    };
    for (const Damage& damage : table) {
        SCOPED_TRACE(damage.what);
        // A copy, because the golden files are shared by the other rows and tests.
        Bytes bytes = *damage.file;
        damage.change(bytes);
        IndexReadResult result;
        std::size_t kept = 0;
        bool firstBitmap = true;
        // Picks the reader by the address of the golden file, since the damaged bytes may no
        // longer say what they are.
        if (damage.file == &kListsV1) {
            const auto read = ReadLists(bytes);
            result = read.result;
            kept = read.records.size();
        } else if (damage.file == &kSymbolsV2) {
            const auto read = ReadSymbols(bytes);
            result = read.result;
            kept = read.records.size();
        } else {
            const auto read = ReadCategories(bytes);
            result = read.result;
            kept = read.records.size();
            // With no record kept there is no picture to judge, so the value stays true, like the
            // default in the table.
            firstBitmap = kept == 0 || !read.records[0].bitmap.Empty();
        }
        EXPECT_EQ(result.readable, damage.readable);
        EXPECT_EQ(kept, damage.kept);
        // The reader's own count must agree with the number of records it delivered.
        EXPECT_EQ(result.records, damage.kept);
        EXPECT_EQ(firstBitmap, damage.keptBitmap);
        // A read says why exactly when it refused the file or stopped before its header's
        // count (version 0 has nothing to read).
        DWORD version = 0;
        // Both stay 0 when the file is too short to hold them. The file cut to 8 bytes still
        // yields version and count, but it is refused as a whole, so the check below expects a
        // problem anyway.
        DWORD count = 0;
        if (bytes.size() >= 8) {
            std::memcpy(&version, bytes.data(), 4);
            std::memcpy(&count, bytes.data() + 4, 4);
        }
        // A count of 9 with 2 records kept must give a reason. A huge hint or a forged picture
        // must not, because both of the file's records still arrive.
        const bool stopped = !result.readable || (version != 0 && kept < count);
        EXPECT_EQ(!result.problem.empty(), stopped) << result.problem;
    }
}

}  // namespace

// The filter-data parsers over hand-built records: what a filter selects, how names are cut,
// how each criterion is skipped, and forged or cut records that must end the parse harmlessly.
#include "report/FilterData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/ByteWriter.h"

namespace {

using Bytes = std::vector<BYTE>;

// One part-attribute record: nameLength, the name bytes as given (terminator included when
// the caller puts it), type, selected, six reserved bytes and the criterion bytes.
void PartRecord(Bytes& out, const std::string& stored, DWORD type, DWORD selected,
                const Bytes& criterion) {
    // The writer appends to the buffer it is given, so repeated calls lay records one after
    // another with no padding.
    ByteWriter writer(out);
    // The length counts whatever bytes are stored, terminator included: "Mass::kg" made by Z
    // counts as 9.
    writer.PutU32LE(static_cast<DWORD>(stored.size()));
    writer.PutBytes(stored.data(), stored.size());
    writer.PutU32LE(type);
    writer.PutU32LE(selected);
    writer.PutBytes("\x11\x22\x33\x44\x55\x66", 6);
    writer.PutBytes(criterion.data(), criterion.size());
}

// The added zero is part of the string's size, so it is written into the record like any other
// byte.
std::string Z(const char* text) {
    return std::string(text) + '\0';
}

// Types 1, 2 and 3 have fixed sizes of 8, 16 and 24 bytes. A text begins with its own length, here
// 3 in little-endian order. The filler AB matters: a parser that skips too few bytes would read it
// as a huge name length and lose the records that follow.
Bytes Criterion(DWORD type) {
    switch (type) {
        case 1:
            return Bytes(8, 0xAB);
        case 2:
            return Bytes(16, 0xAB);
        case 3:
            return Bytes(24, 0xAB);
        default:
            return Bytes{3, 0, 0, 0, 'x', 'y', 'z'};  // a text of three bytes
    }
}

Bytes Scope(DWORD scope) {
    Bytes out;
    ByteWriter(out).PutU32LE(scope);
    return out;
}

// The records cover each criterion size and end with "Last", which is found only if every record
// before it was skipped by the right number of bytes. "Hidden" has the flag 0 and is left out,
// while the 7 of "a:b" shows that any nonzero flag selects.
Bytes WellFormedPartFilter() {
    Bytes out = Scope(2);
    PartRecord(out, Z("Mass::kg"), 2, 1, Criterion(2));
    PartRecord(out, Z("a:b::c"), 3, 1, Criterion(3));
    PartRecord(out, Z("Hidden"), 4, 0, Criterion(4));
    PartRecord(out, Z("a:b"), 1, 7, Criterion(1));
    PartRecord(out, Z("EmptyText"), 4, 1, Bytes{0, 0, 0, 0});
    PartRecord(out, Z("Odd"), 9, 1, {});  // no criterion: the next record follows at once
    PartRecord(out, Z("Last"), 1, 1, Criterion(1));
    return out;
}

TEST(FilterDataTests, PartFilterRecords) {
    const Bytes good = WellFormedPartFilter();
    struct Case {
        const char* what;
        Bytes data;
        bool parsed;
        std::vector<std::string> names;
        // This is the greatest stored length among the names, terminator included and before any
        // cut. "EmptyText" gives 9 + 1 = 10, more than the 9 of "Mass::kg", and "First" gives 6.
        ULONG longest;
    };
    // The last record ends in a criterion of 8 bytes. Dropping 3 cuts into it, and dropping 8 + 3
    // cuts into the reserved bytes. Either way the whole record is lost, but the ones before it
    // stay.
    auto cut = [&](std::ptrdiff_t drop) { return Bytes(good.begin(), good.end() - drop); };
    // Each of these cases puts a good record first, so the result shows that a bad second record
    // costs only itself.
    auto withRecord = [](const std::string& stored, DWORD type, const Bytes& criterion) {
        Bytes out = Scope(0);
        PartRecord(out, Z("First"), 1, 1, Criterion(1));
        PartRecord(out, stored, type, 1, criterion);
        return out;
    };
    Bytes lengthBeyondEnd = Scope(0);
    PartRecord(lengthBeyondEnd, Z("First"), 1, 1, Criterion(1));
    // The length claims far more than the 40 bytes that follow. It is also the largest 32-bit
    // value, so adding to it in 32 bits would wrap around to a small number.
    ByteWriter(lengthBeyondEnd).PutU32LE(0xFFFFFFFFu);
    lengthBeyondEnd.insert(lengthBeyondEnd.end(), 40, 'n');
    const Case cases[] = {
        {"every criterion size, cuts at '::', unselected and odd types",
         good,
         true,
         {"Mass", "a", "a:b", "EmptyText", "Odd", "Last"},
         10},
        {"no bytes", {}, false, {}, 0},
        {"shorter than the scope word", Bytes{1, 0, 0}, false, {}, 0},
        {"the scope word alone", Scope(1), true, {}, 0},
        {"last record cut in its criterion",
         cut(3),
         true,
         {"Mass", "a", "a:b", "EmptyText", "Odd"},
         10},
        {"last record cut in its reserved bytes",
         cut(8 + 3),
         true,
         {"Mass", "a", "a:b", "EmptyText", "Odd"},
         10},
        {"a name length reaching past the end", lengthBeyondEnd, true, {"First"}, 6},
        {"a text criterion longer than the data",
         withRecord(Z("Text"), 4, Bytes{0xFF, 0xFF, 0, 0, 'a'}),
         true,
         {"First"},
         6},
        {"a name without its terminator is cut before its last byte",
         withRecord("abc", 1, Criterion(1)),
         true,
         {"First", "ab"},
         6},
        {"a name ends at its first zero byte",
         withRecord(std::string("ab\0cd\0", 6), 1, Criterion(1)),
         true,
         {"First", "ab"},
         6},
        {"a selected record with an empty name",
         withRecord("", 1, Criterion(1)),
         true,
         {"First", ""},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LONG scope = -5;
        report::FilterSelection selection;
        // The parser has to clear the former names even when it fails, since the failing cases
        // expect an empty list.
        selection.names.push_back("stale");
        EXPECT_EQ(report::ParsePartFilterData(c.data.data(), c.data.size(), scope, selection),
                  c.parsed);
        EXPECT_EQ(selection.names, c.names);
        EXPECT_EQ(selection.longest, c.longest);
        if (c.parsed) {
            // The scope word is little-endian and its values here are at most 2, so the first byte
            // is the whole value.
            EXPECT_EQ(scope, static_cast<LONG>(c.data[0]));
        } else {
            EXPECT_EQ(scope, -5) << "the scope stays as it was";
        }
    }
}

TEST(FilterDataTests, InstanceFilterRecords) {
    // These records are shorter: length, name and selected flag, with no type, reserved bytes or
    // criterion. The data also has no scope word in front.
    auto record = [](Bytes& out, const std::string& stored, DWORD selected) {
        ByteWriter writer(out);
        writer.PutU32LE(static_cast<DWORD>(stored.size()));
        writer.PutBytes(stored.data(), stored.size());
        writer.PutU32LE(selected);
    };
    Bytes good;
    record(good, Z("Serial::No"), 1);
    record(good, Z("Hidden"), 0);
    record(good, Z("Owner"), 1);
    struct Case {
        const char* what;
        Bytes data;
        std::vector<std::string> names;
        ULONG longest;
    };
    // "Serial::No" is cut to "Serial", but the longest length is that of the stored name, 10 + 1 =
    // 11. The forged length is 0x7FFFFFF0, with only six bytes behind it.
    const Case cases[] = {
        {"names and flags from the first byte on", good, {"Serial", "Owner"}, 11},
        {"a cut selected flag ends the parse", Bytes(good.begin(), good.end() - 1), {"Serial"}, 11},
        {"fewer bytes than a length word", Bytes{5, 0}, {}, 0},
        {"a forged name length", Bytes{0xF0, 0xFF, 0xFF, 0x7F, 'a', 0, 1, 0, 0, 0}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report::FilterSelection selection;
        report::ParseInstanceFilterData(c.data.data(), c.data.size(), selection);
        EXPECT_EQ(selection.names, c.names);
        EXPECT_EQ(selection.longest, c.longest);
    }
}

TEST(FilterDataTests, NamesAreCutOnlyWhereTheyHoldTwoColons) {
    // Two colons in a row decide whether a name is cut, but the cut falls at its first colon. So
    // "a:b::c" gives "a" and not "a:b", while "a:b" alone stays whole. A name that begins with the
    // colons becomes empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Mass::kg", "Mass"}, {"a:b::c", "a"}, {"a:b", "a:b"}, {"::x", ""}, {"plain", "plain"}};
    for (const auto& [stored, cut] : cases)
        EXPECT_EQ(report::CutFilterName(stored), cut) << stored;
}

}  // namespace

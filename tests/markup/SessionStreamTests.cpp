// The stored forms of session data and markup record lists: the hand-written vectors of each
// version read as the format says, and damaged streams (cut at every length, counts and lengths
// forged, unknown versions) read without passing their end, keeping exactly the whole records
// before the damage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostapi/host/MarkupClassIds.h"
#include "markup/HostMarkupClasses.h"
#include "markup/SessionStream.h"
#include "tests/markup/support/SessionVectors.h"

namespace {

using session_stream::ReadOutcome;
using session_stream::SessionContents;
using ::testing::ElementsAre;

std::vector<BYTE> Bytes(const session_stream::StoredItem& item) {
    return {item.bytes, item.bytes + item.size};
}

TEST(SessionStreamTests, ReadsTheVersion2Vector) {
    const std::vector<BYTE>& stream = session_vectors::kVersion2;
    SessionContents contents;
    ASSERT_EQ(session_stream::ReadSessionData(stream.data(), stream.size(), contents),
              ReadOutcome::kRead);
    EXPECT_TRUE(contents.complete);
    EXPECT_EQ(contents.version, 2u);
    ASSERT_EQ(contents.layers.size(), 2u);
    const auto& notes = contents.layers[0];
    EXPECT_EQ(notes.name, "Notes");
    EXPECT_TRUE(notes.hasDescription);
    EXPECT_EQ(notes.description,
              "R\xE9"
              "d");  // through the ANSI code page
    ASSERT_EQ(notes.items.size(), 2u);
    EXPECT_EQ(notes.items[0].classId, hostapi::CLSID_LineMarkup);
    EXPECT_EQ(notes.items[0].state, 1);
    EXPECT_THAT(Bytes(notes.items[0]), ElementsAre(0xAA, 0xBB, 0xCC));
    // The state bytes are read in place: the third item-header byte count before them.
    EXPECT_EQ(notes.items[0].bytes, stream.data() + 12 + 4 + 12 + 4 + 8 + 4 + 24);
    EXPECT_EQ(notes.items[1].classId, hostapi::CLSID_CalloutMarkup);
    EXPECT_EQ(notes.items[1].state, 0);
    EXPECT_EQ(notes.items[1].size, 0u);
    const auto& empty = contents.layers[1];
    EXPECT_EQ(empty.name, "");
    EXPECT_FALSE(empty.hasDescription);
    EXPECT_TRUE(empty.items.empty());
}

TEST(SessionStreamTests, ReadsTheOlderVersions) {
    struct Case {
        const char* what;
        const std::vector<BYTE>& stream;
        DWORD version;
        std::string name;
        GUID classId;
        LONG state;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"version 1",
         session_vectors::kVersion1,
         1,
         "A",
         hostapi::CLSID_EllipseMarkup,
         1,
         {0x11, 0x22}},
        // The name is read up to the NUL inside its 5 bytes.
        {"version 0", session_vectors::kVersion0, 0, "AB", hostapi::CLSID_TextMarkup, 0, {0x7F}},
    };
    SessionContents contents;  // read into again by each case
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(session_stream::ReadSessionData(c.stream.data(), c.stream.size(), contents),
                  ReadOutcome::kRead);
        EXPECT_TRUE(contents.complete);
        EXPECT_EQ(contents.version, c.version);
        ASSERT_EQ(contents.layers.size(), 1u);
        EXPECT_EQ(contents.layers[0].name, c.name);
        EXPECT_FALSE(contents.layers[0].hasDescription);
        ASSERT_EQ(contents.layers[0].items.size(), 1u);
        EXPECT_EQ(contents.layers[0].items[0].classId, c.classId);
        EXPECT_EQ(contents.layers[0].items[0].state, c.state);
        EXPECT_EQ(Bytes(contents.layers[0].items[0]), c.bytes);
    }

    // An empty stream holds nothing and lacks nothing.
    ASSERT_EQ(session_stream::ReadSessionData(nullptr, 0, contents), ReadOutcome::kRead);
    EXPECT_TRUE(contents.complete);
    EXPECT_TRUE(contents.layers.empty());
}

// What a read kept: the item count of each layer.
std::vector<size_t> ItemCounts(const SessionContents& contents) {
    std::vector<size_t> counts;
    for (const auto& layer : contents.layers) {
        counts.push_back(layer.items.size());
    }
    return counts;
}

void Put32(std::vector<BYTE>& stream, size_t at, DWORD value) {
    for (int i = 0; i < 4; ++i) {
        stream[at + static_cast<size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
    }
}

TEST(SessionStreamTests, CutStreamsKeepTheWholeRecordsBeforeTheCut) {
    // Offsets in the version-2 vector where each record ends.
    const std::vector<BYTE>& full = session_vectors::kVersion2;
    constexpr size_t kFirstItemEnd = 12 + 4 + 12 + 4 + 8 + 4 + 24 + 3;  // 71
    constexpr size_t kSecondItemEnd = kFirstItemEnd + 24;               // 95
    for (size_t length = 1; length < full.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        // A copy of exactly `length` bytes, so a read past the end is the sanitizer's to see.
        const std::vector<BYTE> cut(full.begin(), full.begin() + static_cast<long>(length));
        SessionContents contents;
        ASSERT_EQ(session_stream::ReadSessionData(cut.data(), cut.size(), contents),
                  ReadOutcome::kRead);
        EXPECT_FALSE(contents.complete);
        std::vector<size_t> expected;
        if (length >= 12 + 4 + 12 + 4 + 8 + 4) {  // the first layer's fields are whole
            expected = {length >= kSecondItemEnd ? 2u : length >= kFirstItemEnd ? 1u : 0u};
        }
        EXPECT_EQ(ItemCounts(contents), expected);
    }
}

TEST(SessionStreamTests, ForgedCountsAndLengthsStopAtTheBytesThere) {
    struct Case {
        const char* what;
        size_t offset;  // of the 32-bit value replaced in the version-2 vector
        DWORD value;
        ReadOutcome outcome;
        bool complete;
        std::vector<size_t> items;  // kept per layer
    };
    const Case cases[] = {
        {"more layers than there are", 8, 0xFFFFFFFFu, ReadOutcome::kRead, false, {2, 0}},
        {"fewer layers", 8, 1, ReadOutcome::kRead, true, {2}},
        {"more items than there are", 40, 0x7FFFFFFFu, ReadOutcome::kRead, false, {2}},
        // 2·n would wrap to 0 in 32 bits.
        {"a name longer than the stream", 12, 0x80000000u, ReadOutcome::kRead, false, {}},
        {"a description longer than the stream", 28, 0xFFFFFFFFu, ReadOutcome::kRead, false, {}},
        {"an item longer than the stream", 44, 0xFFFFFFF0u, ReadOutcome::kRead, false, {0}},
        {"version 3", 4, 3, ReadOutcome::kUnknownVersion, true, {}},
        {"version 0 behind the marker", 4, 0, ReadOutcome::kUnknownVersion, true, {}},
        {"no marker: read as a version-0 layer count", 0, 2, ReadOutcome::kRead, false, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> stream = session_vectors::kVersion2;
        Put32(stream, c.offset, c.value);
        SessionContents contents;
        EXPECT_EQ(session_stream::ReadSessionData(stream.data(), stream.size(), contents),
                  c.outcome);
        EXPECT_EQ(contents.complete, c.complete);
        EXPECT_EQ(ItemCounts(contents), c.items);
    }
}

TEST(SessionStreamTests, RecordListsReadUpToTheLastWholeRecord) {
    const std::vector<BYTE>& full = session_vectors::kRecords;
    for (size_t length = 0; length <= full.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        const std::vector<BYTE> cut(full.begin(), full.begin() + static_cast<long>(length));
        const auto list = session_stream::ReadMarkupRecords(cut.data(), cut.size());
        const size_t whole = length >= 42 ? 2 : length >= 22 ? 1 : 0;
        EXPECT_EQ(list.records.size(), whole);
        EXPECT_EQ(list.complete, length == 0 || length == 22 || length == 42);
    }
    const auto list = session_stream::ReadMarkupRecords(full.data(), full.size());
    ASSERT_EQ(list.records.size(), 2u);
    EXPECT_EQ(list.records[0].classId, hostapi::CLSID_LineMarkup);
    EXPECT_EQ(list.records[0].size, 2u);
    EXPECT_EQ(list.records[0].bytes, full.data() + 20);
    EXPECT_EQ(list.records[1].classId, hostapi::CLSID_CalloutMarkup);

    std::vector<BYTE> forged = full;
    Put32(forged, 16, 0xFFFFFFFFu);
    const auto damaged = session_stream::ReadMarkupRecords(forged.data(), forged.size());
    EXPECT_TRUE(damaged.records.empty());
    EXPECT_FALSE(damaged.complete);
}

TEST(SessionStreamTests, RecordListsAreWrittenInTheStoredForm) {
    const std::vector<BYTE>& golden = session_vectors::kRecords;
    const auto list = session_stream::ReadMarkupRecords(golden.data(), golden.size());
    std::vector<BYTE> written;
    ASSERT_TRUE(session_stream::WriteMarkupRecords(list.records, written));
    EXPECT_EQ(written, golden);
}

TEST(SessionStreamTests, TheWriterRefusesWhatPassesItsPlannedSize) {
    std::vector<BYTE> out;
    session_stream::SessionWriter writer(out, 12);
    EXPECT_TRUE(writer.AppendU32(session_stream::kMarker));
    // "AB" and its NUL take 6 bytes; a text with a NUL inside stops there.
    EXPECT_TRUE(writer.AppendString(std::u16string(u"AB\0zzzz", 7)));
    EXPECT_FALSE(writer.AppendU32(1));  // 10 + 4 would pass the end at 12
    EXPECT_EQ(writer.AppendZeros(3), nullptr);
    EXPECT_FALSE(writer.AppendClassId(hostapi::CLSID_LineMarkup));
    EXPECT_FALSE(writer.Full());
    EXPECT_FALSE(writer.AppendString(u"ABC"));
    EXPECT_TRUE(writer.AppendString(u""));
    EXPECT_TRUE(writer.Full());
    EXPECT_THAT(out, ElementsAre(0xFF, 0xFF, 0, 0, 'A', 0, 'B', 0, 0, 0, 0, 0));
}

TEST(SessionStreamTests, OnlyTheHostsMarkupClassesAreRestorable) {
    annotationType type = ANNOVEX_SELECT;
    EXPECT_TRUE(markup_classes::ShapeTypeOfClass(hostapi::CLSID_FloatingTextMarkup, type));
    EXPECT_EQ(type, ANNOVEX_TEXT);
    EXPECT_TRUE(markup_classes::ShapeTypeOfClass(hostapi::CLSID_CalloutMarkup, type));
    EXPECT_EQ(type, PINNOTE_CALLOUT);
    // Any other class, however well-formed its record, is not one of them.
    const GUID foreign = {
        0x66631693, 0x7118, 0x11D3, {0xB6, 0xF0, 0x00, 0x10, 0x5A, 0x1B, 0x06, 0x57}};
    EXPECT_FALSE(markup_classes::ShapeTypeOfClass(foreign, type));
    EXPECT_EQ(type, PINNOTE_CALLOUT);
    EXPECT_FALSE(markup_classes::IsHostMarkupClass(GUID_NULL));
}

}  // namespace

// The byte forms in which a view's markups leave the module: the session data (versions 0, 1 and
// 2, one record of the host's view session) and the markup record list (the clipboard, undo steps
// and the old session record). The readers take what a stream holds through the bounded byte
// cursor and trust no count or length in it; the writer checks every append against the size it
// was given. No COM here: the manager turns what is read into markups and layers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Guid.h"
#include "platform/base/Types.h"

namespace session_stream {

// The first value of a stream with a header; a stream without one starts with its layer count.
inline constexpr DWORD kMarker = 0x0000FFFFu;
// The version the writer writes.
inline constexpr DWORD kWrittenVersion = 2;
// Marker, version and layer count.
inline constexpr std::uint64_t kHeaderSize = 12;
// An item's byte count, state and class id before its state bytes.
inline constexpr std::uint64_t kItemHeaderSize = 24;
// A record's class id and byte count before its state bytes.
inline constexpr std::uint64_t kRecordHeaderSize = 20;
// The largest stream a 32-bit size can describe.
inline constexpr std::uint64_t kLargestStream = 0xFFFFFFFFu;

// One stored markup: its class, its layer item's state and its saved bytes (inside the stream
// that was read, valid while that stream is).
struct StoredItem {
    GUID classId{};
    LONG state = 0;
    const BYTE* bytes = nullptr;
    ULONG size = 0;
};

// One stored layer, its texts in the ANSI code page (each up to its first NUL).
struct StoredLayer {
    std::string name;
    bool hasDescription = false;
    std::string description;
    std::vector<StoredItem> items;
};

struct SessionContents {
    DWORD version = 0;
    std::vector<StoredLayer> layers;
    // False when the stream ended inside a layer or item record: what came before it is kept,
    // the rest is lost.
    bool complete = true;
};

enum class ReadOutcome {
    kRead,            // contents hold what the stream has (see complete)
    kUnknownVersion,  // a header with a version other than 1 or 2: nothing is taken
};

// Reads a session data stream of `size` bytes. An empty stream holds no layers and is complete.
ReadOutcome ReadSessionData(const BYTE* bytes, std::size_t size, SessionContents& contents);

// One record of a markup record list.
struct StoredRecord {
    GUID classId{};
    const BYTE* bytes = nullptr;
    ULONG size = 0;
};

struct RecordList {
    std::vector<StoredRecord> records;
    // False when the list ends inside a record; the records before it are kept.
    bool complete = true;
};

// Reads records back to back up to the end of `size` bytes.
RecordList ReadMarkupRecords(const BYTE* bytes, std::size_t size);

// The bytes one layer record takes: its lengths, item count and texts (the units of the name and
// of the description each counting the NUL; 0 description units for none), without its items.
inline std::uint64_t LayerRecordSize(std::uint64_t nameUnits, std::uint64_t descriptionUnits) {
    return 12 + 2 * (nameUnits + descriptionUnits);
}

// The writing cursor over a stream of a size fixed beforehand: each append fails, writing
// nothing, when it would pass that size, so a stream is either exactly as planned or refused.
class SessionWriter {
public:
    // Appends to `out`, which may hold at most `size` bytes once written.
    SessionWriter(std::vector<BYTE>& out, std::size_t size);

    bool AppendU32(DWORD value);
    bool AppendBytes(const void* bytes, std::size_t count);
    // The text's units and a NUL (the text stops at a NUL it holds).
    bool AppendString(const std::u16string& text);
    bool AppendClassId(const GUID& classId);
    // count zero bytes, for a markup to save its state into (valid until the next append); null
    // when they do not fit.
    BYTE* AppendZeros(std::size_t count);
    // Whether the stream has reached the size it was planned for.
    bool Full() const;

private:
    bool Fits(std::size_t count) const;
    std::vector<BYTE>& out_;
    std::size_t size_;
};

// The units a text takes in the stream with its NUL (the text stops at a NUL it holds).
std::uint64_t StoredUnits(const std::u16string& text);

// Writes a markup record list of the given records into `out` (replacing its contents); false,
// leaving it empty, when the list would pass the largest stream.
bool WriteMarkupRecords(const std::vector<StoredRecord>& records, std::vector<BYTE>& out);

}  // namespace session_stream

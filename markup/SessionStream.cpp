// The readers and the writer of the session data and markup record list forms. Every value is
// read through ByteCursor, which refuses to pass the end; a count only bounds a loop that stops
// when the bytes run out, and a length is compared with what remains before it is used.
#include "markup/SessionStream.h"

#include "module/common/WideText.h"
#include "platform/base/ByteCursor.h"
#include "platform/base/ByteWriter.h"

namespace session_stream {
namespace {

// UTF-16 text of `units` units (its NUL among them), taken up to its first NUL, in the ANSI
// code page.
bool ReadWideText(ByteCursor& cursor, DWORD units, std::string& text) {
    std::u16string wide;
    if (!cursor.ReadUtf16LE(units, wide)) {
        return false;
    }
    const std::size_t end = wide.find(u'\0');
    if (end != std::u16string::npos) {
        wide.resize(end);
    }
    text = static_cast<const char*>(module_common::AnsiFromWide(wide.c_str()));
    return true;
}

// 8-bit text of `count` bytes, taken up to its first NUL.
bool ReadNarrowText(ByteCursor& cursor, DWORD count, std::string& text) {
    if (count > cursor.Remaining()) {
        return false;
    }
    const char* start = reinterpret_cast<const char*>(cursor.Current());
    std::size_t length = 0;
    while (length < count && start[length] != '\0') {
        ++length;
    }
    text.assign(start, length);
    return cursor.Skip(count);
}

// The layer record's texts: version 0 an 8-bit name; version 1 a UTF-16 name; version 2 a
// UTF-16 name and description.
bool ReadLayerTexts(ByteCursor& cursor, DWORD version, StoredLayer& layer) {
    DWORD nameLength = 0;
    if (!cursor.ReadU32LE(nameLength)) {
        return false;
    }
    if (version == 0) {
        return ReadNarrowText(cursor, nameLength, layer.name);
    }
    if (!ReadWideText(cursor, nameLength, layer.name)) {
        return false;
    }
    if (version == 1) {
        return true;
    }
    DWORD descriptionLength = 0;
    if (!cursor.ReadU32LE(descriptionLength)) {
        return false;
    }
    layer.hasDescription = descriptionLength != 0;
    return ReadWideText(cursor, descriptionLength, layer.description);
}

bool ReadItem(ByteCursor& cursor, StoredItem& item) {
    DWORD size = 0;
    if (!cursor.ReadU32LE(size) || !cursor.ReadS32LE(item.state) ||
        !cursor.ReadGuid(item.classId) || size > cursor.Remaining()) {
        return false;
    }
    item.bytes = cursor.Current();
    item.size = size;
    return cursor.Skip(size);
}

// One layer and as many of its items as are whole; false when the layer's own fields, or one
// of its items, were cut off (the whole items before it are kept).
bool ReadLayer(ByteCursor& cursor, DWORD version, std::vector<StoredLayer>& layers) {
    StoredLayer layer;
    DWORD itemCount = 0;
    if (!ReadLayerTexts(cursor, version, layer) || !cursor.ReadU32LE(itemCount)) {
        return false;
    }
    layers.push_back(std::move(layer));
    std::vector<StoredItem>& items = layers.back().items;
    // Each item takes at least its header, so a count larger than the bytes can hold ends at
    // the first item that is cut off.
    for (DWORD index = 0; index < itemCount; ++index) {
        StoredItem item;
        if (!ReadItem(cursor, item)) {
            return false;
        }
        items.push_back(item);
    }
    return true;
}

}  // namespace

ReadOutcome ReadSessionData(const BYTE* bytes, std::size_t size, SessionContents& contents) {
    contents = SessionContents{};
    ByteCursor cursor(bytes, size);
    if (cursor.AtEnd()) {
        return ReadOutcome::kRead;
    }
    DWORD first = 0;
    DWORD layerCount = 0;
    if (!cursor.ReadU32LE(first)) {
        contents.complete = false;
        return ReadOutcome::kRead;
    }
    if (first == kMarker) {
        DWORD version = 0;
        if (!cursor.ReadU32LE(version)) {
            contents.complete = false;
            return ReadOutcome::kRead;
        }
        if (version != 1 && version != 2) {
            return ReadOutcome::kUnknownVersion;
        }
        contents.version = version;
        if (!cursor.ReadU32LE(layerCount)) {
            contents.complete = false;
            return ReadOutcome::kRead;
        }
    } else {
        layerCount = first;
    }
    for (DWORD index = 0; index < layerCount; ++index) {
        if (!ReadLayer(cursor, contents.version, contents.layers)) {
            contents.complete = false;
            break;
        }
    }
    return ReadOutcome::kRead;
}

RecordList ReadMarkupRecords(const BYTE* bytes, std::size_t size) {
    RecordList list;
    ByteCursor cursor(bytes, size);
    while (!cursor.AtEnd()) {
        StoredRecord record;
        DWORD length = 0;
        if (!cursor.ReadGuid(record.classId) || !cursor.ReadU32LE(length) ||
            length > cursor.Remaining()) {
            list.complete = false;
            break;
        }
        record.bytes = cursor.Current();
        record.size = length;
        cursor.Skip(length);
        list.records.push_back(record);
    }
    return list;
}

std::uint64_t StoredUnits(const std::u16string& text) {
    const std::size_t end = text.find(u'\0');
    return (end == std::u16string::npos ? text.size() : end) + 1;
}

SessionWriter::SessionWriter(std::vector<BYTE>& out, std::size_t size) : out_(out), size_(size) {}

bool SessionWriter::Fits(std::size_t count) const {
    return out_.size() <= size_ && count <= size_ - out_.size();
}

bool SessionWriter::Full() const {
    return out_.size() == size_;
}

bool SessionWriter::AppendU32(DWORD value) {
    if (!Fits(4)) {
        return false;
    }
    ByteWriter(out_).PutU32LE(value);
    return true;
}

bool SessionWriter::AppendBytes(const void* bytes, std::size_t count) {
    if (!Fits(count)) {
        return false;
    }
    ByteWriter(out_).PutBytes(bytes, count);
    return true;
}

bool SessionWriter::AppendString(const std::u16string& text) {
    const std::size_t units = static_cast<std::size_t>(StoredUnits(text));
    if (units > size_ / 2 || !Fits(2 * units)) {
        return false;
    }
    ByteWriter writer(out_);
    writer.PutUtf16LE(text.substr(0, units - 1));
    writer.PutU16LE(0);
    return true;
}

bool SessionWriter::AppendClassId(const GUID& classId) {
    if (!Fits(16)) {
        return false;
    }
    ByteWriter(out_).PutGuid(classId);
    return true;
}

BYTE* SessionWriter::AppendZeros(std::size_t count) {
    if (!Fits(count)) {
        return nullptr;
    }
    const std::size_t at = out_.size();
    out_.resize(at + count, 0);
    return out_.data() + at;
}

bool WriteMarkupRecords(const std::vector<StoredRecord>& records, std::vector<BYTE>& out) {
    out.clear();
    std::uint64_t total = 0;
    for (const StoredRecord& record : records) {
        total += kRecordHeaderSize + record.size;
        if (total > kLargestStream) {
            return false;
        }
    }
    out.reserve(static_cast<std::size_t>(total));
    SessionWriter writer(out, static_cast<std::size_t>(total));
    for (const StoredRecord& record : records) {
        if (!writer.AppendClassId(record.classId) || !writer.AppendU32(record.size) ||
            !writer.AppendBytes(record.bytes, record.size)) {
            out.clear();
            return false;
        }
    }
    return true;
}

}  // namespace session_stream

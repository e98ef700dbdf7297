// Encoding, decoding and the atomic file write of the stand-in host's viewer session.
#include "host/SessionFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/base/ByteCursor.h"
#include "platform/base/ByteWriter.h"
#include "platform/kernel/WholeFile.h"

namespace host {
namespace {

// Eight separate characters rather than a string literal, so sizeof kMagic is exactly the 8 bytes
// written and compared, with no terminator.
constexpr char kMagic[8] = {'A', 'V', 'X', 'S', 'E', 'S', 'S', '1'};
// Key, handle, attached handle and byte count make 28 bytes. It must follow any change to the
// fields EncodeSession writes, as DecodeSession divides by it: with 60 bytes left after the count,
// at most 2 records are believed.
constexpr size_t kRecordHeaderSize = 16 + 4 + 4 + 4;
// A session file larger than this is refused before it is read.
constexpr size_t kMaxSessionFileSize = size_t{1} << 30;

// ok stays false and records stays empty, so a decode that fails at a late record hands out none
// of the earlier ones.
SessionDecodeResult Failure(const std::string& reason) {
    SessionDecodeResult result;
    result.error = reason;
    return result;
}

}  // namespace

// One record of 5 bytes encodes to 8 + 4 + 28 + 5 = 45 bytes.
std::vector<BYTE> EncodeSession(const std::vector<SessionRecordEntry>& records) {
    std::vector<BYTE> out;
    ByteWriter writer(out);
    writer.PutBytes(kMagic, sizeof kMagic);
    writer.PutU32LE(static_cast<ULONG>(records.size()));
    for (const auto& record : records) {
        writer.PutGuid(record.key);
        writer.PutU32LE(record.handle);
        writer.PutU32LE(record.attachedHandle);
        writer.PutU32LE(static_cast<ULONG>(record.bytes.size()));
        writer.PutBytes(record.bytes.data(), record.bytes.size());
    }
    return out;
}

SessionDecodeResult DecodeSession(const BYTE* data, size_t size) {
    // Null with size 0 goes on to the magic check, since the data() of an empty vector may be
    // null.
    if (data == nullptr && size != 0) {
        return Failure("no session bytes");
    }
    ByteCursor cursor(data, size);
    if (!cursor.ReadMagic(kMagic, sizeof kMagic)) {
        return Failure("not a session file");
    }
    ULONG count = 0;
    if (!cursor.ReadU32LE(count)) {
        return Failure("session file ends before its record count");
    }
    // Each record needs at least its header, so a count the bytes cannot hold is refused
    // before anything is allocated for it.
    if (count > cursor.Remaining() / kRecordHeaderSize) {
        return Failure("session file holds fewer records than it announces");
    }
    SessionDecodeResult result;
    result.records.reserve(count);
    for (ULONG i = 0; i < count; ++i) {
        SessionRecordEntry record{};
        ULONG length = 0;
        if (!cursor.ReadGuid(record.key) || !cursor.ReadU32LE(record.handle) ||
            !cursor.ReadU32LE(record.attachedHandle) || !cursor.ReadU32LE(length)) {
            return Failure("session file ends inside record " + std::to_string(i));
        }
        // The count check covers headers only; a record's own length is checked here against what
        // is left.
        if (!cursor.ReadVector(length, record.bytes)) {
            return Failure("record " + std::to_string(i) + " is longer than the file");
        }
        result.records.push_back(std::move(record));
    }
    // Leftover bytes mean that the count and the content disagree, so the whole file is refused.
    if (cursor.Remaining() != 0) {
        return Failure("session file has bytes after its last record");
    }
    result.ok = true;
    return result;
}

bool WriteSessionFile(const std::string& path, const std::vector<SessionRecordEntry>& records,
                      std::string& error) {
    const std::vector<BYTE> bytes = EncodeSession(records);
    const whole_file::Result written = whole_file::Write(path, bytes.data(), bytes.size());
    if (written != whole_file::Result::Written) {
        error = whole_file::Describe(written, path);
        return false;
    }
    return true;
}

SessionDecodeResult ReadSessionFile(const std::string& path) {
    // Opened at its end, so that tellg gives the size; binary mode keeps the bytes untranslated.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return Failure("cannot open " + path);
    }
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, hence the sign test before the cast. A file of exactly the
    // maximum size still passes.
    if (size < 0 || static_cast<unsigned long long>(size) > kMaxSessionFileSize) {
        return Failure(path + " is not a session file of a size this host reads");
    }
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    in.seekg(0);
    // A read that delivers fewer than size bytes fails the stream, so a file that shrank after it
    // was measured is reported and not decoded.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return Failure("cannot read " + path);
    }
    return DecodeSession(bytes.data(), bytes.size());
}

}  // namespace host

// Encoding, decoding and the atomic file write of the stand-in host's viewer session.
#include "host/SessionFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace host {
namespace {

constexpr char kMagic[8] = {'A', 'V', 'X', 'S', 'E', 'S', 'S', '1'};
constexpr size_t kRecordHeaderSize = 16 + 4 + 4 + 4;
// A session file larger than this is refused before it is read.
constexpr size_t kMaxSessionFileSize = size_t{1} << 30;

void PutU32(std::vector<BYTE>& out, ULONG value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<BYTE>((value >> shift) & 0xFFu));
    }
}

void PutGuid(std::vector<BYTE>& out, const GUID& guid) {
    PutU32(out, guid.Data1);
    out.push_back(static_cast<BYTE>(guid.Data2 & 0xFFu));
    out.push_back(static_cast<BYTE>(guid.Data2 >> 8));
    out.push_back(static_cast<BYTE>(guid.Data3 & 0xFFu));
    out.push_back(static_cast<BYTE>(guid.Data3 >> 8));
    out.insert(out.end(), std::begin(guid.Data4), std::end(guid.Data4));
}

// Every read goes through the cursor, which knows how many bytes remain.
class ByteCursor {
public:
    ByteCursor(const BYTE* data, size_t size) : data_(data), remaining_(size) {}
    size_t Remaining() const { return remaining_; }
    bool Take(void* out, size_t count) {
        if (count > remaining_) {
            return false;
        }
        if (count != 0) {
            std::memcpy(out, data_, count);
            data_ += count;
            remaining_ -= count;
        }
        return true;
    }
    bool TakeU32(ULONG& value) {
        BYTE bytes[4];
        if (!Take(bytes, sizeof bytes)) {
            return false;
        }
        value = static_cast<ULONG>(bytes[0]) | static_cast<ULONG>(bytes[1]) << 8 |
                static_cast<ULONG>(bytes[2]) << 16 | static_cast<ULONG>(bytes[3]) << 24;
        return true;
    }
    bool TakeGuid(GUID& guid) {
        BYTE bytes[16];
        if (!Take(bytes, sizeof bytes)) {
            return false;
        }
        guid.Data1 = static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8 |
                     static_cast<DWORD>(bytes[2]) << 16 | static_cast<DWORD>(bytes[3]) << 24;
        guid.Data2 = static_cast<WORD>(bytes[4] | bytes[5] << 8);
        guid.Data3 = static_cast<WORD>(bytes[6] | bytes[7] << 8);
        std::memcpy(guid.Data4, bytes + 8, 8);
        return true;
    }

private:
    const BYTE* data_;
    size_t remaining_;
};

SessionDecodeResult Failure(const std::string& reason) {
    SessionDecodeResult result;
    result.error = reason;
    return result;
}

}  // namespace

std::vector<BYTE> EncodeSession(const std::vector<SessionRecordEntry>& records) {
    std::vector<BYTE> out(std::begin(kMagic), std::end(kMagic));
    PutU32(out, static_cast<ULONG>(records.size()));
    for (const auto& record : records) {
        PutGuid(out, record.key);
        PutU32(out, record.handle);
        PutU32(out, record.attachedHandle);
        PutU32(out, static_cast<ULONG>(record.bytes.size()));
        out.insert(out.end(), record.bytes.begin(), record.bytes.end());
    }
    return out;
}

SessionDecodeResult DecodeSession(const BYTE* data, size_t size) {
    if (data == nullptr && size != 0) {
        return Failure("no session bytes");
    }
    ByteCursor cursor(data, size);
    char magic[sizeof kMagic];
    if (!cursor.Take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        return Failure("not a session file");
    }
    ULONG count = 0;
    if (!cursor.TakeU32(count)) {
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
        if (!cursor.TakeGuid(record.key) || !cursor.TakeU32(record.handle) ||
            !cursor.TakeU32(record.attachedHandle) || !cursor.TakeU32(length)) {
            return Failure("session file ends inside record " + std::to_string(i));
        }
        if (length > cursor.Remaining()) {
            return Failure("record " + std::to_string(i) + " is longer than the file");
        }
        record.bytes.resize(length);
        cursor.Take(record.bytes.data(), length);
        result.records.push_back(std::move(record));
    }
    if (cursor.Remaining() != 0) {
        return Failure("session file has bytes after its last record");
    }
    result.ok = true;
    return result;
}

bool WriteSessionFile(const std::string& path, const std::vector<SessionRecordEntry>& records,
                      std::string& error) {
    const std::vector<BYTE> bytes = EncodeSession(records);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create " + temporary;
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            error = "cannot write " + temporary;
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path;
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

SessionDecodeResult ReadSessionFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return Failure("cannot open " + path);
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > kMaxSessionFileSize) {
        return Failure(path + " is not a session file of a size this host reads");
    }
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return Failure("cannot read " + path);
    }
    return DecodeSession(bytes.data(), bytes.size());
}

}  // namespace host

// The viewer session as the stand-in host keeps it in a file: every session record of the frame
// broker (key, handle, attached handle, bytes). The file is read with every length checked
// against what remains and written whole or not at all (temporary file, then rename).
//
// Layout, little-endian: "AVXSESS1", record count (32-bit); per record the key (16 bytes in
// GUID field order), handle (32-bit), attached handle (32-bit), byte count (32-bit), bytes.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Guid.h"

namespace host {

struct SessionRecordEntry {
    GUID key;
    ULONG handle;
    ULONG attachedHandle;
    std::vector<BYTE> bytes;
};

struct SessionDecodeResult {
    bool ok = false;
    std::string error;  // why the bytes are not a session, when not ok
    std::vector<SessionRecordEntry> records;
};

std::vector<BYTE> EncodeSession(const std::vector<SessionRecordEntry>& records);
// Either every record or none: a truncated or inconsistent file gives an error and no records.
SessionDecodeResult DecodeSession(const BYTE* data, size_t size);

// false with a reason when the file could not be written; a former file is then left as it was.
bool WriteSessionFile(const std::string& path, const std::vector<SessionRecordEntry>& records,
                      std::string& error);
SessionDecodeResult ReadSessionFile(const std::string& path);

}  // namespace host

// Any bytes as a markup record list: the records kept lie inside the input back to back from its
// start, and written out again they give the input up to the end of the last whole record.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "markup/SessionStream.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const session_stream::RecordList list = session_stream::ReadMarkupRecords(data, size);
    size_t used = 0;
    for (const auto& record : list.records) {
        used += session_stream::kRecordHeaderSize;
        if (record.bytes != data + used || record.size > size - used) {
            std::abort();
        }
        used += record.size;
    }
    if (list.complete != (used == size)) {
        std::abort();
    }
    std::vector<BYTE> written;
    if (!session_stream::WriteMarkupRecords(list.records, written) || written.size() != used ||
        (used != 0 && std::memcmp(written.data(), data, used) != 0)) {
        std::abort();
    }
    return 0;
}

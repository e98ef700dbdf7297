// Any bytes as a view's session data: the reader either refuses the version, taking nothing, or
// keeps layers (with descriptions in version 2 only) and items whose stored bytes lie inside the
// input, one after another, never more of them than the input could hold.
#include <cstdlib>

#include "markup/SessionStream.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    session_stream::SessionContents contents;
    const auto outcome = session_stream::ReadSessionData(data, size, contents);
    if (outcome == session_stream::ReadOutcome::kUnknownVersion) {
        if (!contents.layers.empty()) {
            std::abort();
        }
        return 0;
    }
    const unsigned char* end = data + size;
    const unsigned char* previous = data;
    size_t items = 0;
    for (const auto& layer : contents.layers) {
        if (layer.hasDescription && contents.version != 2) {
            std::abort();
        }
        for (const auto& item : layer.items) {
            if (item.bytes < previous || item.bytes > end ||
                item.size > static_cast<size_t>(end - item.bytes)) {
                std::abort();
            }
            previous = item.bytes + item.size;
            ++items;
        }
    }
    if (items * session_stream::kItemHeaderSize > size) {
        std::abort();
    }
    return 0;
}

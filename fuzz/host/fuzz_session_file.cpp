// Any bytes as a viewer session file: the decoder either gives every record, each inside the
// input, or an error and none; what it gives encodes back to the same bytes.
#include <algorithm>
#include <cstdlib>

#include "host/SessionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const host::SessionDecodeResult result = host::DecodeSession(data, size);
    if (!result.ok) {
        if (!result.records.empty() || result.error.empty()) {
            std::abort();
        }
        return 0;
    }
    const std::vector<BYTE> encoded = host::EncodeSession(result.records);
    if (encoded.size() != size || !std::equal(encoded.begin(), encoded.end(), data)) {
        std::abort();
    }
    return 0;
}

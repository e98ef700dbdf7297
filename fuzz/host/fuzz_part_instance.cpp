// Any bytes as a saved part instance: the decoder either gives a state whose encoding is the
// same bytes, or an error and the state it was given.
#include <algorithm>
#include <cstdlib>

#include "host/PartInstanceBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    host::PartInstanceState state;
    state.nodeName = "untouched";
    std::string error;
    if (!host::DecodePartInstance(data, size, state, error)) {
        if (error.empty() || state.nodeName != "untouched" || !state.attributes.empty()) {
            std::abort();
        }
        return 0;
    }
    const std::vector<BYTE> encoded = host::EncodePartInstance(state);
    if (encoded.size() != size || !std::equal(encoded.begin(), encoded.end(), data)) {
        std::abort();
    }
    return 0;
}

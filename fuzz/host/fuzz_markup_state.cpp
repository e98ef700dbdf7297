// Any bytes as a stand-in markup's stored form, for each markup class: the reader either takes
// the whole form and it saves back to the same bytes, or refuses it and leaves the state as it was.
#include <algorithm>
#include <cstdlib>

#include "host/markups/MarkupState.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    for (int index = 0; index < host::kMarkupKindCount; ++index) {
        const auto kind = static_cast<host::MarkupKind>(index);
        host::MarkupState state;
        state.kind = kind;
        state.text = "untouched";
        if (!host::LoadMarkupState(data, size, kind, state)) {
            if (state.text != "untouched") {
                std::abort();
            }
            continue;
        }
        const std::vector<BYTE> saved = host::SaveMarkupState(state);
        if (saved.size() != size || !std::equal(saved.begin(), saved.end(), data)) {
            std::abort();
        }
    }
    return 0;
}

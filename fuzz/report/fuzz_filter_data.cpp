// Feeds arbitrary bytes to both filter-data parsers, as a user's registry could hold them: the
// parse must stay inside the bytes, and what it selects must fit what the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "report/FilterData.h"

namespace {

// A selected record holds at least its length word, its name and a 4-byte flag, so the
// names can never outnumber what the bytes could hold, nor be longer than their stored length.
void Check(const report::FilterSelection& selection, std::size_t size, std::size_t recordBytes) {
    if (selection.names.size() * recordBytes > size)
        std::abort();
    for (const std::string& name : selection.names) {
        if ((!name.empty() && name.size() >= selection.longest) || name.size() > size)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LONG scope = -1;
    report::FilterSelection part;
    if (report::ParsePartFilterData(data, size, scope, part)) {
        Check(part, size, 4 + 4 + 4 + 6);
    } else if (size >= 4 || !part.names.empty() || scope != -1) {
        std::abort();
    }
    report::FilterSelection instance;
    report::ParseInstanceFilterData(data, size, instance);
    Check(instance, size, 4 + 4);
    return 0;
}

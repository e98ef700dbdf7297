// libFuzzer target: the CatToSymbol.idx reader on arbitrary bytes, then its lists written and
// read back unchanged.
#include <cstddef>
#include <cstdint>

#include "fuzz/symbols/fuzz_index_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<symbols::StoredList> lists;
    symbols::MemoryIndexSource source(data, size);
    const auto result = symbols::ReadCatToSymbolIndex(
        source, [&](symbols::StoredList&& list) { lists.push_back(std::move(list)); });
    // Holds for refused input as well: the reported count must equal the number of lists the
    // callback received.
    fuzz_index::Check(result.records == lists.size());
    std::vector<BYTE> file;
    symbols::PutIndexHeader(file, symbols::kCatToSymbolIndexVersion,
                            static_cast<DWORD>(lists.size()), 0);
    for (const auto& list : lists) {
        // Each symbol takes 16 bytes of input, so a 40-byte input can back a list of 2 (32 bytes)
        // but not 3 (48). The test is made for each list by itself, not for their sum.
        fuzz_index::Check(list.symbols.size() * 16 <= size);
        symbols::PutListRecord(file, list.category, list.symbols.data(), list.symbols.size());
    }
    std::vector<symbols::StoredList> again;
    symbols::MemoryIndexSource written(file.data(), file.size());
    const auto reread = symbols::ReadCatToSymbolIndex(
        written, [&](symbols::StoredList&& list) { again.push_back(std::move(list)); });
    // Arbitrary input may be reported as unreadable, but this file was just written from kept
    // lists, so a problem here is a failure. Equal counts make again[i] valid in the loop.
    fuzz_index::Check(reread.readable && reread.problem.empty() && again.size() == lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i)
        fuzz_index::Check(again[i].category == lists[i].category &&
                          again[i].symbols == lists[i].symbols);
    return 0;
}

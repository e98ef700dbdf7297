// libFuzzer target: the Symbols.idx reader on arbitrary bytes, then its records written and
// read back unchanged (a kind other than 0 comes back as 1).
#include <cstddef>
#include <cstdint>

#include "fuzz/symbols/fuzz_index_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<symbols::StoredSymbol> records;
    symbols::MemoryIndexSource source(data, size);
    const auto result = symbols::ReadSymbolIndex(
        source, [&](symbols::StoredSymbol&& record) { records.push_back(std::move(record)); });
    // Ties the reader's own count to what the callback was given; the header below is then written
    // from the number of records kept.
    fuzz_index::Check(result.records == records.size());
    std::vector<BYTE> file;
    symbols::PutIndexHeader(file, symbols::kSymbolIndexVersion, static_cast<DWORD>(records.size()),
                            0);
    for (const auto& record : records) {
        fuzz_index::CheckBitmap(record.bitmap);
        // Only a record of kind 0 may carry a source. This is tested on what the reader kept,
        // before writing could hide a stray one.
        fuzz_index::Check(record.kind == 0 || record.source.empty());
        symbols::PutSymbolRecord(file, record);
    }
    std::vector<symbols::StoredSymbol> again;
    symbols::MemoryIndexSource written(file.data(), file.size());
    const auto reread = symbols::ReadSymbolIndex(
        written, [&](symbols::StoredSymbol&& record) { again.push_back(std::move(record)); });
    // Nothing is asked of the first read's readable flag, while the reread has to be free of
    // problems. The size test comes last and guards the indexing below.
    fuzz_index::Check(reread.readable && reread.problem.empty() && again.size() == records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Kind is compared only as zero or not zero: a 5 that returns as 1 passes, a 5 that
        // returns as 0 aborts. The other fields must be equal.
        fuzz_index::Check(again[i].id == records[i].id && again[i].name == records[i].name &&
                          again[i].image == records[i].image &&
                          again[i].source == records[i].source &&
                          (again[i].kind == 0) == (records[i].kind == 0) &&
                          fuzz_index::SameBitmap(again[i].bitmap, records[i].bitmap));
    }
    return 0;
}

// libFuzzer target: the Category.idx reader on arbitrary bytes, then its records written and
// read back unchanged.
#include <cstddef>
#include <cstdint>

#include "fuzz/symbols/fuzz_index_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<symbols::StoredCategory> records;
    symbols::MemoryIndexSource source(data, size);
    const auto result = symbols::ReadCategoryIndex(
        source, [&](symbols::StoredCategory&& record) { records.push_back(std::move(record)); });
    // The count the reader reports must match the records it handed to the callback, even when the
    // input broke off or was refused.
    fuzz_index::Check(result.records == records.size());
    std::vector<BYTE> file;
    // The header carries the record count, so it can be written only once the first read has
    // finished.
    symbols::PutIndexHeader(file, symbols::kCategoryIndexVersion,
                            static_cast<DWORD>(records.size()), 0);
    for (const auto& record : records) {
        // The picture is checked before it is written, so a bad one is caught as the reader's
        // error and not as a failed round trip.
        fuzz_index::CheckBitmap(record.bitmap);
        symbols::PutCategoryRecord(file, record);
    }
    std::vector<symbols::StoredCategory> again;
    symbols::MemoryIndexSource written(file.data(), file.size());
    const auto reread = symbols::ReadCategoryIndex(
        written, [&](symbols::StoredCategory&& record) { again.push_back(std::move(record)); });
    // The first read may report a problem, but a file written here may not. The equal sizes also
    // keep again[i] below in range.
    fuzz_index::Check(reread.readable && reread.problem.empty() && again.size() == records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        fuzz_index::Check(again[i].id == records[i].id && again[i].name == records[i].name &&
                          fuzz_index::SameBitmap(again[i].bitmap, records[i].bitmap));
    }
    return 0;
}

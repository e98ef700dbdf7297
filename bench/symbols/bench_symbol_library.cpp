// Opening and saving a symbol library of 1,000 to 10,000 symbols in 100 categories (each symbol
// in one category and in "All Symbols", each with its 64 x 64 24-bit picture): the three index
// files read into the manager's maps, and written back whole. The cost should grow linearly
// with the number of symbols.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "hostapi/HostDataClasses.h"
#include "platform/atl/ComObject.h"
#include "platform/loader/Module.h"
#include "platform/mfc/AppModule.h"
#include "symbols/SymbolManager.h"
#include "symbols/index/IndexFormat.h"
#include "tests/support/TempFolder.h"

namespace {

// "All Symbols" comes on top of these, so a library holds 101 categories. With 1,000 symbols each
// numbered category lists 10.
constexpr int kCategories = 100;

// Multiplying by an odd number modulo 2^32 is one-to-one, so different numbers never share an id,
// yet the ids do not sort in number order: 1 gives 2654435761 and 2 wraps to 1013904226. The kind
// keeps symbol ids (1) apart from category ids (2).
GUID NumberedId(DWORD kind, DWORD number) {
    return GUID{number * 2654435761u, static_cast<WORD>(kind), 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
}

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The three index files of a library of `symbols` symbols, written through the formats (ids
// in map order, as the manager writes them).
void WriteLibrary(const std::string& folder, int symbolCount) {
    symbols::StoredBitmap picture;
    picture.width = 64;
    picture.height = 64;
    // 64 pixels of 3 bytes fill 192 bytes, already a multiple of 4, so the rows need no padding.
    picture.widthBytes = 192;
    picture.planes = 1;
    picture.bitsPixel = 24;
    picture.pixels.assign(64 * 192, 0x7F);

    std::map<GUID, std::vector<GUID>, symbols::IdBytesLess> lists;
    std::vector<BYTE> bytes;
    // The header states the count before any record exists, so exactly that many must follow. The
    // map would drop a repeated id, and the count holds because the ids are distinct.
    symbols::PutIndexHeader(bytes, symbols::kSymbolIndexVersion, static_cast<DWORD>(symbolCount),
                            symbols::SymbolIndexHint(64));
    std::map<GUID, symbols::StoredSymbol, symbols::IdBytesLess> sorted;
    for (int i = 0; i < symbolCount; ++i) {
        symbols::StoredSymbol symbol;
        symbol.id = NumberedId(1, static_cast<DWORD>(i));
        symbol.kind = 1;
        const std::string path = "C:\\parts\\symbol-" + std::to_string(i) + ".png";
        symbol.image.assign(path.begin(), path.end());
        // The terminating zero is stored as part of the image path's bytes.
        symbol.image.push_back(0);
        symbol.name = "symbol-" + std::to_string(i);
        symbol.bitmap = picture;
        // Symbols 0, 100, 200 and so on share category 0. The same id formula names the categories
        // below, so each list matches a category record.
        const GUID category = NumberedId(2, static_cast<DWORD>(i % kCategories));
        lists[category].push_back(symbol.id);
        lists[kAllSymbolsCategoryId].push_back(symbol.id);
        // The symbol is moved away here, so the lists take its id first.
        sorted.emplace(symbol.id, std::move(symbol));
    }
    for (const auto& [id, symbol] : sorted)
        symbols::PutSymbolRecord(bytes, symbol);
    WriteFile(folder + "/Symbols.idx", bytes);

    bytes.clear();
    std::map<GUID, std::string, symbols::IdBytesLess> categories;
    categories[kAllSymbolsCategoryId] = "All Symbols";
    for (int c = 0; c < kCategories; ++c)
        categories[NumberedId(2, static_cast<DWORD>(c))] = "category-" + std::to_string(c);
    symbols::PutIndexHeader(bytes, symbols::kCategoryIndexVersion,
                            static_cast<DWORD>(categories.size()), symbols::CategoryIndexHint(32));
    for (const auto& [id, name] : categories)
        symbols::PutCategoryRecord(bytes, {id, name, picture});
    WriteFile(folder + "/Category.idx", bytes);

    bytes.clear();
    // Each symbol is listed twice, once in its category and once in "All Symbols": 1,000 symbols
    // make 2,000 entries in 101 lists.
    symbols::PutIndexHeader(bytes, symbols::kCatToSymbolIndexVersion,
                            static_cast<DWORD>(lists.size()),
                            symbols::CatToSymbolIndexHint(static_cast<std::size_t>(symbolCount)));
    for (const auto& [category, members] : lists)
        symbols::PutListRecord(bytes, category, members.data(), members.size());
    WriteFile(folder + "/CatToSymbol.idx", bytes);
}

// The module's resources (the file names, "All Symbols") and the host's classes, for the run.
struct Environment {
    Environment() {
        // Loading as a data file gives access to the resources without running the module's code.
        resources = LoadLibraryExA(ANNOVEX_RESOURCE_MODULE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        AfxSetResourceHandle(resources);
    }
    HINSTANCE resources = nullptr;
    HostDataClasses classes;
};

// Built on the first call and kept until the program ends. Benchmarks call it before opening a
// manager, so the resource handle is already set.
Environment& TheEnvironment() {
    static Environment environment;
    return environment;
}

// A manager over the folder, opened; its opening's result in *opened.
ISymbolManager* OpenManager(const std::string& folder, HRESULT* opened) {
    CComObject<SymbolManager>* object = nullptr;
    if (FAILED(CComObject<SymbolManager>::CreateInstance(&object)) || object == nullptr)
        std::abort();
    // CreateInstance returns an object with a reference count of 0. This takes the one reference
    // that the caller must release.
    object->AddRef();
    object->SetLibraryPath(folder.c_str());
    *opened = object->OpenLibrary();
    return object;
}

void BM_OpenLibrary(benchmark::State& state) {
    TheEnvironment();
    TempFolder folder;
    const int count = static_cast<int>(state.range(0));
    // Writing the library stays outside the loop and is not timed.
    WriteLibrary(folder.Path(), count);
    for (auto _ : state) {
        HRESULT opened = E_FAIL;
        ISymbolManager* manager = OpenManager(folder.Path(), &opened);
        DWORD categories = 0;
        // Only the count is asked for; no array is passed.
        manager->GetCategories(&categories, nullptr);
        manager->Release();
        // Tested after the release, so a failed pass does not keep its manager. The timed pass
        // covers opening, counting and tearing down.
        if (opened != S_OK || categories != kCategories + 1) {
            state.SkipWithError("the library did not open whole");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// If the cost is linear, the larger library takes about ten times as long and the items per second
// stay level.
BENCHMARK(BM_OpenLibrary)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveLibrary(benchmark::State& state) {
    TheEnvironment();
    TempFolder folder;
    const int count = static_cast<int>(state.range(0));
    WriteLibrary(folder.Path(), count);
    HRESULT opened = E_FAIL;
    ISymbolManager* manager = OpenManager(folder.Path(), &opened);
    // An error set before the loop makes it run no passes, so control falls through to the release
    // below.
    if (opened != S_OK)
        state.SkipWithError("the library did not open");
    for (auto _ : state) {
        // One manager serves all passes, so the time holds only writing, over the same files again
        // and again.
        if (manager->WriteIndiciesToDisk() != S_OK) {
            state.SkipWithError("the library was not written");
            break;
        }
    }
    // Released while the temporary folder still exists; the folder goes when the function returns.
    manager->Release();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SaveLibrary)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

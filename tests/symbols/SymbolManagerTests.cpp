// The symbol manager over a library folder: records, categories and lists with the rules of
// "All Symbols", the pending changes of each index file, opening (with the build of a missing
// library), what a save writes and what a failed or refused save leaves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/StandInHost.h"
#include "symbols/SymbolMaps.h"
#include "symbols/SymbolRecords.h"
#include "symbols/index/IndexFormat.h"
#include "tests/symbols/support/SymbolLibraryFixture.h"

namespace {

using symbols_test::SymbolLibraryFixture;

constexpr GUID kRoof = {0x11111111, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}};
constexpr GUID kWalls = {0x22222222, 2, 2, {2, 2, 2, 2, 2, 2, 2, 2}};
constexpr GUID kPin = {0x33333333, 3, 3, {3, 3, 3, 3, 3, 3, 3, 3}};
constexpr GUID kBolt = {0x44444444, 4, 4, {4, 4, 4, 4, 4, 4, 4, 4}};
constexpr GUID kNut = {0x55555555, 5, 5, {5, 5, 5, 5, 5, 5, 5, 5}};

// A 64 x 64 24-bit picture of one colour.
CBitmap* Picture(BYTE shade) {
    std::vector<BYTE> bits(64 * 192, shade);
    auto* bitmap = new CBitmap();
    EXPECT_TRUE(bitmap->CreateBitmap(64, 64, 1, 24, bits.data()));
    return bitmap;
}

IZELDataMoniker* Moniker(const char* path) {
    IZELDataMoniker* moniker = nullptr;
    EXPECT_EQ(MkCreateMoniker(path, &moniker), S_OK);
    return moniker;
}

// A record the manager takes over: kind 1 names the image, kind 0 a thumbnail and its source.
SymbolStruct* Symbol(const GUID& id, LONG kind, const char* name) {
    const std::string file = std::string("C:\\parts\\") + name;
    return new SymbolStruct{
        id,
        kind,
        Moniker(kind == 0 ? (std::string("C:\\old\\Images\\") + name + "_thumb.tif").c_str()
                          : (file + ".png").c_str()),
        kind == 0 ? Moniker((file + ".dwg").c_str()) : nullptr,
        new CZELString(name),
        Picture(static_cast<BYTE>(id.Data1 & 0xFF))};
}

HRESULT AddCategory(ISymbolManager* manager, const GUID& id, const char* name) {
    CategoryStruct record{id, new CZELString(name), Picture(0x80)};
    return manager->CreateCategory(&record);
}

std::vector<GUID> Members(ISymbolManager* manager, const GUID& category) {
    DWORD count = 0;
    SymbolIdList* list = nullptr;
    if (FAILED(manager->GetSymbolsInCategory(&category, &count, &list)) || list == nullptr)
        return {};
    return std::vector<GUID>(list->GetData(), list->GetData() + list->GetCount());
}

std::vector<std::string> CategoryNames(ISymbolManager* manager) {
    DWORD count = 0;
    EXPECT_EQ(manager->GetCategories(&count, nullptr), S_OK);
    std::vector<CategoryStruct*> records(count);
    EXPECT_EQ(manager->GetCategories(&count, records.data()), S_OK);
    std::vector<std::string> names;
    for (CategoryStruct* record : records)
        names.emplace_back(static_cast<LPCSTR>(*record->name));
    return names;
}

std::string NameOf(ISymbolManager* manager, const GUID& category) {
    CategoryIndex* categories = nullptr;
    EXPECT_EQ(manager->GetCategoryIndex(&categories), S_OK);
    const auto found = categories->find(category);
    return found == categories->end() ? "(none)" : static_cast<LPCSTR>(*found->second->name);
}

LONG Dirty(ISymbolManager* manager) {
    LONG dirty = -1;
    EXPECT_EQ(manager->GetDirtyFlag(&dirty), S_OK);
    return dirty;
}

bool Has(ISymbolManager* manager, const GUID& symbol) {
    SymbolStruct* record = nullptr;
    return manager->GetSymbol(&symbol, &record) == S_OK && record != nullptr;
}

class SymbolManagerTests : public SymbolLibraryFixture {
protected:
    // An open library, built (empty but for "All Symbols") from an empty default library,
    // holding two categories and three symbols: Roof {Pin, Bolt}, Walls {Bolt}.
    ISymbolManager* NewFilledLibrary() {
        ISymbolManager* manager = NewManager();
        EXPECT_EQ(manager->OpenLibrary(), S_OK);
        EXPECT_EQ(AddCategory(manager, kRoof, "Roof"), S_OK);
        EXPECT_EQ(AddCategory(manager, kWalls, "Walls"), S_OK);
        EXPECT_EQ(manager->AddSymbolToLibrary(Symbol(kPin, 1, "Pin")), S_OK);
        EXPECT_EQ(manager->AddSymbolToLibrary(Symbol(kBolt, 0, "Bolt")), S_OK);
        EXPECT_EQ(manager->AddSymbolToLibrary(Symbol(kNut, 1, "Nut")), S_OK);
        EXPECT_EQ(manager->AddSymbolToCategory(&kPin, &kRoof), S_OK);
        EXPECT_EQ(manager->AddSymbolToCategory(&kBolt, &kRoof), S_OK);
        EXPECT_EQ(manager->AddSymbolToCategory(&kBolt, &kWalls), S_OK);
        EXPECT_EQ(Dirty(manager), 0);
        return manager;
    }
};

TEST_F(SymbolManagerTests, ALibrarySavedAndReopenedHoldsTheSameRecords) {
    ISymbolManager* manager = NewFilledLibrary();
    ASSERT_EQ(manager->RenameCategory(&kWalls, "Outer walls"), S_OK);
    manager->Release();  // the final release saves the rename

    ISymbolManager* reopened = NewManager();
    ASSERT_EQ(reopened->OpenLibrary(), S_OK);
    // Map order: ids as bytes in memory order ("All Symbols" is {55A71105-...}: 05 11 A7 55).
    EXPECT_EQ(CategoryNames(reopened),
              (std::vector<std::string>{"All Symbols", "Roof", "Outer walls"}));
    EXPECT_EQ(Members(reopened, kRoof), (std::vector<GUID>{kPin, kBolt}));
    EXPECT_EQ(Members(reopened, kAllSymbolsCategoryId), (std::vector<GUID>{kPin, kBolt}));
    SymbolStruct* bolt = nullptr;
    ASSERT_EQ(reopened->GetSymbol(&kBolt, &bolt), S_OK);
    EXPECT_EQ(bolt->kind, 0);
    EXPECT_EQ(std::string(*bolt->name), "Bolt");
    EXPECT_EQ(std::string(MkGetLocalCopyPath(bolt->image)), "C:\\old\\Images\\Bolt_thumb.tif");
    EXPECT_EQ(std::string(MkGetLocalCopyPath(bolt->source)), "C:\\parts\\Bolt.dwg");
    BITMAP fields{};
    ASSERT_NE(bolt->bitmap->GetBitmap(&fields), 0);
    EXPECT_EQ(fields.bmWidth, 64);
    EXPECT_EQ(fields.bmBitsPixel, 24);
    std::vector<BYTE> bits(64 * 192);
    EXPECT_EQ(bolt->bitmap->GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data()),
              bits.size());
    EXPECT_EQ(bits, std::vector<BYTE>(64 * 192, 0x44));
    SymbolStruct* pin = nullptr;
    ASSERT_EQ(reopened->GetSymbol(&kPin, &pin), S_OK);
    EXPECT_EQ(pin->kind, 1);
    EXPECT_EQ(pin->source, nullptr);
    EXPECT_EQ(Dirty(reopened), 0);
    reopened->Release();

    // The files in the order of the maps (ids as bytes in memory order), with their counts.
    const std::vector<BYTE> categories = LibraryBytes("Category.idx");
    ASSERT_GE(categories.size(), 12u);
    DWORD header[3];
    std::memcpy(header, categories.data(), sizeof header);
    EXPECT_EQ(header[0], 2u);
    EXPECT_EQ(header[1], 3u);
    // The longest name block, "Outer walls": 2 x 12 bytes.
    EXPECT_EQ(header[2], 16448u + 24u);
    // A category record: 52 + its name block + 24 x 512 pixel bytes.
    DWORD firstLength = 0;
    std::memcpy(&firstLength, categories.data() + 12, 4);
    EXPECT_EQ(firstLength, 52u + 24u + 12288u);
}

TEST_F(SymbolManagerTests, AllSymbolsHoldsEverySymbolAndRemovingFromItDeletes) {
    ISymbolManager* manager = NewFilledLibrary();
    // Adding again changes nothing.
    EXPECT_EQ(manager->AddSymbolToCategory(&kPin, &kRoof), S_OK);
    EXPECT_EQ(Members(manager, kRoof), (std::vector<GUID>{kPin, kBolt}));
    EXPECT_EQ(Dirty(manager), 0);

    // Leaving an ordinary category keeps the symbol.
    EXPECT_EQ(manager->DeleteSymbolFromCategory(&kBolt, &kWalls), S_OK);
    EXPECT_TRUE(Members(manager, kWalls).empty());
    EXPECT_TRUE(Has(manager, kBolt));
    // Leaving "All Symbols" deletes it from the library and from every list.
    EXPECT_EQ(manager->DeleteSymbolFromCategory(&kBolt, &kAllSymbolsCategoryId), S_OK);
    EXPECT_FALSE(Has(manager, kBolt));
    EXPECT_EQ(Members(manager, kRoof), (std::vector<GUID>{kPin}));
    EXPECT_EQ(Members(manager, kAllSymbolsCategoryId), (std::vector<GUID>{kPin}));

    // Deleting an ordinary category keeps its symbols; one that never had a list just goes.
    EXPECT_EQ(manager->DeleteCategory(&kRoof), S_OK);
    EXPECT_TRUE(Has(manager, kPin));
    EXPECT_EQ(manager->DeleteCategory(&kWalls), S_OK);
    EXPECT_EQ(CategoryNames(manager), (std::vector<std::string>{"All Symbols"}));

    // Deleting "All Symbols" deletes what it holds and keeps its record, without a list until
    // a symbol is added again.
    ASSERT_EQ(AddCategory(manager, kRoof, "Roof"), S_OK);
    ASSERT_EQ(manager->AddSymbolToCategory(&kPin, &kRoof), S_OK);
    EXPECT_EQ(manager->DeleteCategory(&kAllSymbolsCategoryId), S_OK);
    EXPECT_FALSE(Has(manager, kPin));
    EXPECT_TRUE(Members(manager, kRoof).empty());
    EXPECT_TRUE(Has(manager, kNut));  // never in a category
    DWORD count = 0;
    EXPECT_EQ(manager->GetSymbolsInCategory(&kAllSymbolsCategoryId, &count, nullptr), E_INVALIDARG);
    EXPECT_EQ(CategoryNames(manager), (std::vector<std::string>{"All Symbols", "Roof"}));
    ASSERT_EQ(manager->AddSymbolToCategory(&kNut, &kAllSymbolsCategoryId), S_OK);
    EXPECT_EQ(Members(manager, kAllSymbolsCategoryId), (std::vector<GUID>{kNut}));
    manager->Release();
}

TEST_F(SymbolManagerTests, EachFileKeepsItsChangesUntilItIsWritten) {
    ISymbolManager* manager = NewFilledLibrary();
    // A rename waits for Category.idx; an add writes only CatToSymbol.idx, so the rename is
    // still pending and still saved at close.
    ASSERT_EQ(manager->RenameCategory(&kRoof, "Roofs"), S_OK);
    EXPECT_EQ(Dirty(manager), 1);
    ASSERT_EQ(manager->AddSymbolToCategory(&kNut, &kWalls), S_OK);
    EXPECT_EQ(Dirty(manager), 1);
    // A deletion waits for Symbols.idx; a new category writes only Category.idx.
    ASSERT_EQ(manager->DeleteSymbolFromLibrary(&kPin), S_OK);
    ASSERT_EQ(AddCategory(manager, kNut, "Fasteners"), S_OK);
    EXPECT_EQ(Dirty(manager), 1);
    EXPECT_EQ(manager->CloseLibrary(), S_OK);

    ISymbolManager* reopened = NewManager();
    ASSERT_EQ(reopened->OpenLibrary(), S_OK);
    EXPECT_EQ(NameOf(reopened, kRoof), "Roofs");
    EXPECT_FALSE(Has(reopened, kPin));
    EXPECT_EQ(Members(reopened, kWalls), (std::vector<GUID>{kBolt, kNut}));
    reopened->Release();
    manager->Release();
}

TEST_F(SymbolManagerTests, AnOlderFileIsReadAndTheLibraryWrittenAgainAsVersion2) {
    ISymbolManager* original = NewFilledLibrary();
    original->Release();
    // Category.idx of version 1, written by hand: "Roof" alone (8-bit name), no "All Symbols".
    // clang-format off
    const std::vector<BYTE> old = {
        1, 0, 0, 0,  1, 0, 0, 0,  0, 0x40, 0, 0,        // version 1, one record, a hint
        69, 0, 0, 0,                                      // 52 + 5 + 12
        0x11, 0x11, 0x11, 0x11, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1,
        5, 0, 0, 0, 'R', 'o', 'o', 'f', 0,
        0, 0, 0, 0,  2, 0, 0, 0,  2, 0, 0, 0,  6, 0, 0, 0,  1, 0, 0, 0,  24, 0, 0, 0,
        12, 0, 0, 0,  1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // clang-format on
    library_.Write("Category.idx", old);
    ISymbolManager* manager = NewManager();
    ASSERT_EQ(manager->OpenLibrary(), S_OK);
    EXPECT_EQ(Dirty(manager), 0);
    manager->Release();
    const std::vector<BYTE> now = LibraryBytes("Category.idx");
    ASSERT_GE(now.size(), 12u);
    EXPECT_EQ(now[0], 2);
    EXPECT_EQ(now[4], 2);  // "All Symbols" made again, and "Roof"
    // "Roof"'s record, now with its UTF-16 name: 52 + 10 + 12 bytes after "All Symbols".
    const std::size_t roof = now.size() - (52 + 10 + 12);
    const std::vector<BYTE> record(now.begin() + static_cast<std::ptrdiff_t>(roof), now.end());
    // clang-format off
    const std::vector<BYTE> expected = {
        74, 0, 0, 0,
        0x11, 0x11, 0x11, 0x11, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1,
        10, 0, 0, 0, 'R', 0, 'o', 0, 'o', 0, 'f', 0, 0, 0,
        0, 0, 0, 0,  2, 0, 0, 0,  2, 0, 0, 0,  6, 0, 0, 0,  1, 0, 0, 0,  24, 0, 0, 0,
        12, 0, 0, 0,  1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // clang-format on
    EXPECT_EQ(record, expected);
}

TEST_F(SymbolManagerTests, NothingIsWrittenOverFilesThatWereNeverRead) {
    // A library whose Category.idx is of a newer version: the opening fails, says so, and
    // neither it nor the add methods, a save or the final release write anything.
    ISymbolManager* original = NewFilledLibrary();
    original->Release();
    std::vector<BYTE> newer = LibraryBytes("Category.idx");
    newer[0] = 3;
    library_.Write("Category.idx", newer);
    const std::vector<BYTE> lists = LibraryBytes("CatToSymbol.idx");

    ISymbolManager* manager = NewManager();
    EXPECT_EQ(manager->OpenLibrary(), E_FAIL);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("has version 3"), std::string::npos) << Messages()[0];
    EXPECT_EQ(manager->AddSymbolToCategory(&kNut, &kRoof), E_FAIL);
    EXPECT_EQ(manager->WriteIndiciesToDisk(), E_FAIL);
    EXPECT_EQ(manager->WriteCategoryToSymbolIndexToDisk(), E_FAIL);
    EXPECT_EQ(manager->CloseLibrary(), S_OK);
    ASSERT_EQ(manager->AddSymbolToCategory(&kNut, &kRoof), E_FAIL);
    manager->Release();
    EXPECT_EQ(LibraryBytes("Category.idx"), newer);
    EXPECT_EQ(LibraryBytes("CatToSymbol.idx"), lists);

    // One lost file never makes the default library replace the other two.
    std::filesystem::remove(LibraryFile("Category.idx"));
    ISymbolManager* rebuilt = NewManager();
    EXPECT_EQ(rebuilt->OpenLibrary(), E_FAIL);
    rebuilt->Release();
    EXPECT_FALSE(std::filesystem::exists(LibraryFile("Category.idx")));
    EXPECT_EQ(LibraryBytes("CatToSymbol.idx"), lists);
}

TEST_F(SymbolManagerTests, ADamagedFileKeepsWhatCameBeforeAndItsOldBytes) {
    ISymbolManager* original = NewFilledLibrary();
    original->Release();
    // Cut inside the last symbol record.
    std::vector<BYTE> cut = LibraryBytes("Symbols.idx");
    cut.resize(cut.size() - 100);
    library_.Write("Symbols.idx", cut);

    ISymbolManager* manager = NewManager();
    ASSERT_EQ(manager->OpenLibrary(), S_OK);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("record 3"), std::string::npos) << Messages()[0];
    // The records are in id order: Pin and Bolt stay, Nut is lost.
    EXPECT_TRUE(Has(manager, kPin));
    EXPECT_TRUE(Has(manager, kBolt));
    EXPECT_FALSE(Has(manager, kNut));
    EXPECT_EQ(ReadWholeFile(LibraryFile("Symbols.idx.damaged")), cut);
    manager->Release();
}

TEST_F(SymbolManagerTests, AWriteThatFailsHalfWayLeavesThePreviousFile) {
    ISymbolManager* manager = NewFilledLibrary();
    const std::vector<BYTE> before = LibraryBytes("Symbols.idx");
    ASSERT_EQ(manager->DeleteSymbolFromLibrary(&kNut), S_OK);
    // A disk that fills up: no file may grow past 16 KB (three pictures need 37 KB).
    signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 16384;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const HRESULT failed = manager->WriteSymbolIndexToDisk();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    EXPECT_EQ(failed, E_FAIL);
    EXPECT_EQ(LibraryBytes("Symbols.idx"), before);
    EXPECT_EQ(Dirty(manager), 1);
    for (const auto& entry : std::filesystem::directory_iterator(library_.Path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    // The next save tries again.
    EXPECT_EQ(manager->WriteIndiciesToDisk(), S_OK);
    EXPECT_EQ(Dirty(manager), 0);
    EXPECT_LT(LibraryBytes("Symbols.idx").size(), before.size());
    manager->Release();
}

TEST_F(SymbolManagerTests, ThePathIsCopiedOutAndChangingItClosesTheOldLibrary) {
    ISymbolManager* manager = NewFilledLibrary();
    const std::string path = library_.Path();
    ULONG length = 0;
    EXPECT_EQ(manager->GetLibraryPath(&length, nullptr), S_OK);
    EXPECT_EQ(length, path.size());
    std::vector<char> buffer(path.size() + 1, 'x');
    EXPECT_EQ(manager->GetLibraryPath(&length, buffer.data()), E_INVALIDARG);
    EXPECT_EQ(buffer[0], 'x');
    length = static_cast<ULONG>(buffer.size());
    EXPECT_EQ(manager->GetLibraryPath(&length, buffer.data()), S_OK);
    EXPECT_EQ(std::string(buffer.data()), path);
    EXPECT_EQ(manager->GetLibraryPath(nullptr, buffer.data()), E_POINTER);
    EXPECT_EQ(manager->SetLibraryPath(nullptr), E_INVALIDARG);

    // Another folder: the rename is saved in the old one, nothing of it reaches the new one.
    ASSERT_EQ(manager->RenameCategory(&kRoof, "Roofs"), S_OK);
    TempFolder other;
    ASSERT_EQ(manager->SetLibraryPath(other.Path().c_str()), S_OK);
    EXPECT_EQ(CategoryNames(manager).size(), 0u);
    EXPECT_EQ(manager->WriteIndiciesToDisk(), E_FAIL);
    EXPECT_TRUE(std::filesystem::is_empty(other.Path()));
    ASSERT_EQ(manager->SetLibraryPath(path.c_str()), S_OK);
    ASSERT_EQ(manager->OpenLibrary(), S_OK);
    EXPECT_EQ(NameOf(manager, kRoof), "Roofs");

    // An empty path reads and writes nothing.
    ASSERT_EQ(manager->SetLibraryPath(""), S_OK);
    EXPECT_EQ(manager->OpenLibrary(), E_FAIL);
    EXPECT_EQ(manager->ReadSymbolIndexFromDisk(), E_FAIL);
    EXPECT_EQ(manager->WriteSymbolIndexToDisk(), E_FAIL);
    manager->Release();
}

TEST_F(SymbolManagerTests, RepeatedIdsKeepTheFirstSymbolAndTheLastCategory) {
    ISymbolManager* original = NewFilledLibrary();
    original->Release();
    // Each file's first record written twice over, the header's count raised to match.
    for (const char* name : {"Category.idx", "Symbols.idx", "CatToSymbol.idx"}) {
        std::vector<BYTE> bytes = LibraryBytes(name);
        DWORD count = 0;
        DWORD length = 0;
        std::memcpy(&count, bytes.data() + 4, 4);
        std::memcpy(&length, bytes.data() + 12, 4);
        std::vector<BYTE> first(bytes.begin() + 12, bytes.begin() + 12 + length);
        // The copies are told apart: the category's by its name, the list's by holding
        // nothing.
        if (std::string(name) == "Category.idx")
            first[4 + 16 + 4] = 'Z';
        if (std::string(name) == "CatToSymbol.idx")
            first[4 + 16] = 0;
        bytes.insert(bytes.end(), first.begin(), first.end());
        ++count;
        std::memcpy(bytes.data() + 4, &count, 4);
        library_.Write(name, bytes);
    }
    ISymbolManager* manager = NewManager();
    ASSERT_EQ(manager->OpenLibrary(), S_OK);
    EXPECT_EQ(NameOf(manager, kAllSymbolsCategoryId), "Zll Symbols");
    EXPECT_EQ(Members(manager, kAllSymbolsCategoryId), (std::vector<GUID>{kPin, kBolt}));
    SymbolIndex* symbols = nullptr;
    ASSERT_EQ(manager->GetSymbolIndex(&symbols), S_OK);
    EXPECT_EQ(symbols->size(), 3u);
    SymbolStruct* pin = nullptr;
    ASSERT_EQ(manager->GetSymbol(&kPin, &pin), S_OK);
    EXPECT_EQ(std::string(*pin->name), "Pin");
    manager->Release();
}

TEST_F(SymbolManagerTests, AMissingLibraryIsBuiltFromTheInstallationsDefault) {
    DefaultLibraryFile("Doors/hinge.png", "grey-8.png");
    DefaultLibraryFile("Doors/Handles/knob.gif", "tool.gif");
    DefaultLibraryFile("loose.bmp", "tool-24.bmp");
    // A file that is not a picture needs the thumbnailer: no symbol, one message.
    DefaultLibraryFile("Doors/frame.dwg", "tool.gif");
    DefaultLibraryFile("Doors/sill.dwg", "tool.gif");
    // A link back up the tree is not followed.
    std::filesystem::create_directory_symlink(install_.Path() + "/etc/SymbolLibrary",
                                              install_.Path() + "/etc/SymbolLibrary/Doors/Up");

    ISymbolManager* manager = NewManager();
    ASSERT_EQ(manager->OpenLibrary(), S_OK);
    std::vector<std::string> names = CategoryNames(manager);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"All Symbols", "Doors", "Handles"}));
    SymbolIndex* symbols = nullptr;
    ASSERT_EQ(manager->GetSymbolIndex(&symbols), S_OK);
    std::vector<std::string> symbolNames;
    for (const auto& [id, record] : *symbols) {
        symbolNames.emplace_back(static_cast<LPCSTR>(*record->name));
        EXPECT_EQ(record->kind, 1);
        EXPECT_NE(record->bitmap->GetSafeHandle(), nullptr);
    }
    std::sort(symbolNames.begin(), symbolNames.end());
    EXPECT_EQ(symbolNames, (std::vector<std::string>{"hinge", "knob", "loose"}));
    // The loose file is in no category; the others in theirs and in "All Symbols".
    EXPECT_EQ(Members(manager, kAllSymbolsCategoryId).size(), 2u);
    const std::vector<std::string> shown = Messages();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Could not start thumbnailer application."),
              1);
    EXPECT_EQ(Dirty(manager), 0);
    manager->Release();
    EXPECT_TRUE(std::filesystem::exists(LibraryFile("CatToSymbol.idx")));

    // Without an installation nothing is built and nothing written.
    TempFolder empty;
    unsetenv("ZEL_INSTALL");
    ISymbolManager* none = NewManager(empty.Path());
    EXPECT_EQ(none->OpenLibrary(), E_FAIL);
    none->Release();
    EXPECT_TRUE(std::filesystem::is_empty(empty.Path()));
}

TEST_F(SymbolManagerTests, NullArgumentsAndTwoCallCounts) {
    ISymbolManager* manager = NewFilledLibrary();
    DWORD count = 1;
    CategoryStruct* one[1] = {};
    EXPECT_EQ(manager->GetCategories(&count, one), E_FAIL);
    EXPECT_EQ(count, 3u);
    CategoryStruct* room[5] = {};
    count = 5;
    EXPECT_EQ(manager->GetCategories(&count, room), S_OK);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(room[3], nullptr);
    EXPECT_EQ(manager->GetCategories(nullptr, room), E_POINTER);
    SymbolStruct* record = reinterpret_cast<SymbolStruct*>(room);
    EXPECT_EQ(manager->GetSymbol(&kRoof, &record), E_FAIL);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(manager->GetSymbol(nullptr, &record), E_POINTER);
    EXPECT_EQ(manager->AddSymbolToLibrary(nullptr), E_POINTER);
    EXPECT_EQ(manager->CreateCategory(nullptr), E_POINTER);
    EXPECT_EQ(manager->AddSymbolToCategory(&kPin, nullptr), E_POINTER);
    EXPECT_EQ(manager->RenameCategory(&kPin, "x"), S_FALSE);
    EXPECT_EQ(manager->GetDirtyFlag(nullptr), E_POINTER);
    EXPECT_EQ(manager->GetSymbolIndex(nullptr), E_POINTER);
    // A symbol whose id is taken stays the caller's.
    SymbolStruct* again = Symbol(kPin, 1, "Other");
    EXPECT_EQ(manager->AddSymbolToLibrary(again), S_OK);
    SymbolStruct* kept = nullptr;
    ASSERT_EQ(manager->GetSymbol(&kPin, &kept), S_OK);
    EXPECT_NE(kept, again);
    symbols::FreeSymbolRecord(again);
    // A category created again replaces the record (the old one is freed).
    ASSERT_EQ(AddCategory(manager, kRoof, "Roof again"), S_OK);
    EXPECT_EQ(NameOf(manager, kRoof), "Roof again");
    manager->Release();
}

TEST_F(SymbolManagerTests, TheHostRunsItAndItsLastReleaseSavesTheLibrary) {
    ISymbolManager* made = NewFilledLibrary();
    ASSERT_EQ(made->RenameCategory(&kRoof, "Roofs"), S_OK);
    {
        host::StandInHost host;
        host.Symbols().Run(made);
        made->Release();
        // As a markup manager finds it: the running objects of its class, then the interface.
        ULONG count = 1;
        ULONG handle = 0;
        ASSERT_EQ(host.Broker().EnumRunningObjectsByClass(CLSID_SymbolManager, &count, &handle),
                  S_OK);
        ASSERT_EQ(count, 1u);
        ISymbolManager* found = nullptr;
        ASSERT_EQ(host.Broker().GetInterface(handle, IID_PPV_ARGS(&found)), S_OK);
        EXPECT_EQ(Dirty(found), 1);
        found->Release();
        host.ReleaseModuleObjects();
        EXPECT_TRUE(host.Problems().empty());
    }
    ISymbolManager* reopened = NewManager();
    ASSERT_EQ(reopened->OpenLibrary(), S_OK);
    EXPECT_EQ(NameOf(reopened, kRoof), "Roofs");
    reopened->Release();
}

}  // namespace

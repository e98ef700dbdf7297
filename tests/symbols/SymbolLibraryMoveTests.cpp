// Moving the symbol library: a folder that holds no library gets a copy of the old one, with its
// thumbnails, and the thumbnails' monikers point into the new folder; a folder that holds one is
// opened as it is; a move that fails leaves the library where it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "symbols/SymbolMaps.h"
#include "tests/symbols/support/SymbolLibraryFixture.h"

namespace {

using symbols_test::SymbolLibraryFixture;

// The two ids differ, so neither record is turned away as a duplicate. Bolt stands for a symbol
// whose image lies inside the library folder, pin for one whose image lies elsewhere.
constexpr GUID kBolt = {0x44444444, 4, 4, {4, 4, 4, 4, 4, 4, 4, 4}};
constexpr GUID kPin = {0x33333333, 3, 3, {3, 3, 3, 3, 3, 3, 3, 3}};

// The caller owns the returned reference: a test either releases it or hands it over inside a
// record.
IZELDataMoniker* Moniker(const std::string& path) {
    IZELDataMoniker* moniker = nullptr;
    EXPECT_EQ(MkCreateMoniker(path.c_str(), &moniker), S_OK);
    return moniker;
}

// An unknown symbol gives "(none)" instead of a test failure, so a test can also assert that a
// symbol is absent.
std::string ImageOf(ISymbolManager* manager, const GUID& symbol) {
    SymbolStruct* record = nullptr;
    if (manager->GetSymbol(&symbol, &record) != S_OK)
        return "(none)";
    return static_cast<LPCSTR>(MkGetLocalCopyPath(record->image));
}

class SymbolLibraryMoveTests : public SymbolLibraryFixture {
protected:
    // A library with a thumbnail symbol (its picture in Images) and an image symbol.
    ISymbolManager* NewLibrary() {
        // The library must be open before anything is added, because the manager refuses to change
        // a library it has not read.
        ISymbolManager* manager = NewManager();
        EXPECT_EQ(manager->OpenLibrary(), S_OK);
        std::filesystem::create_directory(library_.Path() + "/Images");
        // Nine bytes of text stand in for a picture; the copy is later recognised by that size.
        library_.Write("Images/bolt_thumb.tif", std::string("thumbnail"));
        auto* bitmap = new CBitmap();
        // The manager takes over the record with its monikers, name and bitmap, so nothing here is
        // freed by the test.
        EXPECT_EQ(manager->AddSymbolToLibrary(new SymbolStruct{
                      kBolt, 0, Moniker(library_.Path() + "\\Images\\bolt_thumb.tif"),
                      Moniker("C:\\parts\\bolt.dwg"), new CZELString("bolt"), bitmap}),
                  S_OK);
        EXPECT_EQ(manager->AddSymbolToLibrary(
                      new SymbolStruct{kPin, 1, Moniker("C:\\parts\\pin.png"), nullptr,
                                       new CZELString("pin"), new CBitmap()}),
                  S_OK);
        EXPECT_EQ(manager->AddSymbolToCategory(&kBolt, &kAllSymbolsCategoryId), S_OK);
        return manager;
    }
};

TEST_F(SymbolLibraryMoveTests, AFolderWithoutALibraryGetsACopyAndThumbnailsFollow) {
    ISymbolManager* manager = NewLibrary();
    TempFolder elsewhere;
    // Neither "new" nor "library" exists yet, so the move has to create both levels.
    const std::string target = elsewhere.Path() + "/new/library";
    IZELDataMoniker* from = Moniker(library_.Path());
    IZELDataMoniker* to = Moniker(target);
    ASSERT_EQ(manager->MoveLibrary(from, to), S_OK);
    ULONG length = 0;
    // The first call reports the length without the terminating null; the second must be given the
    // full buffer size, one more, or it is refused.
    manager->GetLibraryPath(&length, nullptr);
    std::vector<char> path(length + 1);
    length = static_cast<ULONG>(path.size());
    ASSERT_EQ(manager->GetLibraryPath(&length, path.data()), S_OK);
    // The expected paths start from the manager's own form of the folder, since target is written
    // with forward slashes.
    const std::string windowsTarget = path.data();
    EXPECT_EQ(ImageOf(manager, kBolt), windowsTarget + "\\Images\\bolt_thumb.tif");
    // Pin's image was never under the old library folder, so its moniker must not change.
    EXPECT_EQ(ImageOf(manager, kPin), "C:\\parts\\pin.png");
    EXPECT_EQ(TempFolder::ReadBytes(target + "/Images/bolt_thumb.tif").size(), 9u);
    // The re-pointed monikers are written at once.
    LONG dirty = -1;
    // Asked before the release, because the final release would save pending changes and hide a
    // missing write.
    manager->GetDirtyFlag(&dirty);
    EXPECT_EQ(dirty, 0);
    manager->Release();
    // A second manager knows only what is on disk, which proves that the new monikers were saved.
    ISymbolManager* reopened = NewManager(target);
    ASSERT_EQ(reopened->OpenLibrary(), S_OK);
    EXPECT_EQ(ImageOf(reopened, kBolt), windowsTarget + "\\Images\\bolt_thumb.tif");
    reopened->Release();
    // The old library is left as it was.
    EXPECT_TRUE(std::filesystem::exists(LibraryFile("Symbols.idx")));
    from->Release();
    to->Release();
}

TEST_F(SymbolLibraryMoveTests, AFolderThatHoldsALibraryIsOpenedAsItIs) {
    ISymbolManager* other = NewManager();
    TempFolder existing;
    ASSERT_EQ(other->SetLibraryPath(existing.Path().c_str()), S_OK);
    ASSERT_EQ(other->OpenLibrary(), S_OK);  // an empty library there
    other->Release();

    ISymbolManager* manager = NewLibrary();
    IZELDataMoniker* from = Moniker(library_.Path());
    IZELDataMoniker* to = Moniker(existing.Path());
    ASSERT_EQ(manager->MoveLibrary(from, to), S_OK);
    // The library already there is empty, so bolt is unknown after the move.
    EXPECT_EQ(ImageOf(manager, kBolt), "(none)");
    EXPECT_FALSE(std::filesystem::exists(existing.Path() + "/Images"));
    manager->Release();
    from->Release();
    to->Release();
}

TEST_F(SymbolLibraryMoveTests, AFailedMoveLeavesTheLibraryWhereItWas) {
    ISymbolManager* manager = NewLibrary();
    TempFolder elsewhere;
    // A plain file in the middle of the target path makes creating the folder fail whatever the
    // permissions.
    elsewhere.Write("taken", std::string("a file, not a folder"));
    IZELDataMoniker* from = Moniker(library_.Path());
    IZELDataMoniker* to = Moniker(elsewhere.Path() + "/taken/library");
    EXPECT_EQ(manager->MoveLibrary(from, to), E_FAIL);
    ULONG length = 0;
    manager->GetLibraryPath(&length, nullptr);
    EXPECT_EQ(length, library_.Path().size());
    EXPECT_EQ(ImageOf(manager, kPin), "C:\\parts\\pin.png");
    // The same target gave E_FAIL above, so E_POINTER here comes from the null argument.
    EXPECT_EQ(manager->MoveLibrary(nullptr, to), E_POINTER);
    manager->Release();
    from->Release();
    to->Release();
}

}  // namespace

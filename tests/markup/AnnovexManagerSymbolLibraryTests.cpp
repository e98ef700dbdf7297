// The markup manager's connection to the running symbol manager: found through the broker,
// pointed at the library folder (by default "SymbolLibrary" in the user's documents, made with
// its "Images" folder), kept only once it has its path, and the index files written at the
// manager's release only when the library changed.
#include <stdlib.h>

#include <filesystem>

#include "platform/kernel/PathForm.h"
#include "tests/markup/support/MarkupManagerFixture.h"
#include "tests/markup/support/SymbolManagerDouble.h"
#include "tests/support/TempFolder.h"

namespace markup_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SymbolLibraryTest : public MarkupManagerTest {
protected:
    void SetUp() override {
        MarkupManagerTest::SetUp();
        // The host's own symbol-manager service stands aside for the double.
        host_.StopService(CLSID_SymbolManager);
        setenv("ANNOVEX_DOCUMENTS", (documents_.Path() + "/Documents").c_str(), 1);
    }
    void TearDown() override {
        CloseManagerView();
        MarkupManagerTest::TearDown();
        unsetenv("ANNOVEX_DOCUMENTS");
    }
    void RunSymbolManager() { symbols_.RunIn(host_); }
    // A manager bound as far as the view lets it: the broker is bound first, whatever follows.
    void MakeManagerWithBroker() {
        MakeBoundManager(host_.OpenView());
        manager_->NotifyObjCreate();
        host_.Log().Clear();
    }
    std::vector<std::string> SymbolCalls() { return host_.Log().LinesOf("SymbolManager."); }

    TempFolder documents_;
    SymbolManagerDouble symbols_{host_.Context()};
};

TEST_F(SymbolLibraryTest, EmptyFolderSettingConnectsToTheDocumentsLibrary) {
    RunSymbolManager();
    MakeManagerWithBroker();
    EXPECT_EQ(object_->ConnectSymbolLibrary(), S_OK);

    const std::filesystem::path library = documents_.Path() + "/Documents/SymbolLibrary";
    EXPECT_TRUE(std::filesystem::is_directory(library / "Images"));
    EXPECT_EQ(ToPosixPath(symbols_.libraryPath.c_str()), library.string());
    EXPECT_EQ(CString(object_->SymbolSettings().symbolLibraryFolder), symbols_.libraryPath.c_str());
    EXPECT_TRUE(object_->HoldsSymbolManager());
    EXPECT_EQ(symbols_.References(), 1u);
    // Connected once: a second call asks nothing.
    EXPECT_EQ(object_->ConnectSymbolLibrary(), S_OK);
    EXPECT_THAT(SymbolCalls(),
                ElementsAre("SymbolManager.SetLibraryPath(\"" + symbols_.libraryPath + "\")"));
}

TEST_F(SymbolLibraryTest, SetFolderIsUsedAndAnExistingOneIsFine) {
    RunSymbolManager();
    MakeManagerWithBroker();
    const std::string chosen = documents_.Path() + "/chosen";
    std::filesystem::create_directories(chosen + "/Images");
    object_->SymbolSettings().symbolLibraryFolder = ToWindowsPath(chosen).c_str();

    EXPECT_EQ(object_->ConnectSymbolLibrary(), S_OK);
    EXPECT_EQ(ToPosixPath(symbols_.libraryPath.c_str()), chosen);
    EXPECT_FALSE(std::filesystem::exists(documents_.Path() + "/Documents/SymbolLibrary"));
}

// What keeps the manager unconnected; each failure leaves nothing held, so a later call tries
// again.
TEST_F(SymbolLibraryTest, UnconnectedWhenTheManagerOrTheFolderCannotBeHad) {
    struct Case {
        const char* name;
        bool running;
        bool bindBroker;
        const char* failingCall;
        bool documentsUnusable;
        HRESULT expected;
    };
    const Case cases[] = {
        // First, before any case has stored a library folder in the host's preferences.
        {"no documents folder", true, true, nullptr, true, E_FAIL},
        {"no broker bound yet", true, false, nullptr, false, E_FAIL},
        {"no symbol manager running", false, true, nullptr, false, E_FAIL},
        {"the search fails", true, true, "ObjectBroker.EnumRunningObjectsByClass(", false,
         E_UNEXPECTED},
        {"the interface is refused", true, true, "ObjectBroker.GetInterface(SymbolManager", false,
         E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::StandInHost& host = host_;
        if (c.running) {
            RunSymbolManager();
        }
        if (c.documentsUnusable) {
            // A file where the documents folder would be made, before the manager loads its
            // preferences: the stored library folder defaults to the documents folder too.
            documents_.Write("blocked", std::vector<BYTE>{});
            setenv("ANNOVEX_DOCUMENTS", documents_.File("blocked/Documents").c_str(), 1);
        }
        if (c.bindBroker) {
            MakeManagerWithBroker();
        } else {
            MakeBoundManager(host.OpenView());
        }
        if (c.failingCall != nullptr) {
            host.Faults().Fail(c.failingCall, c.expected);
        }
        EXPECT_EQ(object_->ConnectSymbolLibrary(), c.expected);
        EXPECT_FALSE(object_->HoldsSymbolManager());
        EXPECT_EQ(symbols_.References(), 0u);
        EXPECT_THAT(SymbolCalls(), IsEmpty());
        EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
        ReleaseManager();
        host.Broker().StopRunning(CLSID_SymbolManager);
        setenv("ANNOVEX_DOCUMENTS", (documents_.Path() + "/Documents").c_str(), 1);
    }
}

TEST_F(SymbolLibraryTest, ReleaseWritesTheIndexFilesOnlyWhenTheLibraryChanged) {
    for (LONG dirty : {0, 1}) {
        SCOPED_TRACE(dirty);
        RunSymbolManager();
        MakeManagerWithBroker();
        ASSERT_EQ(object_->ConnectSymbolLibrary(), S_OK);
        symbols_.dirty = dirty;
        manager_->NotifyObjDestroy();
        host_.Log().Clear();
        ReleaseManager();
        std::vector<std::string> expected = {"SymbolManager.GetDirtyFlag()"};
        if (dirty != 0) {
            expected.push_back("SymbolManager.WriteIndiciesToDisk()");
        }
        EXPECT_EQ(SymbolCalls(), expected);
        EXPECT_EQ(symbols_.References(), 0u);
        host_.Broker().StopRunning(CLSID_SymbolManager);
    }
}

TEST_F(SymbolLibraryTest, ShowingTheDialogConnectsFirst) {
    MakeManagerWithBroker();
    // Without a symbol manager nothing is shown, and that is no error.
    EXPECT_EQ(object_->ShowSymbolManager(), S_OK);
    RunSymbolManager();
    EXPECT_EQ(object_->ShowSymbolManager(), S_OK);
    EXPECT_THAT(SymbolCalls(), ElementsAre(::testing::StartsWith("SymbolManager.SetLibraryPath("),
                                           "SymbolManager.ShowSymbolManagerDialog()"));
}

}  // namespace
}  // namespace markup_testing

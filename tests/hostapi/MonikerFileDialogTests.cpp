// The moniker file dialog through the dialog driver: the request the person sees, one file or
// several as counted monikers naming the chosen paths, and Cancel leaving nothing chosen.
#include "hostapi/MonikerFileDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/DialogScript.h"
#include "platform/kernel/PathForm.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr DWORD kOpenOne = OFN_EXPLORER | OFN_FILEMUSTEXIST;
constexpr DWORD kOpenSeveral = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;

// The chosen files' paths as the dialog's monikers name them; each moniker is handed out with
// one reference, which this gives back.
std::vector<std::string> MonikerPaths(const CMonikerFileDialog& dialog) {
    std::vector<std::string> paths;
    for (int index = 0; index < dialog.GetNumMonikers(); ++index) {
        IZELDataMoniker* moniker = dialog.GetMoniker(index);
        if (moniker == nullptr) {
            paths.push_back("(none)");
            continue;
        }
        paths.push_back(MkGetDisplayName(moniker).str());
        EXPECT_EQ(moniker->Release(), 0u) << index;
    }
    return paths;
}

TEST(MonikerFileDialogTests, OneChosenFileIsOneMonikerShownAsItsPath) {
    TempFolder folder;
    folder.Write("picture.png", "x");
    auto script = std::make_shared<DialogScript>();
    ExpectedFileDialog& expected =
        script->ExpectFileDialog("Choose Image").Pick(folder.File("picture.png"));
    ScopedDialogDriver use(script);

    // As the new-category dialog browses: no default extension, initial moniker or parent.
    CMonikerFileDialog dialog(TRUE, nullptr, nullptr, kOpenOne, "Images (*.png)|*.png||", nullptr);
    dialog.SetWindowTextA("Choose Image");
    EXPECT_EQ(dialog.GetNumMonikers(), 0);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
    ASSERT_TRUE(expected.seen().has_value());
    EXPECT_FALSE(expected.seen()->save);
    EXPECT_EQ(expected.seen()->title, "Choose Image");
    EXPECT_EQ(expected.seen()->defaultExtension, "");
    EXPECT_EQ(expected.seen()->initialName, "");
    EXPECT_EQ(expected.seen()->flags & kOpenSeveral, kOpenOne);

    const std::string path = ToWindowsPath(folder.File("picture.png"));
    EXPECT_EQ(MonikerPaths(dialog), std::vector<std::string>{path});
    for (int pastTheEnd : {1, 2, -1})
        EXPECT_EQ(dialog.GetMoniker(pastTheEnd), nullptr) << pastTheEnd;
    // Each call hands out a moniker of its own.
    IZELDataMoniker* first = dialog.GetMoniker(0);
    IZELDataMoniker* second = dialog.GetMoniker(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(std::string(MkGetLocalCopyPath(second).str()), path);
    first->Release();
    second->Release();
}

TEST(MonikerFileDialogTests, MultipleSelectionGivesAMonikerPerFileInOrderBeyondOnePathsRoom) {
    TempFolder folder;
    // More names than one path's room of 260 characters holds.
    std::vector<std::string> picked;
    std::vector<std::string> expected;
    for (int n = 0; n < 24; ++n) {
        const std::string name = "a-rather-long-symbol-file-name-" + std::to_string(n) + ".tif";
        folder.Write(name, "x");
        picked.push_back(folder.File(name));
        expected.push_back(ToWindowsPath(folder.File(name)));
    }
    auto script = std::make_shared<DialogScript>();
    script->ExpectFileDialog("Import Symbols").Pick(picked);
    script->ExpectFileDialog("Import Symbols").Pick({picked[3], picked[1]});
    ScopedDialogDriver use(script);

    CMonikerFileDialog dialog(TRUE, nullptr, nullptr, kOpenSeveral, "All Files (*.*)|*.*||",
                              nullptr);
    dialog.SetWindowTextA("Import Symbols");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetNumMonikers(), 24);
    EXPECT_EQ(MonikerPaths(dialog), expected);
    EXPECT_EQ(dialog.GetMoniker(24), nullptr);

    // A second run replaces the first run's files.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(MonikerPaths(dialog), (std::vector<std::string>{expected[3], expected[1]}));
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
}

TEST(MonikerFileDialogTests, CancelLeavesNoMonikersEvenAfterAnEarlierChoice) {
    TempFolder folder;
    folder.Write("kept.bmp", "x");
    auto script = std::make_shared<DialogScript>();
    script->ExpectFileDialog().Pick(folder.File("kept.bmp"));
    script->ExpectFileDialog().Cancel();
    ScopedDialogDriver use(script);

    // The new-category dialog keeps its file dialog and runs it at every browse.
    CMonikerFileDialog dialog(TRUE, nullptr, nullptr, kOpenOne, "Images|*.bmp||", nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetNumMonikers(), 1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetNumMonikers(), 0);
    EXPECT_EQ(dialog.GetMoniker(0), nullptr);
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
}

TEST(MonikerFileDialogTests, AnInitialMonikerNamesTheFileFirstShown) {
    TempFolder folder;
    folder.Write("start.png", "x");
    IZELDataMoniker* initial = nullptr;
    ASSERT_EQ(MkCreateMoniker(folder.File("start.png").c_str(), &initial), S_OK);
    auto script = std::make_shared<DialogScript>();
    ExpectedFileDialog& expected = script->ExpectFileDialog().Cancel();
    ScopedDialogDriver use(script);

    CMonikerFileDialog dialog(FALSE, "png", initial, OFN_OVERWRITEPROMPT, "Images|*.png||");
    EXPECT_EQ(initial->Release(), 0u);  // the dialog keeps the path, not the moniker
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(expected.seen().has_value());
    EXPECT_TRUE(expected.seen()->save);
    EXPECT_EQ(expected.seen()->defaultExtension, "png");
    EXPECT_EQ(expected.seen()->initialName, ToWindowsPath(folder.File("start.png")));
}

}  // namespace

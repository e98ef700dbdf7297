// File dialogs through the driver: the request as the person sees it (title, filters, default
// extension), the checks the dialogs make of a chosen file with their messages, multiple
// selection, and the Windows-form paths handed back.
#include "platform/mfc/FileDialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/DialogScript.h"
#include "platform/kernel/PathForm.h"
#include "tests/platform/DialogFixture.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs file dialogs without a person: a test queues answers in a DialogScript, installs it with
// ScopedDialogDriver, then calls DoModal or GetOpenFileNameA and checks what comes back. Answers
// are used in the order they were queued, and a refused choice makes the same dialog take the next
// one. MessageCapture stands in for message boxes, recording them and supplying the replies.
// TempFolder paths are in POSIX form while the dialogs return Windows form, so expected paths go
// through this conversion first.
std::string Windows(const std::string& posix) {
    return ToWindowsPath(posix);
}

TEST(FileDialogTests, OpenShowsTheFiltersAndHandsBackTheChosenFileInWindowsForm) {
    TempFolder folder;
    folder.Write("notes.txt", "x");
    auto script = std::make_shared<DialogScript>();
    // The reference is kept so that the request the dialog made can be read through seen() after
    // DoModal.
    ExpectedFileDialog& expected = script->ExpectFileDialog("Open").Pick(folder.File("notes.txt"));
    ScopedDialogDriver use(script);

    // The filter string alternates label and pattern, split by '|' and closed by '||', so this one
    // must arrive as the two pairs compared below.
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST,
                       "Text (*.txt)|*.txt|All Files (*.*)|*.*||");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
    // An ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(expected.seen().has_value());
    EXPECT_FALSE(expected.seen()->save);
    const std::vector<std::pair<std::string, std::string>> filters = {{"Text (*.txt)", "*.txt"},
                                                                      {"All Files (*.*)", "*.*"}};
    EXPECT_EQ(expected.seen()->filters, filters);

    const std::string path = Windows(folder.File("notes.txt"));
    EXPECT_EQ(dialog.GetPathName(), path.c_str());
    EXPECT_EQ(path.find('/'), std::string::npos);
    EXPECT_EQ(dialog.GetFileName(), "notes.txt");
    EXPECT_EQ(dialog.GetFileExt(), "txt");
    EXPECT_EQ(dialog.GetFileTitle(), "notes");
    EXPECT_EQ(dialog.GetFolderPath(), Windows(folder.Path()).c_str());
    // Converting back must give the original path, so the result can be used to open the file.
    EXPECT_EQ(ToPosixPath(dialog.GetPathName().str()), folder.File("notes.txt"));
}

TEST(FileDialogTests, AMissingFileIsRefusedWithTheDialogsMessageAndAskedAgain) {
    TempFolder folder;
    folder.Write("present.png", "x");
    MessageCapture boxes;
    auto script = std::make_shared<DialogScript>();
    // Two answers serve one DoModal: absent.png is refused with a message, the dialog asks again,
    // and present.png is accepted.
    script->ExpectFileDialog().Pick(folder.File("absent.png"));
    script->ExpectFileDialog().Pick(folder.File("present.png"));
    ScopedDialogDriver use(script);

    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "Images|*.png||");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "absent.png\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(dialog.GetFileName(), "present.png");

    // Without the flag (as the inset-image command opens) any name is taken.
    script->ExpectFileDialog().Pick(folder.File("absent.png"));
    CFileDialog lenient(TRUE, nullptr, nullptr, OFN_OVERWRITEPROMPT, "Images|*.png||");
    EXPECT_EQ(lenient.DoModal(), IDOK);
    EXPECT_EQ(boxes.Boxes().size(), 1u);  // OFN_OVERWRITEPROMPT means nothing to an open dialog
}

TEST(FileDialogTests, CancelAndNoAnswerGiveIdCancel) {
    auto script = std::make_shared<DialogScript>();
    script->ExpectFileDialog().Cancel();
    {
        // The driver is installed for this block only, so the dialog after it runs with no script
        // to answer.
        ScopedDialogDriver use(script);
        CFileDialog dialog(TRUE);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // IDCANCEL alone does not tell a cancel from a failure; an extended error of 0 marks it as
        // a plain cancel.
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_EQ(dialog.GetPathName(), "");
    }
    // Capturing must begin before DoModal, since the unanswered dialog describes itself on stderr
    // while it runs. The "Save As" title looked for below was not passed in; it comes from the
    // dialog being a save dialog.
    testing::internal::CaptureStderr();
    CFileDialog unanswered(FALSE, "txt", "report", OFN_OVERWRITEPROMPT, "Text|*.txt||");
    EXPECT_EQ(unanswered.DoModal(), IDCANCEL);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("save file dialog \"Save As\""), std::string::npos) << written;
    EXPECT_NE(written.find("name \"report\""), std::string::npos) << written;
}

TEST(FileDialogTests, MultipleSelectionListsEveryFileAndAShortBufferFails) {
    TempFolder folder;
    for (const char* name : {"a.bmp", "b.gif", "c.tif"})
        folder.Write(name, "x");
    auto script = std::make_shared<DialogScript>();
    script->ExpectFileDialog().Pick(
        {folder.File("a.bmp"), folder.File("b.gif"), folder.File("c.tif")});
    script->ExpectFileDialog().Pick({folder.File("c.tif")});
    ScopedDialogDriver use(script);

    CFileDialog several(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                        "All|*.*||");
    ASSERT_EQ(several.DoModal(), IDOK);
    std::vector<std::string> paths;
    // GetNextPathName takes the position by reference and moves it on, which is why the loop has
    // no step of its own. The position becomes null after the last file.
    for (POSITION at = several.GetStartPosition(); at != nullptr;)
        paths.push_back(several.GetNextPathName(at).str());
    EXPECT_EQ(paths, (std::vector<std::string>{Windows(folder.File("a.bmp")),
                                               Windows(folder.File("b.gif")),
                                               Windows(folder.File("c.tif"))}));
    // With one file chosen, a multi-select request returns a single full path rather than a folder
    // followed by names, and the walk must still give that path once and then end.
    CFileDialog one(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, "All|*.*||");
    ASSERT_EQ(one.DoModal(), IDOK);
    POSITION at = one.GetStartPosition();
    EXPECT_EQ(one.GetNextPathName(at), Windows(folder.File("c.tif")).c_str());
    EXPECT_EQ(at, nullptr);

    // The caller's buffer holds what fits or nothing: the needed size comes back instead.
    script->ExpectFileDialog().Pick({folder.File("a.bmp"), folder.File("b.gif")});
    char small[8] = {};
    OPENFILENAMEA request = {};
    request.lStructSize = sizeof(request);
    request.lpstrFile = small;
    request.nMaxFile = sizeof(small);
    // OFN_EXPLORER selects the list form separated by null characters, which the size worked out
    // below depends on.
    request.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT;
    EXPECT_FALSE(GetOpenFileNameA(&request));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    WORD needed = 0;
    // When the buffer is too small, its first two bytes carry the size needed. They are copied out
    // with memcpy because a char array need not be aligned for a WORD.
    std::memcpy(&needed, small, sizeof(needed));
    // The folder and its null, then "a.bmp" and "b.gif" at 5 + 1 characters each, then the null
    // that closes the list. A folder path of 20 characters would need 20 + 1 + 6 + 6 + 1 = 34.
    EXPECT_EQ(needed, Windows(folder.Path()).size() + 1 + 6 + 6 + 1);
}

TEST(FileDialogTests, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing) {
    TempFolder folder;
    folder.Write("taken.xml", "old");
    // The replies are given in order: No to the first replace question, Yes to the second.
    MessageCapture boxes({IDNO, IDYES});
    auto script = std::make_shared<DialogScript>();
    script->ExpectFileDialog().Pick(folder.File("taken"));      // becomes taken.xml: No
    script->ExpectFileDialog().Pick(folder.File("taken.xml"));  // Yes
    ScopedDialogDriver use(script);

    // One DoModal uses both picks. "taken" gains the default extension and meets the existing
    // file, No brings the dialog back, and Yes to the second pick ends it with IDOK.
    CFileDialog dialog(FALSE, "xml", nullptr, OFN_OVERWRITEPROMPT, "XML (*.xml)|*.xml||");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "taken.xml already exists.\nDo you want to replace it?");
    // The type also carries icon and default-button bits, so it is masked down to the button set
    // before comparing.
    EXPECT_EQ(boxes.Boxes()[0].type & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(dialog.GetFileName(), "taken.xml");

    // The name gains .xml before the check for an existing file, and no fresh.xml is there.
    script->ExpectFileDialog().Pick(folder.File("fresh"));
    CFileDialog fresh(FALSE, "xml", nullptr, OFN_OVERWRITEPROMPT, "XML (*.xml)|*.xml||");
    ASSERT_EQ(fresh.DoModal(), IDOK);
    EXPECT_EQ(fresh.GetFileName(), "fresh.xml");
    EXPECT_EQ(boxes.Boxes().size(), 2u);  // nothing to replace, nothing asked
}

}  // namespace

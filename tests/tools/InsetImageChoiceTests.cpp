// The inset image command's choice of a file: the open dialog as the person sees it, an image
// of each offered format kept with its size, and the files that cannot be shown told in a
// message and leaving no image file.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/DialogScript.h"
#include "platform/controls/FileDialogs.h"
#include "platform/kernel/PathForm.h"
#include "tests/markup/support/DrawingManagerFixture.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace tools_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kFixtures = ANNOVEX_IMAGE_FIXTURES;

// The drawing manager of a view, with the module's resources for the dialog and messages.
class InsetImageChoiceTest : public markup_testing::DrawingManagerTest {
protected:
    // Chooses the file in the open dialog (or cancels it when empty); the dialog's problems.
    std::vector<std::string> Choose(const std::string& path) {
        auto script = std::make_shared<DialogScript>();
        ScopedDialogDriver use(script);
        ExpectedFileDialog& dialog = script->ExpectFileDialog("Open");
        if (path.empty()) {
            dialog.Cancel();
        } else {
            dialog.Pick(path);
        }
        object_->ChooseInsetImage();
        seen_ = dialog.seen();
        return script->Problems();
    }
    std::string Kept() const { return static_cast<LPCSTR>(object_->InsetImageFile()); }

    std::optional<FileDialogRequest> seen_;
};

TEST_F(InsetImageChoiceTest, TheOpenDialogOffersTheSupportedImageFiles) {
    EXPECT_THAT(Choose(""), IsEmpty());
    ASSERT_TRUE(seen_.has_value());
    EXPECT_FALSE(seen_->save);
    // The flags asked for, beside the explorer style the dialog class adds.
    EXPECT_EQ(seen_->flags & ~OFN_EXPLORER, OFN_OVERWRITEPROMPT);
    EXPECT_EQ(seen_->initialName, "");
    EXPECT_EQ(seen_->defaultExtension, "");
    ASSERT_EQ(seen_->filters.size(), 1u);
    EXPECT_EQ(seen_->filters[0].first, "Supported Image Files");
    EXPECT_EQ(seen_->filters[0].second, "*.png;*.jpg;*.bmp;*.gif;*.tif");
}

TEST_F(InsetImageChoiceTest, AnImageOfEachOfferedFormatIsKeptWithItsSize) {
    struct Case {
        const char* file;
        LONG width, height;
    };
    const Case cases[] = {
        {"rgb-interlaced.png", 19, 13}, {"rgb-300dpi.jpg", 24, 16},
        {"tool-24.bmp", 7, 5},          {"tool.gif", 7, 5},
        {"rgb-lzw-tiles.tif", 40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MessageCapture messages;
        const std::string path = kFixtures + "/" + c.file;
        EXPECT_THAT(Choose(path), IsEmpty());
        EXPECT_THAT(messages.Lines(), IsEmpty());
        EXPECT_EQ(Kept(), ToWindowsPath(path));
        EXPECT_EQ(object_->InsetImageSize().cx, c.width);
        EXPECT_EQ(object_->InsetImageSize().cy, c.height);
    }
}

TEST_F(InsetImageChoiceTest, AFileThatCannotBeShownIsToldAndLeavesNoImageFile) {
    TempFolder folder;
    // A GIF whose screen holds no image block loads as an image of 0 x 0 pixels.
    const std::string emptyGif = folder.Write(
        "empty.gif", std::vector<BYTE>{'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0, 0, 0, ';'});
    const std::string text = folder.Write("notes.txt", std::string("notes\n"));
    struct Case {
        const char* name;
        std::string path;
        std::string message;
    };
    const std::string notRgb = "Unable to display image files \n not in 24-bit RGB format.";
    const Case cases[] = {
        {"not an image", text, "Unable to open image file\n" + ToWindowsPath(text)},
        {"an image of no pixels", emptyGif, notRgb},
        {"a palette image", kFixtures + "/tool-8.bmp", notRgb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file kept before is given up too.
        EXPECT_THAT(Choose(kFixtures + "/tool-24.bmp"), IsEmpty());
        ASSERT_FALSE(Kept().empty());
        MessageCapture messages;
        EXPECT_THAT(Choose(c.path), IsEmpty());
        EXPECT_THAT(messages.Texts(), ElementsAre(c.message));
        EXPECT_EQ(Kept(), "");
    }
}

TEST_F(InsetImageChoiceTest, CancelKeepsTheFormerFile) {
    EXPECT_THAT(Choose(kFixtures + "/tool.gif"), IsEmpty());
    const std::string before = Kept();
    const SIZE size = object_->InsetImageSize();
    MessageCapture messages;
    EXPECT_THAT(Choose(""), IsEmpty());
    EXPECT_EQ(Kept(), before);
    EXPECT_EQ(object_->InsetImageSize().cx, size.cx);
    EXPECT_EQ(object_->InsetImageSize().cy, size.cy);
    EXPECT_THAT(messages.Lines(), IsEmpty());
}

}  // namespace
}  // namespace tools_testing

// Whole-or-nothing file writes: the target holds the former bytes or the new ones, and no
// temporary file is left behind either way.
#include "platform/kernel/WholeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

// The strings "new " and "content" (count 7) join into "new content", but the target still reads
// "former" until Commit. Commit works once: a second call answers CannotWrite and a later Write is
// refused. The inner block ends the writer before the last checks, so its destructor must neither
// undo the commit nor leave the temporary file.
TEST(WholeFileTests, WritesInPiecesReplaceTheTargetOnlyAtCommit) {
    TempFolder folder;
    const std::string path = folder.Write("file", std::string("former"));
    {
        whole_file::Writer writer(path);
        ASSERT_TRUE(writer.Write("new "));
        ASSERT_TRUE(writer.Write("content", 7));
        EXPECT_EQ(folder.Read("file"), "former");
        EXPECT_EQ(writer.Commit(), whole_file::Result::Written);
        EXPECT_EQ(writer.Commit(), whole_file::Result::CannotWrite);
        EXPECT_FALSE(writer.Write("late"));
    }
    EXPECT_EQ(folder.Read("file"), "new content");
    EXPECT_FALSE(std::filesystem::exists(whole_file::TemporaryPath(path)));
}

// No Commit is called, so the writer's destructor at the inner closing brace has to drop the
// half-written bytes.
TEST(WholeFileTests, AWriterDroppedBeforeCommitLeavesTheTargetAsItWas) {
    TempFolder folder;
    const std::string path = folder.Write("file", std::string("former"));
    {
        whole_file::Writer writer(path);
        writer.Write("half");
    }
    EXPECT_EQ(folder.Read("file"), "former");
    EXPECT_FALSE(std::filesystem::exists(whole_file::TemporaryPath(path)));
}

TEST(WholeFileTests, EachFailingStepIsNamedAndLeavesNothing) {
    TempFolder folder;
    // No folder for the temporary file.
    const std::string missing = folder.File("missing/file");
    // The folder "missing" was not made, so the first step fails, and the message names the
    // temporary path because that is the file that could not be made.
    EXPECT_EQ(whole_file::Write(missing, "x", 1), whole_file::Result::CannotCreate);
    EXPECT_EQ(whole_file::Describe(whole_file::Result::CannotCreate, missing),
              "cannot create " + whole_file::TemporaryPath(missing));
    // The target is a folder that is not empty: the rename cannot replace it.
    const std::string target = folder.File("target");
    // The call makes both "target" and "inside", so creating and writing the temporary file
    // succeed and the failure comes only at the rename.
    std::filesystem::create_directories(target + "/inside");
    EXPECT_EQ(whole_file::Write(target, "x", 1, {true, 0600}), whole_file::Result::CannotReplace);
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_FALSE(std::filesystem::exists(whole_file::TemporaryPath(target)));
    EXPECT_EQ(whole_file::Describe(whole_file::Result::CannotReplace, target),
              "cannot replace " + target);
    EXPECT_EQ(whole_file::Describe(whole_file::Result::Written, target), "");
}

TEST(WholeFileTests, ANewFileTakesTheModeAsked) {
    TempFolder folder;
    const std::string path = folder.File("private");
    ASSERT_EQ(whole_file::Write(path, "secret", 6, {false, 0600}), whole_file::Result::Written);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.Read("private"), "secret");
}

}  // namespace

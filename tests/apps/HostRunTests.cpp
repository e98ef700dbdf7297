// The host program's run in process against the real module: a script that goes wrong stops at
// its line with a clear error, and the module is still stopped, released and unloadable; a
// session file that cannot be read replaces nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "apps/annovex-host/CategoryLookup.h"
#include "apps/annovex-host/HostRun.h"
#include "host/SessionFile.h"
#include "host/UserFilterEditor.h"
#include "platform/atl/RegKey.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempHive.h"

namespace hostapp {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

struct RunOutcome {
    int status = -1;
    std::vector<std::string> lines;
};

class HostRunTest : public ::testing::Test {
protected:
    RunOutcome Run(const std::string& scriptText,
                   const std::string& modulePath = ANNOVEX_MODULE_CURRENT) {
        ScriptParseResult script = ParseSessionScript(scriptText, "t.session");
        EXPECT_TRUE(script.ok) << script.error;
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::tmpfile(), &std::fclose);
        Transcript transcript(sink.get());
        RunOutcome outcome;
        outcome.status = RunHost({modulePath, kLateLoadableCategory, "t.session", out_.Path()},
                                 script.commands, transcript);
        outcome.lines = transcript.Lines();
        return outcome;
    }

    static bool HasLine(const RunOutcome& outcome, const std::string& part) {
        for (const std::string& line : outcome.lines) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    TempHive hive_;
    TempFolder out_;
};

TEST_F(HostRunTest, PlaysASaveAndLoadAndEndsClean) {
    RunOutcome outcome =
        Run("open-view main\nsave-session s.avxsession\n"
            "load-session s.avxsession\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(HasLine(outcome, "host writes the viewer session to s.avxsession"));
    EXPECT_TRUE(host::ReadSessionFile(out_.File("s.avxsession")).ok);
    // The view still open at the end is closed before the module stops.
    EXPECT_TRUE(HasLine(outcome, "host closes view 'main'"));
    EXPECT_TRUE(HasLine(outcome, "host checks references: all balanced"));
    EXPECT_TRUE(HasLine(outcome, "host asks DllCanUnloadNow -> S_OK"));
}

// The filter command writes what the viewer's filter editor writes, where the current viewer
// keeps it, so the module's filter readers find it.
TEST_F(HostRunTest, WritesUserFiltersWhereTheViewerKeepsThem) {
    setenv("ZEL_REG_ROOT_RETAINED", "Software\\Test", 1);
    RunOutcome outcome = Run("filter Bolts part scope=1 Mass=real\nfilter Bolts part Weight\n");
    unsetenv("ZEL_REG_ROOT_RETAINED");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(HasLine(outcome, "filter editor writes the part-attribute filter 'Bolts'"));
    EXPECT_TRUE(HasLine(outcome, "under HKEY_CURRENT_USER\\Software\\Test\\User Filters"));
    CRegKey filter;
    ASSERT_EQ(filter.Open(HKEY_CURRENT_USER, "Software\\Test\\User Filters\\Bolts", KEY_READ),
              ERROR_SUCCESS);
    host::UserFilter second;
    second.key = "Bolts";
    second.attributes = {{"Weight", 4, true}};
    std::vector<BYTE> data(64);
    DWORD size = static_cast<DWORD>(data.size());
    ASSERT_EQ(RegQueryValueExA(filter, "Filter Data", nullptr, nullptr, data.data(), &size),
              ERROR_SUCCESS);
    data.resize(size);
    EXPECT_EQ(data, host::EncodeFilterData(second)) << "the second command replaced the first";
}

// Menu commands by id and by path reach the module through the view's router; the account
// shows the menus as a person sees them and the status line after each.
TEST_F(HostRunTest, MenuCommandsShowTheMenusAndTheStatusLine) {
    RunOutcome outcome =
        Run("open-view main\n"
            "menu 1030\n"
            "menu Edit/Copy\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(HasLine(outcome, "host routes menu command 1030 to view 'main'"));
    // Nothing is selected: a person cannot pick Copy, so the viewer sends nothing.
    EXPECT_TRUE(HasLine(outcome, "host sends nothing for Edit/Copy (57634): the item is greyed"));
    EXPECT_TRUE(HasLine(outcome,
                        "  menus: Tools | Edit | Actions  (hidden: Markup | Callouts and "
                        "Symbols)"));
    EXPECT_TRUE(HasLine(outcome, "      Cut  Ctrl+X (greyed)"));
    EXPECT_TRUE(HasLine(outcome, "  status line: \""));
    EXPECT_TRUE(HasLine(outcome, "host checks references: all balanced"));

    // An item of a hidden menu cannot be picked; a path no menu holds stops the script.
    outcome = Run("open-view main\nmenu Markup/Select\nmenu Markup/Sleect\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(HasLine(outcome, "host sends nothing for Markup/Select (154): its menu is hidden"));
    EXPECT_TRUE(HasLine(outcome,
                        "no item 'Markup/Sleect' in the frame's menus (Tools, Markup, "
                        "Callouts and Symbols, Edit, Actions)"));
}

// The person's line-end choice goes to the module manager, which passes it to the active view's
// markup manager; without a view there is none to take it.
TEST_F(HostRunTest, LineEndsReachTheActiveViewsMarkupManager) {
    RunOutcome outcome =
        Run("line-ends arrow cross\nopen-view main 320x200\nline-ends none filled-circle 1 2\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(HasLine(outcome, "host sets the start of lines to arrow -> E_FAIL"));
    EXPECT_TRUE(HasLine(outcome, "host sets the start of lines to none -> S_OK"));
    EXPECT_TRUE(HasLine(outcome, "host sets the end of lines to filled-circle -> S_OK"));
    EXPECT_TRUE(HasLine(outcome, "host sets the end size to 2 -> S_OK"));
    EXPECT_TRUE(HasLine(outcome, "host checks references: all balanced"));
}

TEST_F(HostRunTest, AScriptErrorStopsAtItsLineAndTheModuleStillStopsClean) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"open-view main\nclose-view other\nopen-view never\n",
         "t.session:2: no view 'other' is open"},
        {"open-view main\nopen-view main\nopen-view never\n",
         "t.session:2: view 'main' is open already"},
        {"open-view main\nnotify 21 other 1\nopen-view never\n",
         "t.session:2: no view 'other' is open"},
        {"open-view main\nload-session missing.avxsession\nopen-view never\n",
         "t.session:2: cannot read the session missing.avxsession"},
        {"open-view main\nsave-session annovex-host.log\nopen-view never\n",
         "t.session:2: annovex-host.log is the host program's own account"},
        {"open-view main\nlayer main hide Notes\nopen-view never\n",
         "t.session:2: the view has no layer 'Notes'"},
        {"open-view main\nlayer main new Notes\nlayer main new Notes\nopen-view never\n",
         "t.session:3: the view has a layer 'Notes' already"},
        {"open-view main\nlayer main select Line1\nopen-view never\n",
         "t.session:2: no layer of the view holds an item of 'Line1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RunOutcome outcome = Run(c.script);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(HasLine(outcome, std::string("error: ") + c.error));
        EXPECT_FALSE(HasLine(outcome, "open-view never"));
        EXPECT_TRUE(HasLine(outcome, "host sends notification 2 (stop)"));
        EXPECT_TRUE(HasLine(outcome, "host checks references: all balanced"));
        EXPECT_TRUE(HasLine(outcome, "host asks DllCanUnloadNow -> S_OK"));
    }
}

TEST_F(HostRunTest, ASessionFileThatCannotBeReadReplacesNothing) {
    out_.Write("bad.avxsession", "AVXSESS1\x05\x00\x00\x00 truncated");
    RunOutcome outcome = Run("open-view main\nload-session bad.avxsession\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(HasLine(outcome, "cannot read the session bad.avxsession"));
    EXPECT_TRUE(HasLine(outcome, "the session in memory is unchanged"));
    // No view was told to load from it.
    EXPECT_FALSE(HasLine(outcome, "notification 23"));
}

TEST_F(HostRunTest, AModuleThatCannotBeLoadedIsAClearError) {
    RunOutcome outcome = Run("open-view main\n", out_.File("no-such-module.dll"));
    EXPECT_EQ(outcome.status, 1);
    // The reason is named: here, that there is no such file.
    EXPECT_TRUE(
        HasLine(outcome, "error: cannot register the module: " + out_.File("no-such-module.dll") +
                             ": No such file or directory"));
    EXPECT_FALSE(HasLine(outcome, "host opens view"));
}

// An answer the module never asked for is a mistake of the script: the run says which and fails.
TEST_F(HostRunTest, AnswersNeverAskedForFailTheRun) {
    RunOutcome outcome = Run("answer 120 ok\nanswer messagebox yes\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(HasLine(outcome, "host will answer dialog 120 with control 1"));
    EXPECT_TRUE(HasLine(outcome, "answer: "));
    EXPECT_TRUE(HasLine(outcome, "1 message-box answer(s) never used"));
    EXPECT_TRUE(HasLine(outcome, "host checks references: all balanced"));

    outcome = Run("answer open-file inset.png\nanswer open-file cancel\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(HasLine(outcome, "host will choose inset.png in the next file dialog"));
    EXPECT_TRUE(HasLine(outcome, "host will cancel the next file dialog"));
    EXPECT_TRUE(HasLine(outcome, "answer: expected file dialog"));
}

}  // namespace
}  // namespace hostapp

// The session script parser: the commands it accepts with what they carry, and the lines it
// refuses with the line number and reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/annovex-host/ScriptAnswers.h"
#include "apps/annovex-host/SessionScript.h"

namespace hostapp {
namespace {

using ::testing::HasSubstr;

// The commands of a script that must parse; none, and the test failed, when it does not.
std::vector<ScriptCommand> CommandsOf(const std::string& text) {
    // The script name given here is the prefix of the parser's error messages, as in "t.session:3:
    // ...".
    ScriptParseResult script = ParseSessionScript(text, "t.session");
    // An ASSERT cannot stand here, since it returns without a value and this function has one to
    // return. The test therefore runs on after a refusal with an empty list, and callers assert
    // the number of commands before they index it.
    EXPECT_TRUE(script.ok) << script.error;
    return script.commands;
}

// Covers the layout of a script as much as its commands: comment lines, blank lines, indentation
// and both kinds of line end.
TEST(SessionScriptTests, ParsesEveryCommandWithItsArgumentsAndLineNumber) {
    const std::string text =
        "# a comment line\n"
        "open-view main\r\n"
        "\n"
        "   activate-view main   # trailing comment\n"
        "save-session first.avxsession\n"
        "load-session first.avxsession\n"
        "reload-view main\n"
        "notify 21 main 0x1\n"
        "notify 15\n"
        "close-view main";  // no final line end
    const std::vector<ScriptCommand> commands = CommandsOf(text);
    ASSERT_EQ(commands.size(), 8u);

    const ScriptCommand& open = commands[0];
    EXPECT_EQ(open.verb, ScriptVerb::OpenView);
    // This line ends in CR LF; the CR must not become part of the name.
    EXPECT_EQ(open.name, "main");
    EXPECT_EQ(open.line, 2);

    const ScriptCommand& activate = commands[1];
    EXPECT_EQ(activate.verb, ScriptVerb::ActivateView);
    EXPECT_EQ(activate.line, 4);
    // The stored text has lost the indentation, the comment and the blanks before the comment, but
    // keeps the command as it was written.
    EXPECT_EQ(activate.text, "activate-view main");

    EXPECT_EQ(commands[2].verb, ScriptVerb::SaveSession);
    EXPECT_EQ(commands[2].name, "first.avxsession");
    EXPECT_EQ(commands[3].verb, ScriptVerb::LoadSession);
    EXPECT_EQ(commands[4].verb, ScriptVerb::ReloadView);

    const ScriptCommand& save = commands[5];
    EXPECT_EQ(save.verb, ScriptVerb::Notify);
    // The code is kept as a bare number, apart from the values that follow it.
    EXPECT_EQ(save.code, 21);
    ASSERT_EQ(save.values.size(), 2u);
    // A value is taken as a view or a number by its form alone. The two cannot be confused,
    // because a view name may not start with a digit, as the refusal of "1st" further down shows.
    EXPECT_TRUE(save.values[0].isView);
    EXPECT_EQ(save.values[0].viewName, "main");
    EXPECT_FALSE(save.values[1].isView);
    // Written as 0x1 in the script: notification values may be hexadecimal as well as decimal.
    EXPECT_EQ(save.values[1].number, 1u);

    // A notification without values is complete in itself; only the code is required.
    EXPECT_TRUE(commands[6].values.empty());
    EXPECT_EQ(commands[7].verb, ScriptVerb::CloseView);
    // The last line has no line end and must still be read as a command. Its number also proves
    // that the comment and the blank line were counted.
    EXPECT_EQ(commands[7].line, 10);
}

TEST(SessionScriptTests, ParsesViewSizesMouseKeysAndPictures) {
    const std::vector<ScriptCommand> commands = CommandsOf(
        "open-view main 640x480\n"
        "open-view side\n"
        "mouse main down 10 -20 shift\n"
        "mouse main dblclick 32767 -32768 ctrl shift\n"
        "mouse side move 0 0\n"
        "key main escape ctrl\n"
        "key main 0x41\n"
        "key main z\n"
        "picture main main.png\n");
    // One command for each line, so the indexes below follow the order of the script.
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands[0].width, 640);
    EXPECT_EQ(commands[0].height, 480);
    // A view opened without a size gets the defaults from the parser itself, so whoever runs the
    // command finds a usable width and height in either case.
    EXPECT_EQ(commands[1].width, kDefaultViewWidth);
    EXPECT_EQ(commands[1].height, kDefaultViewHeight);
    const ScriptCommand& down = commands[2];
    EXPECT_EQ(down.verb, ScriptVerb::Mouse);
    EXPECT_EQ(down.mouse, MouseAction::Down);
    EXPECT_EQ(down.x, 10);
    // Negative coordinates are valid for the mouse, unlike the points of add-markup, where -2 is
    // refused.
    EXPECT_EQ(down.y, -20);
    EXPECT_TRUE(down.shift);
    EXPECT_FALSE(down.ctrl);
    const ScriptCommand& twice = commands[3];
    EXPECT_EQ(twice.mouse, MouseAction::DoubleClick);
    // The two ends of the signed 16-bit range, which is what each half of a mouse message's lParam
    // can carry. One step beyond either end is refused in the table of bad lines.
    EXPECT_EQ(twice.x, 32767);
    EXPECT_EQ(twice.y, -32768);
    // The script says "ctrl shift" here, so the modifiers may come in either order; naming one
    // twice is an error.
    EXPECT_TRUE(twice.shift && twice.ctrl);
    EXPECT_EQ(commands[4].mouse, MouseAction::Move);
    EXPECT_EQ(commands[5].verb, ScriptVerb::Key);
    // The key's name becomes its virtual-key code, here that of Escape.
    EXPECT_EQ(commands[5].virtualKey, 0x1Bu);
    EXPECT_TRUE(commands[5].ctrl);
    // A code may also be given directly as a number, here the one for the A key.
    EXPECT_EQ(commands[6].virtualKey, 0x41u);
    // Virtual-key codes of letters are those of the capitals, so the small z of the script becomes
    // 'Z'. A capital in the script is refused instead: "key main A" names no key.
    EXPECT_EQ(commands[7].virtualKey, static_cast<UINT>('Z'));
    EXPECT_EQ(commands[8].verb, ScriptVerb::Picture);
    EXPECT_EQ(commands[8].name, "main");
    // A picture needs two names, the view's and the file's, and they are kept in separate fields
    // so that neither overwrites the other.
    EXPECT_EQ(commands[8].file, "main.png");
}

TEST(SessionScriptTests, ParsesAnswersToDialogsAndMessageBoxes) {
    const std::vector<ScriptCommand> commands = CommandsOf(
        "answer 120 ok\nanswer 120 cancel\nanswer 211 close\nanswer 242 2043\n"
        "answer messagebox yes\nanswer messagebox cancel\nanswer any ok\n");
    // The words become numbers: ok is 1, cancel 2 and yes 6, the values of IDOK, IDCANCEL and
    // IDYES, while close is 0, which no control may have as its id. A number such as 2043 stands
    // for itself. On the dialog side 0 means a message box, which is why "answer 0 ok" must be
    // refused as a dialog id.
    struct Expected {
        int dialog, button;
    };
    const Expected expected[] = {{120, 1}, {120, 2}, {211, 0},       {242, 2043},
                                 {0, 6},   {0, 2},   {kAnyDialog, 1}};
    // Guards the loop: with fewer commands than expected rows, commands[i] would read past the
    // end.
    ASSERT_EQ(commands.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(commands[i].verb, ScriptVerb::Answer);
        EXPECT_EQ(commands[i].answerDialog, expected[i].dialog) << i;
        EXPECT_EQ(commands[i].answerButton, expected[i].button) << i;
    }
}

TEST(SessionScriptTests, ParsesAnswersToFileDialogs) {
    const std::vector<ScriptCommand> commands =
        CommandsOf("answer open-file inset.png\nanswer open-file cancel\n");
    ASSERT_EQ(commands.size(), 2u);
    // The flag is set for a chosen file and for cancel alike, so it alone tells an answer to a
    // file dialog from one to a dialog or message box.
    EXPECT_TRUE(commands[0].answerFile);
    EXPECT_EQ(commands[0].answerPath, "inset.png");
    EXPECT_TRUE(commands[1].answerFile);
    EXPECT_EQ(commands[1].answerPath, "");
}

TEST(SessionScriptTests, ParsesTheLayerListsActions) {
    const std::vector<ScriptCommand> commands = CommandsOf(
        "layer main new Notes\nlayer main hide Notes\nlayer main show Notes\n"
        "layer main select Line1\nlayer main select Line1 off\nlayer side list\n");
    // The select field matters only to the select action, yet it is checked for the others too, to
    // pin down its default.
    struct Expected {
        const char* view;
        const char* action;
        const char* target;
        bool select;
    };
    // Selecting is the default, and only a final "off" turns it into deselecting: the two rows for
    // Line1 differ in that word alone. The word "on" is not accepted.
    const Expected expected[] = {
        {"main", "new", "Notes", true},     {"main", "hide", "Notes", true},
        {"main", "show", "Notes", true},    {"main", "select", "Line1", true},
        {"main", "select", "Line1", false}, {"side", "list", "", true}};
    ASSERT_EQ(commands.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        // Names the row in each failure message, since the expectations below are the same for all
        // rows.
        SCOPED_TRACE(i);
        EXPECT_EQ(commands[i].verb, ScriptVerb::Layer);
        EXPECT_EQ(commands[i].name, expected[i].view);
        // The action is kept as the script's own word, not as a number or an enumerator.
        EXPECT_EQ(commands[i].layerAction, expected[i].action);
        EXPECT_EQ(commands[i].layerTarget, expected[i].target);
        EXPECT_EQ(commands[i].layerSelect, expected[i].select);
    }
}

TEST(SessionScriptTests, ParsesMarkupsTheHostMakesAndItsListing) {
    const std::vector<ScriptCommand> commands = CommandsOf(
        "add-markup main line 10 20 30 40\nadd-markup main inset-image 0 0\n"
        "add-markup main floating-text 32767 5\nlist main\nremove-all main\n"
        "remove-all main noprompt\n");
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[4].verb, ScriptVerb::RemoveAll);
    // Prompting is the default and "noprompt" switches it off, so both forms need checking: a flag
    // that was never set would pass one of them.
    EXPECT_TRUE(commands[4].prompt);
    EXPECT_FALSE(commands[5].prompt);
    const ScriptCommand& line = commands[0];
    EXPECT_EQ(line.verb, ScriptVerb::AddMarkup);
    EXPECT_EQ(line.name, "main");
    // The kind's word becomes a number that the command carries: line is 2, inset-image 8 and
    // floating-text 1.
    EXPECT_EQ(line.markupKind, 2);  // the line class
    // Coordinates are taken in pairs, x before y, so four numbers make two points; an odd count is
    // refused.
    EXPECT_EQ(line.points, (std::vector<std::pair<float, float>>{{10, 20}, {30, 40}}));
    EXPECT_EQ(commands[1].markupKind, 8);
    EXPECT_EQ(commands[2].markupKind, 1);
    // The largest coordinate a markup point may have. A float holds it exactly, so the comparison
    // needs no tolerance.
    EXPECT_EQ(commands[2].points.front().first, 32767);
    EXPECT_EQ(commands[3].verb, ScriptVerb::List);
    EXPECT_EQ(commands[3].name, "main");
}

// The drawing tools hand a rectangle or an inset image over as its four corners, and the
// host's renderers draw nothing of fewer; the script's two opposite corners become those four.
TEST(SessionScriptTests, ARectangleOrInsetImageOfTwoCornersCarriesItsFour) {
    using Points = std::vector<std::pair<float, float>>;
    // The expected points start at the smallest x and y, go to the largest y, then across to the
    // largest x, and back to the smallest y. The order in which the script names its corners does
    // not show: 500 900 with 200 600 gives 200,600 then 200,900 then 500,900 then 500,600, just as
    // 200 600 with 500 900 does. Two equal corners still give four points, all the same.
    const struct {
        const char* line;
        Points points;
    } cases[] = {
        {"add-markup main rectangle 200 600 500 900",
         {{200, 600}, {200, 900}, {500, 900}, {500, 600}}},
        {"add-markup main rectangle 500 900 200 600",
         {{200, 600}, {200, 900}, {500, 900}, {500, 600}}},
        {"add-markup main inset-image 30 5 10 20", {{10, 5}, {10, 20}, {30, 20}, {30, 5}}},
        {"add-markup main rectangle 1 2 1 2", {{1, 2}, {1, 2}, {1, 2}, {1, 2}}},
        // Four corners stand as given; other kinds keep their points.
        {"add-markup main rectangle 1 1 1 5 5 5 5 1", {{1, 1}, {1, 5}, {5, 5}, {5, 1}}},
        {"add-markup main ellipse 1 1 1 5 5 5", {{1, 1}, {1, 5}, {5, 5}}},
        {"add-markup main line 500 900 200 600", {{500, 900}, {200, 600}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<ScriptCommand> commands = CommandsOf(c.line);
        // Leaves the whole test, not just this row, when the line gives no command, as commands[0]
        // would then not exist.
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].points, c.points);
    }
}

// The ellipse tool hands an ellipse over as its centre, then 63 outline points from the
// rightmost one turning toward +y; the host's renderer draws the outline. The script's two
// opposite corners, in any order, become what the tool hands over for that box: the centre
// truncated to whole pixels, a flat box's radius taken as 1.
TEST(SessionScriptTests, AnEllipseOfTwoCornersCarriesTheToolsCentreAndOutline) {
    // For 0 0 5 3 the middle is 2.5,1.5, cut to 2,1, but the radii stay 2.5 and 1.5. They come
    // from the box and not from the cut centre, so the outline's first point is 4.5,1. For 7 9 7 9
    // both radii would be 0 and become 1, which puts that point at 8,9.
    const struct {
        const char* line;
        float centreX, centreY, radiusX, radiusY;
    } cases[] = {
        {"add-markup main ellipse 200 600 500 900", 350, 750, 150, 150},
        {"add-markup main ellipse 500 900 200 600", 350, 750, 150, 150},
        {"add-markup main ellipse 500 600 200 900", 350, 750, 150, 150},
        {"add-markup main ellipse 10 20 410 120", 210, 70, 200, 50},
        {"add-markup main ellipse 0 0 5 3", 2, 1, 2.5f, 1.5f},
        {"add-markup main ellipse 7 9 7 9", 7, 9, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<ScriptCommand> commands = CommandsOf(c.line);
        ASSERT_EQ(commands.size(), 1u);
        const std::vector<std::pair<float, float>>& points = commands[0].points;
        // The centre and 63 outline points. Everything below relies on this count.
        ASSERT_EQ(points.size(), 64u);
        // Compared exactly, since the centre is in whole pixels; the outline comes from float
        // arithmetic and needs the looser checks that follow.
        EXPECT_EQ(points[0], std::make_pair(c.centreX, c.centreY));
        EXPECT_FLOAT_EQ(points[1].first, c.centreX + c.radiusX);
        EXPECT_FLOAT_EQ(points[1].second, c.centreY);
        // Fixes the direction of turning. The points satisfy the equation of the ellipse whichever
        // way they run, so the loop below could not notice a reversed outline.
        EXPECT_GT(points[2].second, c.centreY);
        // Starts at 1 to leave out the centre, which does not lie on the outline. Each other point
        // is scaled by its radius and must then be at distance 1 from the centre. The radii in the
        // table are at least 1, so the divisions are defined.
        for (size_t i = 1; i < points.size(); ++i) {
            const auto dx = static_cast<double>((points[i].first - c.centreX) / c.radiusX);
            const auto dy = static_cast<double>((points[i].second - c.centreY) / c.radiusY);
            EXPECT_NEAR(dx * dx + dy * dy, 1.0, 1e-4) << "point " << i;
        }
    }
}

// Each end's word becomes a style number: none is 0, filled-arrow 2, circle 5 and cross 7.
TEST(SessionScriptTests, ParsesTheLineEndsOfTheNextStrokes) {
    const std::vector<ScriptCommand> commands =
        CommandsOf("line-ends none filled-arrow\nline-ends cross circle 8 0\n");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].verb, ScriptVerb::LineEnds);
    EXPECT_EQ(commands[0].lineStartStyle, 0);
    EXPECT_EQ(commands[0].lineEndStyle, 2);
    // Records that no sizes were given. The size fields alone could not show this, because 0 is a
    // size a script may ask for.
    EXPECT_FALSE(commands[0].lineEndSizes);
    EXPECT_EQ(commands[1].lineStartStyle, 7);
    EXPECT_EQ(commands[1].lineEndStyle, 5);
    EXPECT_TRUE(commands[1].lineEndSizes);
    // 8 and 0 are the two ends of the permitted range, given as start then end; both sizes must be
    // present or neither.
    EXPECT_EQ(commands[1].lineStartSize, 8);
    EXPECT_EQ(commands[1].lineEndSize, 0);
}

TEST(SessionScriptTests, ParsesTheViewersEditCommands) {
    const std::vector<ScriptCommand> commands = CommandsOf("undo main\nredo side-2  # again\n");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].verb, ScriptVerb::Undo);
    EXPECT_EQ(commands[0].name, "main");
    EXPECT_EQ(commands[1].verb, ScriptVerb::Redo);
    // After its first letter a view name may hold digits and hyphens. The comment behind it is not
    // taken as a further word, which would make the line an error.
    EXPECT_EQ(commands[1].name, "side-2");
}

TEST(SessionScriptTests, NumbersReachTheirLimitsAndNoFurther) {
    const std::vector<ScriptCommand> commands =
        CommandsOf("notify 65535 4294967295 0xFFFFFFFF 0\n");
    ASSERT_EQ(commands.size(), 1u);
    // The largest code; 65536 is refused in the table of bad lines.
    EXPECT_EQ(commands[0].code, 65535);
    // The same 32-bit limit written in decimal and in hexadecimal must give the same number,
    // without wrapping or being cut to a signed maximum.
    EXPECT_EQ(commands[0].values[0].number, 0xFFFFFFFFu);
    EXPECT_EQ(commands[0].values[1].number, 0xFFFFFFFFu);
    EXPECT_EQ(commands[0].values[2].number, 0u);
}

TEST(SessionScriptTests, MenuCommandsByIdOrByPath) {
    const std::vector<ScriptCommand> commands = CommandsOf(
        "menu 147\n"
        "menu 0x94 side\n"
        "menu Markup/Draw/Line/Line\n"
        "menu \"Markup/Remove All\" main   # a path with a blank goes in quotes\n"
        "menu \"Callouts and Symbols/Creation Mode\"\n");
    // The five lines cover an id alone, an id with a view, a bare path, a quoted path with a view,
    // and a quoted path alone.
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].verb, ScriptVerb::Menu);
    EXPECT_EQ(commands[0].commandId, 147u);
    EXPECT_EQ(commands[0].name, "");
    // Menu ids may be written in hexadecimal; this one is 148.
    EXPECT_EQ(commands[1].commandId, 0x94u);
    EXPECT_EQ(commands[1].name, "side");
    EXPECT_EQ(commands[2].menuPath, "Markup/Draw/Line/Line");
    // The parser does not look a path up, so the id stays 0 and the path is carried along. Whether
    // such an item exists is found out only when the command runs against the frame's menus.
    EXPECT_EQ(commands[2].commandId, 0u);
    // The quotes are removed, and the blank inside them does not end the word. The view name after
    // the closing quote is still read as a word of its own.
    EXPECT_EQ(commands[3].menuPath, "Markup/Remove All");
    EXPECT_EQ(commands[3].name, "main");
    EXPECT_EQ(commands[4].menuPath, "Callouts and Symbols/Creation Mode");
}

TEST(SessionScriptTests, RefusesBadLinesWithTheirNumberAndReason) {
    // The reason is only a part of the expected message, so a row can give just the words that
    // tell its error from others.
    struct Case {
        const char* line;
        const char* reason;
    };
    // Several rows sit one step past a limit: 15 and 8193 for a view's side, 32768 and -32769 for
    // the mouse, 65536 for a notification code, 17 values and 17 points where 16 are allowed. In
    // the rows with \x escapes the next letter is an i, which is no hex digit and so ends the
    // escape. Percent signs, as in "%s%n", count as ordinary text and must come through the error
    // message unharmed.
    const Case cases[] = {
        {"frobnicate", "unknown command 'frobnicate'"},
        {"open-view", "expected 'open-view VIEW [WIDTHxHEIGHT]'"},
        {"open-view a b", "'b' is not a view size"},
        {"open-view a 15x100", "'15x100' is not a view size"},
        {"open-view a 8193x100", "is not a view size"},
        {"open-view a 640x", "is not a view size"},
        {"open-view a b c", "expected 'open-view VIEW [WIDTHxHEIGHT]'"},
        {"mouse main down 10", "expected 'mouse VIEW down|move|up|dblclick X Y [shift] [ctrl]'"},
        {"mouse main press 10 10", "'press' is not a mouse action"},
        {"mouse main down 10 32768", "is not a point"},
        {"mouse main down -32769 0", "is not a point"},
        {"mouse main down 1 1 shift shift", "expected 'mouse VIEW"},
        {"mouse main down 1 1 alt", "expected 'mouse VIEW"},
        {"key main", "expected 'key VIEW KEY [shift] [ctrl]'"},
        {"key main 255", "is not a virtual-key code (1 to 254)"},
        {"key main 0", "is not a virtual-key code"},
        {"key main flash", "'flash' names no key"},
        {"key main A", "'A' names no key"},
        {"picture main", "expected 'picture VIEW FILE'"},
        {"picture main ../view.png", "is not a plain file name"},
        {"open-view 1st", "'1st' is not a view name"},
        {"save-session ../escape", "is not a plain file name"},
        {"save-session /tmp/x", "is not a plain file name"},
        {"load-session .hidden", "is not a plain file name"},
        {"notify", "expected 'notify CODE [VALUE...]'"},
        {"notify 65536", "is not a notification code"},
        {"notify 3 4294967296", "is neither a view name nor a 32-bit number"},
        {"notify 3 0x", "is neither a view name nor a 32-bit number"},
        {"notify 3 %s%n", "is neither a view name nor a 32-bit number"},
        {"notify 1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17", "at most 16 values"},
        {"open-view ma\x01in", "control character 1"},
        {"open-view m\xC3\xA4in", "only ASCII"},
        {"undo", "expected 'undo VIEW'"},
        {"redo main side", "expected 'redo VIEW'"},
        {"undo 1st", "'1st' is not a view name"},
        {"menu", "expected 'menu COMMAND-ID|PATH [VIEW]'"},
        {"menu 147 main side", "expected 'menu COMMAND-ID|PATH [VIEW]'"},
        {"menu Markup", "is neither a command id"},
        {"menu 4294967296", "is neither a command id"},
        {"menu 0x", "is neither a command id"},
        {"menu /Markup", "is not a menu path"},
        {"menu Markup/", "is not a menu path"},
        {"menu Markup//Select", "is not a menu path"},
        {"menu \"Markup/Remove All", "has no closing"},
        {"menu \"Mark\"up/Select\"", "holds no"},
        {"menu Markup/Select\" main", "holds no"},
        {"menu 147 1st", "'1st' is not a view name"},
        {"answer 120", "expected 'answer DIALOG|any ok|cancel|close|CONTROL"},
        {"answer 0 ok", "'0' is neither 'messagebox', 'any' nor a dialog id"},
        {"answer 65536 ok", "is neither 'messagebox', 'any' nor a dialog id"},
        {"answer dialog ok", "is neither 'messagebox', 'any' nor a dialog id"},
        {"answer 120 maybe", "'maybe' is not a button"},
        {"answer messagebox 1", "'1' is not a message-box button"},
        {"answer open-file ../inset.png", "is neither 'cancel' nor a plain file name"},
        {"answer open-file /tmp/inset.png", "is neither 'cancel' nor a plain file name"},
        {"answer open-file", "answer open-file FILE|cancel'"},
        {"list", "expected 'list VIEW'"},
        {"layer main", "expected 'layer VIEW new|show|hide NAME'"},
        {"layer main new", "expected 'layer VIEW new|show|hide NAME'"},
        {"layer main new Parts more", "expected 'layer VIEW new|show|hide NAME'"},
        {"layer main list more", "expected 'layer VIEW new|show|hide NAME'"},
        {"layer main select Line1 on", "expected 'layer VIEW new|show|hide NAME'"},
        {"layer main rename Parts", "'rename' is not a layer action"},
        {"layer main new 2nd", "'2nd' is not a layer name"},
        {"layer main select 1", "'1' is not a markup name"},
        {"layer 9main list", "'9main' is not a view name"},
        {"remove-all", "expected 'remove-all VIEW [noprompt]'"},
        {"remove-all main quietly", "expected 'remove-all VIEW [noprompt]'"},
        {"list main other", "expected 'list VIEW'"},
        {"line-ends arrow", "expected 'line-ends START END [START-SIZE END-SIZE]'"},
        {"line-ends arrow arrow 1", "expected 'line-ends START END [START-SIZE END-SIZE]'"},
        {"line-ends arrow star", "'star' is not a line end"},
        {"line-ends 1 arrow", "'1' is not a line end"},
        {"line-ends arrow arrow 9 1", "'9' is not a line-end size (0 to 8)"},
        {"line-ends arrow arrow 1 -1", "'-1' is not a line-end size"},
        {"add-markup main line 1 2 3", "expected 'add-markup VIEW KIND X Y [X Y]...'"},
        {"add-markup main line", "expected 'add-markup VIEW KIND X Y [X Y]...'"},
        {"add-markup main arrow 1 2", "'arrow' is not a markup kind"},
        {"add-markup main line 1 -2", "'1 -2' is not a point of the view"},
        {"add-markup main line 1 32768", "is not a point of the view"},
        {"add-markup 9main line 1 2", "'9main' is not a view name"},
        {"add-markup main polyline 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 11 11 12 12 13 13 "
         "14 14 15 15 16 16 17 17",
         "at most 16 points"},
        {"report html out.html", "'report' is not yet supported"},
        {"filter", "expected 'filter KEY part|instance"},
        {"filter Bolts", "expected 'filter KEY part|instance"},
        {"filter ..\\up part Mass", "is not a filter key"},
        {"filter Bolts assembly Mass", "is not a filter class (part or instance)"},
        {"filter Bolts part scope=x Mass", "is not a scope"},
        {"filter Bolts part scope=4294967296 Mass", "is not a scope"},
        {"filter Serials instance scope=1 No", "an instance filter has no scope"},
        {"filter Bolts part Mass=weight", "has no type of a part filter"},
        {"filter Serials instance No=text", "has no type of a part filter"},
        {"filter Bolts part Bad\\Name", "is not an attribute name"},
        {"filter Bolts part name= Mass", "'name=' needs a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line comes third, after a comment and a good command.
        ScriptParseResult script =
            ParseSessionScript(std::string("# ok\nopen-view main\n") + c.line + "\n", "t.session");
        EXPECT_FALSE(script.ok);
        // One bad line discards the whole script, including the good open-view before it, so a
        // script is never played in part because of a mistake in its text.
        EXPECT_TRUE(script.commands.empty());
        EXPECT_THAT(script.error, HasSubstr("t.session:3: "));
        EXPECT_THAT(script.error, HasSubstr(c.reason));
    }
}

TEST(SessionScriptTests, CommentsMayHoldAnyTextButAHashInsideAWordIsNotOne) {
    // Bytes outside ASCII are refused in a command but pass in a comment, both behind a command
    // and on a line of its own.
    const std::vector<ScriptCommand> commands =
        CommandsOf("open-view main # Ansicht f\xC3\xBCr %s\n#\xC3\xA4\n");
    EXPECT_EQ(commands.size(), 1u);

    // A hash begins a comment only at the start of a word. Here it belongs to the word "main#x",
    // which is then refused as a view name instead of being quietly cut to "main".
    ScriptParseResult joined = ParseSessionScript("open-view main#x\n", "t");
    EXPECT_FALSE(joined.ok);
    EXPECT_THAT(joined.error, HasSubstr("not a view name"));
}

TEST(SessionScriptTests, RefusesALongLine) {
    // The command word and its blank add ten characters to the maximum, so the line is too long by
    // ten. It has no line end, so the length is checked on a last line as well.
    const std::string line = "open-view " + std::string(kMaxScriptLineLength, 'a');
    ScriptParseResult script = ParseSessionScript(line, "t");
    EXPECT_FALSE(script.ok);
    // The length is what gets reported, not the overlong view name.
    EXPECT_THAT(script.error, HasSubstr("t:1: line longer than"));
}

// Dialog and control ids (1 to 65535), pixels (0 to 32767) and filter scopes (0 to 4294967295)
// are plain decimal: no sign, no hex prefix, leading zeros only within the largest value's width.
TEST(SessionScriptTests, ReadsIdsPixelsAndScopesAsPlainDecimal) {
    // The width rule shows in the rows of zeros. The largest id and the largest pixel have five
    // digits, so 00007 passes and 000007 does not, though its value is the same. A scope's largest
    // value has ten digits, so it takes 0000000007 but not the same number with one more zero.
    const struct {
        const char* word;
        bool id, pixel, scope;
    } cases[] = {
        {"7", true, true, true},
        {"0", false, true, true},
        {"00007", true, true, true},
        {"000007", false, false, true},
        {"0000000007", false, false, true},
        {"00000000007", false, false, false},
        {"32767", true, true, true},
        {"32768", true, false, true},
        {"65535", true, false, true},
        {"65536", false, false, true},
        {"4294967295", false, false, true},
        {"4294967296", false, false, false},
        {"0x7", false, false, false},
        {"+7", false, false, false},
        {"-7", false, false, false},
        {"7a", false, false, false},
    };
    // Reports only whether the script was accepted. The other words of each line are valid, so the
    // result depends on the word under test.
    const auto parses = [](const std::string& line) {
        return ParseSessionScript("open-view main\n" + line + "\n", "t.session").ok;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const std::string word = c.word;
        // The same rule must hold in both places an id can stand: as the dialog here and as the
        // control in the next line.
        EXPECT_EQ(parses("answer " + word + " ok"), c.id);
        EXPECT_EQ(parses("answer 120 " + word), c.id);
        EXPECT_EQ(parses("add-markup main line " + word + " 0 1 1"), c.pixel);
        EXPECT_EQ(parses("filter Bolts part scope=" + word + " Mass"), c.scope);
    }
    // Acceptance alone would not show how leading zeros are read, so these lines check the values.
    const std::vector<ScriptCommand> commands = CommandsOf(
        "answer 00120 00002\nadd-markup main line 00010 0 1 1\n"
        "filter Bolts part scope=0000000002 Mass\n");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].answerDialog, 120);
    EXPECT_EQ(commands[0].answerButton, 2);
    // Read as octal, 00010 would be 8.
    EXPECT_EQ(commands[1].points.front().first, 10);
    EXPECT_EQ(commands[2].filter.scope, 2);
}

TEST(SessionScriptTests, ParsesAUserFilter) {
    const std::vector<ScriptCommand> commands = CommandsOf(
        "filter Bolts part scope=2 name=Bolt_report Material::Name Mass=real Made=date "
        "Part_number=integer\n"
        "filter Serials instance Serial::No\n");
    ASSERT_EQ(commands.size(), 2u);
    const host::UserFilter& part = commands[0].filter;
    EXPECT_EQ(commands[0].verb, ScriptVerb::Filter);
    EXPECT_EQ(part.key, "Bolts");
    // An underscore in the script stands for a blank, since blanks separate the words of a
    // command; the same holds for the attribute Part_number below.
    EXPECT_EQ(part.displayName, "Bolt report");
    EXPECT_FALSE(part.instanceAttributes);
    EXPECT_EQ(part.scope, 2);
    // The scope= and name= words are settings of the filter and are not counted among its
    // attributes.
    ASSERT_EQ(part.attributes.size(), 4u);
    // The double colon is part of an attribute's name; only an equals sign splits off a type.
    EXPECT_EQ(part.attributes[0].name, "Material::Name");
    EXPECT_EQ(part.attributes[0].type, 4u) << "text unless a type is given";
    // The type words become numbers: integer is 1, real 2, date 3 and text 4. The attributes keep
    // the order of the script.
    EXPECT_EQ(part.attributes[1].type, 2u);
    EXPECT_EQ(part.attributes[2].type, 3u);
    EXPECT_EQ(part.attributes[3].type, 1u);
    EXPECT_EQ(part.attributes[3].name, "Part number");
    const host::UserFilter& instance = commands[1].filter;
    EXPECT_TRUE(instance.instanceAttributes);
    // Without name= the key also serves as the display name.
    EXPECT_EQ(instance.displayName, "Serials");
    ASSERT_EQ(instance.attributes.size(), 1u);
    EXPECT_EQ(instance.attributes[0].name, "Serial::No");
}

}  // namespace
}  // namespace hostapp

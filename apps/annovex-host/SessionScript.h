// The session script the host program plays: one command a line, '#' starts a comment, words
// separated by blanks. The script is outside input, so it is parsed whole and strictly before
// anything is played; an error names the file and line. The language is described for users in
// docs/session-script.md.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/UserFilterEditor.h"
#include "platform/base/Types.h"

namespace hostapp {

enum class ScriptVerb {
    OpenView,      // open-view VIEW
    ActivateView,  // activate-view VIEW
    CloseView,     // close-view VIEW
    SaveSession,   // save-session FILE
    LoadSession,   // load-session FILE
    ReloadView,    // reload-view VIEW
    Notify,        // notify CODE [VALUE...]
    Mouse,         // mouse VIEW down|move|up|dblclick X Y [shift] [ctrl]
    Key,           // key VIEW KEY [shift] [ctrl]
    Picture,       // picture VIEW FILE
    Filter,        // filter KEY part|instance [scope=N] [name=TEXT] ATTRIBUTE[=TYPE]...
    Menu,          // menu COMMAND-ID|PATH [VIEW]
    Answer,        // answer DIALOG BUTTON | answer messagebox BUTTON | answer open-file FILE
    AddMarkup,     // add-markup VIEW KIND X Y [X Y]...
    List,          // list VIEW
    RemoveAll,     // remove-all VIEW [noprompt]
    LineEnds,      // line-ends START END [START-SIZE END-SIZE]
    Undo,          // undo VIEW
    Redo,          // redo VIEW
    Layer,  // layer VIEW new|show|hide NAME | layer VIEW select MARKUP [off] | layer VIEW list
};

enum class MouseAction { Down, Move, Up, DoubleClick };

// One value of a notification message: a number, or the handle of a view named in the script.
struct NotifyValue {
    bool isView = false;
    std::string viewName;
    ULONG number = 0;
};

// A view's size unless the script gives one (open-view VIEW WIDTHxHEIGHT), and the bounds.
inline constexpr LONG kDefaultViewWidth = 1920;
inline constexpr LONG kDefaultViewHeight = 1080;
inline constexpr LONG kMinViewSide = 16;
inline constexpr LONG kMaxViewSide = 8192;

struct ScriptCommand {
    int line = 0;
    ScriptVerb verb = ScriptVerb::Notify;
    std::string text;  // the command as written, without its comment
    std::string name;  // the view or file it names
    USHORT code = 0;   // notify only
    std::vector<NotifyValue> values;
    std::string file;  // picture: the file it writes
    // open-view: the view's size in pixels.
    LONG width = kDefaultViewWidth;
    LONG height = kDefaultViewHeight;
    // mouse and key: what is pressed or moved, where, and the keys held meanwhile.
    MouseAction mouse = MouseAction::Move;
    LONG x = 0, y = 0;
    UINT virtualKey = 0;
    bool shift = false;
    bool ctrl = false;
    // filter: the user filter it writes.
    host::UserFilter filter;
    // menu: the command's id, or the item's path ("Markup/Draw/Line/Line") when it is named
    // so; `name` is the view, empty for the active one.
    ULONG commandId = 0;
    std::string menuPath;
    // answer: the dialog's template id (0: the next message box) and the button that ends it
    // (for a dialog: its control id, 0 to close it from its system menu; for a box: IDOK...).
    int answerDialog = 0;
    int answerButton = 0;
    // answer open-file: the file the person chooses in the next file dialog (a file of the
    // output folder), empty for Cancel.
    bool answerFile = false;
    std::string answerPath;
    // add-markup: the host markup class (a host::MarkupKind) and its points in view pixels
    // (whole pixels as the script gives them; an ellipse's outline falls between them).
    int markupKind = 0;
    std::vector<std::pair<float, float>> points;
    // remove-all: whether the module asks for confirmation.
    bool prompt = true;
    // line-ends: the decoration styles of the start and the end, and their size codes when
    // lineEndSizes says the script gives them.
    LONG lineStartStyle = 0, lineEndStyle = 0;
    bool lineEndSizes = false;
    LONG lineStartSize = 0, lineEndSize = 0;
    // layer: the action (new, show, hide, select, list), the layer or markup it names, and for
    // select whether the item is selected (or, with "off", deselected).
    std::string layerAction;
    std::string layerTarget;
    bool layerSelect = true;
};

struct ScriptParseResult {
    bool ok = false;
    std::string error;  // "SOURCE:LINE: reason" when not ok
    std::vector<ScriptCommand> commands;
};

// Limits that keep a script a script: longer lines or more values are refused.
inline constexpr size_t kMaxScriptLineLength = 1000;
inline constexpr size_t kMaxNameLength = 64;
inline constexpr size_t kMaxNotifyValues = 16;

// The virtual-key code of a key name of the script ("escape", "shift", "f1", "a"...); 0 for
// a word that names no key.
UINT VirtualKeyOfName(const std::string& name);

// Whether a word is a plain file name of the output folder (letters, digits, '.', '-', '_', not
// starting with '.', at most kMaxNameLength): the only files a script names.
bool IsPlainFileName(const std::string& word);

// A name of the script (a view, a layer, a host markup): a letter, then letters, digits, '-'
// or '_', at most kMaxNameLength characters; and the reason a word is refused as a view name.
bool IsViewWord(const std::string& word);
std::string NotAViewName(const std::string& word);

// sourceName only labels the errors.
ScriptParseResult ParseSessionScript(const std::string& text, const std::string& sourceName);

}  // namespace hostapp

// Parsing the session script: characters checked first, then the words of each command.
#include "apps/annovex-host/SessionScript.h"

#include "apps/annovex-host/LayerCommand.h"
#include "apps/annovex-host/LineEndsCommand.h"
#include "apps/annovex-host/ScriptAnswers.h"
#include "apps/annovex-host/ScriptMarkups.h"

#include <cstdint>
#include <map>
#include <string_view>

#include "platform/base/NumberText.h"

#include "apps/annovex-host/FilterCommand.h"

namespace hostapp {

namespace {

// Commands whose form is kept for what the host program will play later; a script that uses
// one is refused until then.
const char* const kReservedVerbs[] = {"report"};

// What the helpers below throw for a bad line. It carries the reason alone, since they do not know
// where they are in the script; ParseSessionScript catches it and puts the source name and line
// number in front.
struct LineError {
    std::string reason;
};

// A carriage return is not a blank: the one ending a line is removed by ParseSessionScript, and
// any other is refused by CheckCharacters.
bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

// Quotes mean nothing here, so a quoted menu path with blanks comes out as several words, which
// ParseMenuCommand joins again.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        size_t end = at;
        while (end < line.size() && !IsBlank(line[end]))
            ++end;
        // Blanks at the end of the line leave at and end equal; skipping that case keeps empty
        // words out of the list, and later code reads a word's first character without checking
        // its length.
        if (end > at)
            words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Plain ASCII ranges, so the result does not depend on the locale as isalpha's would.
bool IsLetter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// Decimal or 0x-prefixed hexadecimal, at most the given maximum.
bool ParseNumber(const std::string& word, uint64_t maximum, uint64_t& value) {
    return ParseUnsignedNumber(std::string_view(word), maximum, value);
}

void ExpectWordCount(const std::vector<std::string>& words, size_t count, const char* form) {
    if (words.size() != count)
        throw LineError{std::string("expected '") + form + "'"};
}

// For commands made of a verb and a view and nothing else. Longer commands check their own word
// count and then use ViewName.
std::string ViewArgument(const std::vector<std::string>& words, const char* form) {
    ExpectWordCount(words, 2, form);
    if (!IsViewWord(words[1]))
        throw LineError{NotAViewName(words[1])};
    return words[1];
}

std::string FileArgument(const std::vector<std::string>& words, const char* form) {
    ExpectWordCount(words, 2, form);
    if (!IsPlainFileName(words[1]))
        throw LineError{"'" + words[1] +
                        "' is not a plain file name (letters, digits, '.', '-' or '_', no "
                        "folders)"};
    return words[1];
}

// A signed coordinate of a window message: -32768 to 32767, as the message's point carries it.
bool ParseCoordinate(const std::string& word, LONG& value) {
    const bool negative = !word.empty() && word[0] == '-';
    uint64_t magnitude = 0;
    // The negative side reaches one further than the positive: "-32768" is read as the magnitude
    // 32768 and accepted, while "32768" is refused.
    if (!ParseNumber(negative ? word.substr(1) : word, negative ? 32768 : 32767, magnitude))
        return false;
    value = negative ? -static_cast<LONG>(magnitude) : static_cast<LONG>(magnitude);
    return true;
}

// WIDTHxHEIGHT, each side within the bounds.
bool ParseSize(const std::string& word, LONG& width, LONG& height) {
    // The first 'x' splits the word, so "1920x1080" gives "1920" and "1080". A width with a 0x
    // prefix is cut at its own 'x', leaving a width of 0, which is below the minimum.
    const size_t cross = word.find('x');
    uint64_t w = 0, h = 0;
    // The npos test has to come first: npos + 1 wraps to 0, and the second substr would then take
    // the whole word as the height. ParseNumber checks just the upper bound, so the lower one is
    // compared here. The outputs are written after all the checks have passed.
    if (cross == std::string::npos ||
        !ParseNumber(word.substr(0, cross), static_cast<uint64_t>(kMaxViewSide), w) ||
        !ParseNumber(word.substr(cross + 1), static_cast<uint64_t>(kMaxViewSide), h) ||
        w < static_cast<uint64_t>(kMinViewSide) || h < static_cast<uint64_t>(kMinViewSide))
        return false;
    width = static_cast<LONG>(w);
    height = static_cast<LONG>(h);
    return true;
}

// The optional "shift" and "ctrl" that end mouse and key commands, each at most once.
void ParseHeldKeys(const std::vector<std::string>& words, size_t from, ScriptCommand& command,
                   const char* form) {
    for (size_t i = from; i < words.size(); ++i) {
        // Any word other than "shift" picks the ctrl flag for the moment; the next test throws for
        // a word that is neither, before the flag is set. A flag already set means a repeat, so
        // "shift shift" is refused, while the two keys may come in either order.
        bool& held = words[i] == "shift" ? command.shift : command.ctrl;
        if ((words[i] != "shift" && words[i] != "ctrl") || held)
            throw LineError{std::string("expected '") + form + "'"};
        held = true;
    }
}

std::string ViewName(const std::string& word) {
    if (!IsViewWord(word))
        throw LineError{NotAViewName(word)};
    return word;
}

// menu COMMAND-ID [VIEW] or menu PATH [VIEW]: a path holds '/' between the texts of its steps
// and goes in double quotes when a text holds blanks ("Markup/Remove All").
void ParseMenuCommand(const std::vector<std::string>& words, ScriptCommand& command) {
    const char* form = "menu COMMAND-ID|PATH [VIEW]";
    if (words.size() < 2)
        throw LineError{std::string("expected '") + form + "'"};
    // From here on, next is the index of the first word not yet used by the id or path.
    size_t next = 1;
    std::string pick = words[next++];
    if (pick[0] == '"') {
        // Joins words until one ends in a quote: "Markup/Remove and All" become one path, leaving
        // next at the view, if there is one. The words are joined by one space, so a longer run of
        // blanks or a tab inside the quotes is not kept. The size test stops a lone quote from
        // counting as its own closing quote.
        while ((pick.size() < 2 || pick.back() != '"') && next < words.size())
            pick += " " + words[next++];
        if (pick.size() < 2 || pick.back() != '"')
            throw LineError{"the menu path " + pick + " has no closing '\"'"};
        pick = pick.substr(1, pick.size() - 2);
    }
    // Catches a quote inside a quoted path as well as one in the middle of an unquoted word.
    if (pick.find('"') != std::string::npos)
        throw LineError{"a menu path holds no '\"' of its own"};
    uint64_t id = 0;
    // The slash is looked for before the digit, so "1/2" is a path and not a number. A single text
    // without a slash, such as "Markup", is refused even in quotes.
    if (pick.find('/') != std::string::npos) {
        // A slash at either end, or two in a row, would make a step with an empty text.
        if (pick.front() == '/' || pick.back() == '/' || pick.find("//") != std::string::npos)
            throw LineError{"'" + pick + "' is not a menu path (texts joined by '/')"};
        command.menuPath = pick;
    } else if (!pick.empty() && IsDigit(pick[0]) && ParseNumber(pick, 0xFFFFFFFFu, id)) {
        command.commandId = static_cast<ULONG>(id);
    } else {
        throw LineError{"'" + pick +
                        "' is neither a command id (a 32-bit number) nor a menu path "
                        "(Menu/Item, in double quotes when a text holds blanks)"};
    }
    // At most one word may be left, the view. Without it the name stays empty, which stands for
    // the active view.
    if (next + 1 < words.size())
        throw LineError{std::string("expected '") + form + "'"};
    if (next < words.size())
        command.name = ViewName(words[next]);
}

// Looks up the verb, then lets its case check the word count and fill the fields it uses; the
// others keep the defaults from SessionScript.h. Needs at least one word, which ParseSessionScript
// ensures by skipping blank lines. A throw drops the half-filled command, so the parsers called
// here may write fields before they have checked everything.
ScriptCommand ParseCommand(const std::vector<std::string>& words) {
    static const std::map<std::string, ScriptVerb> verbs = {
        {"open-view", ScriptVerb::OpenView},
        {"activate-view", ScriptVerb::ActivateView},
        {"close-view", ScriptVerb::CloseView},
        {"save-session", ScriptVerb::SaveSession},
        {"load-session", ScriptVerb::LoadSession},
        {"reload-view", ScriptVerb::ReloadView},
        {"notify", ScriptVerb::Notify},
        {"mouse", ScriptVerb::Mouse},
        {"key", ScriptVerb::Key},
        {"picture", ScriptVerb::Picture},
        {"filter", ScriptVerb::Filter},
        {"menu", ScriptVerb::Menu},
        {"answer", ScriptVerb::Answer},
        {"add-markup", ScriptVerb::AddMarkup},
        {"list", ScriptVerb::List},
        {"remove-all", ScriptVerb::RemoveAll},
        {"line-ends", ScriptVerb::LineEnds},
        {"undo", ScriptVerb::Undo},
        {"redo", ScriptVerb::Redo},
        {"layer", ScriptVerb::Layer},
    };
    const std::string& verb = words[0];
    // Tested ahead of the table so that a reserved verb gets its own message instead of "unknown
    // command".
    for (const char* reserved : kReservedVerbs) {
        if (verb == reserved)
            throw LineError{"'" + verb + "' is not yet supported"};
    }
    auto found = verbs.find(verb);
    if (found == verbs.end())
        throw LineError{"unknown command '" + verb + "'"};

    ScriptCommand command;
    command.verb = found->second;
    switch (command.verb) {
        case ScriptVerb::OpenView:
            // Three words mean a size is given. Any other count goes on to ViewArgument, which
            // insists on two words, and the size then stays at the default 1920 by 1080.
            if (words.size() == 3) {
                if (!ParseSize(words[2], command.width, command.height))
                    throw LineError{"'" + words[2] + "' is not a view size (WIDTHxHEIGHT, " +
                                    std::to_string(kMinViewSide) + " to " +
                                    std::to_string(kMaxViewSide) + " pixels a side)"};
                command.name = ViewName(words[1]);
                break;
            }
            command.name = ViewArgument(words, "open-view VIEW [WIDTHxHEIGHT]");
            break;
        case ScriptVerb::Mouse: {
            const char* form = "mouse VIEW down|move|up|dblclick X Y [shift] [ctrl]";
            // Five words are the command without held keys; the two more allowed leave room for
            // shift and ctrl, which ParseHeldKeys reads from index 5.
            if (words.size() < 5 || words.size() > 7)
                throw LineError{std::string("expected '") + form + "'"};
            command.name = ViewName(words[1]);
            static const std::map<std::string, MouseAction> actions = {
                {"down", MouseAction::Down},
                {"move", MouseAction::Move},
                {"up", MouseAction::Up},
                {"dblclick", MouseAction::DoubleClick}};
            auto action = actions.find(words[2]);
            if (action == actions.end())
                throw LineError{"'" + words[2] +
                                "' is not a mouse action (down, move, up, dblclick)"};
            command.mouse = action->second;
            if (!ParseCoordinate(words[3], command.x) || !ParseCoordinate(words[4], command.y))
                throw LineError{"'" + words[3] + " " + words[4] +
                                "' is not a point (two numbers from -32768 to 32767)"};
            ParseHeldKeys(words, 5, command, form);
            break;
        }
        case ScriptVerb::Key: {
            const char* form = "key VIEW KEY [shift] [ctrl]";
            if (words.size() < 3 || words.size() > 5)
                throw LineError{std::string("expected '") + form + "'"};
            command.name = ViewName(words[1]);
            uint64_t code = 0;
            // A leading digit means a code, not a key name: "5" is virtual key 5, whereas the key
            // that types 5 has the code 0x35 and is written as 53 or 0x35.
            if (IsDigit(words[2][0])) {
                if (!ParseNumber(words[2], 0xFE, code) || code == 0)
                    throw LineError{"'" + words[2] + "' is not a virtual-key code (1 to 254)"};
                command.virtualKey = static_cast<UINT>(code);
            } else {
                // 0 is the lookup's sign for an unknown name, which is also why the numeric form
                // above refuses a code of 0.
                command.virtualKey = VirtualKeyOfName(words[2]);
                if (command.virtualKey == 0)
                    throw LineError{"'" + words[2] + "' names no key"};
            }
            ParseHeldKeys(words, 3, command, form);
            break;
        }
        case ScriptVerb::Picture:
            if (words.size() != 3)
                throw LineError{"expected 'picture VIEW FILE'"};
            command.name = ViewName(words[1]);
            // FileArgument expects a verb and one file, so it is handed a two-word list made for
            // it. The view is already in name, so the file goes to its own field; save-session and
            // load-session put theirs in name.
            command.file = FileArgument({words[0], words[2]}, "picture VIEW FILE");
            break;
        case ScriptVerb::Menu:
            ParseMenuCommand(words, command);
            break;
        case ScriptVerb::ActivateView:
            command.name = ViewArgument(words, "activate-view VIEW");
            break;
        case ScriptVerb::CloseView:
            command.name = ViewArgument(words, "close-view VIEW");
            break;
        case ScriptVerb::ReloadView:
            command.name = ViewArgument(words, "reload-view VIEW");
            break;
        case ScriptVerb::Undo:
            command.name = ViewArgument(words, "undo VIEW");
            break;
        case ScriptVerb::Redo:
            command.name = ViewArgument(words, "redo VIEW");
            break;
        case ScriptVerb::SaveSession:
            command.name = FileArgument(words, "save-session FILE");
            break;
        case ScriptVerb::LoadSession:
            command.name = FileArgument(words, "load-session FILE");
            break;
        case ScriptVerb::Filter: {
            // This parser returns false and fills in a reason instead of throwing, so the failure
            // is turned into a LineError here.
            std::string error;
            if (!ParseFilterCommand(words, command.filter, error))
                throw LineError{error};
            command.name = command.filter.key;
            break;
        }
        case ScriptVerb::Answer:
        case ScriptVerb::AddMarkup:
        case ScriptVerb::List:
        case ScriptVerb::RemoveAll:
        case ScriptVerb::LineEnds:
        case ScriptVerb::Layer:
            // These parsers throw their reason as a std::string, while ParseSessionScript catches
            // nothing but LineError. Without the translation below, a malformed command would
            // leave the parser as an exception instead of ending in an error with its line. The
            // last else takes whatever verb is left, so a verb added to these case labels needs
            // its own branch before it.
            try {
                if (command.verb == ScriptVerb::LineEnds)
                    ParseLineEnds(words, command);
                else if (command.verb == ScriptVerb::Answer)
                    ParseAnswer(words, command);
                else if (command.verb == ScriptVerb::AddMarkup)
                    ParseAddMarkup(words, command);
                else if (command.verb == ScriptVerb::List)
                    ParseList(words, command);
                else if (command.verb == ScriptVerb::Layer)
                    ParseLayerCommand(words, command);
                else
                    ParseRemoveAll(words, command);
            } catch (const std::string& reason) {
                throw LineError{reason};
            }
            break;
        case ScriptVerb::Notify: {
            if (words.size() < 2)
                throw LineError{"expected 'notify CODE [VALUE...]'"};
            uint64_t code = 0;
            if (!ParseNumber(words[1], 0xFFFF, code))
                throw LineError{"'" + words[1] + "' is not a notification code (0 to 65535)"};
            command.code = static_cast<USHORT>(code);
            // The subtraction cannot wrap, as fewer than two words were refused above. The verb
            // and the code are not counted, so 18 words are the longest form.
            if (words.size() - 2 > kMaxNotifyValues)
                throw LineError{"a notification takes at most " + std::to_string(kMaxNotifyValues) +
                                " values"};
            for (size_t i = 2; i < words.size(); ++i) {
                NotifyValue value;
                uint64_t number = 0;
                // The two forms cannot be confused: a view name starts with a letter, a number
                // with a digit, even in its 0x form. Whether a view of that name has been opened
                // is not checked here.
                if (IsViewWord(words[i])) {
                    value.isView = true;
                    value.viewName = words[i];
                } else if (ParseNumber(words[i], 0xFFFFFFFFu, number)) {
                    value.number = static_cast<ULONG>(number);
                } else {
                    throw LineError{"'" + words[i] +
                                    "' is neither a view name nor a 32-bit number"};
                }
                command.values.push_back(std::move(value));
            }
            break;
        }
    }
    return command;
}

// Printable ASCII and tabs in commands; a comment may hold any bytes but control characters.
void CheckCharacters(const std::string& line) {
    // The test for the start of a comment must stay the same as in StripComment; otherwise bytes
    // let through as comment could end up in a command.
    bool inComment = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Where char is signed, bytes above 0x7F are negative and would be reported as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(line[i]);
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1])))
            inComment = true;
        if (byte == '\t')
            continue;
        // Applies inside comments too, as inComment is not consulted; the byte is reported in
        // decimal, so an escape character shows as 27.
        if (byte < 0x20 || byte == 0x7F)
            throw LineError{"control character " + std::to_string(byte) + " in the script"};
        if (byte > 0x7F && !inComment)
            throw LineError{"a command holds only ASCII characters"};
    }
}

// The line without its comment: '#' at the start or after a blank begins one.
std::string StripComment(const std::string& line) {
    // In "a#b" the '#' is part of the word. Quotes give no protection: a '#' after a blank inside
    // a quoted menu path cuts the line there.
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1])))
            return line.substr(0, i);
    }
    return line;
}

// Blanks inside the text are kept, since the result is also stored as the command's wording. For
// text of blanks alone, first reaches the end and the second loop stops at once, giving an empty
// string.
std::string Trimmed(const std::string& text) {
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

}  // namespace

// No folders and no leading dot, so a script can write and read only in the output folder.
bool IsPlainFileName(const std::string& word) {
    // Refusing a leading dot rules out "." and ".." as well; dots further on, as in "a..b", are
    // allowed. Slashes, backslashes and colons fail the loop below.
    if (word.empty() || word.size() > kMaxNameLength || word[0] == '.')
        return false;
    for (char ch : word) {
        if (!IsLetter(ch) && !IsDigit(ch) && ch != '-' && ch != '_' && ch != '.')
            return false;
    }
    return true;
}

// Narrower than IsPlainFileName: no dots, and the first character must be a letter, which is what
// lets notify tell a view from a number.
bool IsViewWord(const std::string& word) {
    if (word.empty() || word.size() > kMaxNameLength || !IsLetter(word[0]))
        return false;
    for (char ch : word) {
        if (!IsLetter(ch) && !IsDigit(ch) && ch != '-' && ch != '_')
            return false;
    }
    return true;
}

// Returns the text instead of throwing it, because callers wrap it differently: this file in a
// LineError, the markup parsers as a plain std::string.
std::string NotAViewName(const std::string& word) {
    return "'" + word + "' is not a view name (a letter, then letters, digits, '-' or '_')";
}

// Names are matched in lower case, so "F1" and "A" both give 0. Some keys have two names: "enter"
// and "return" are both 0x0D, "escape" and "esc" both 0x1B.
UINT VirtualKeyOfName(const std::string& name) {
    static const std::map<std::string, UINT> keys = {
        {"backspace", 0x08}, {"tab", 0x09},   {"return", 0x0D}, {"enter", 0x0D},
        {"shift", 0x10},     {"ctrl", 0x11},  {"alt", 0x12},    {"escape", 0x1B},
        {"esc", 0x1B},       {"space", 0x20}, {"pageup", 0x21}, {"pagedown", 0x22},
        {"end", 0x23},       {"home", 0x24},  {"left", 0x25},   {"up", 0x26},
        {"right", 0x27},     {"down", 0x28},  {"insert", 0x2D}, {"delete", 0x2E},
        {"f1", 0x70},        {"f2", 0x71},    {"f3", 0x72},     {"f4", 0x73},
        {"f5", 0x74},        {"f6", 0x75},    {"f7", 0x76},     {"f8", 0x77},
        {"f9", 0x78},        {"f10", 0x79},   {"f11", 0x7A},    {"f12", 0x7B}};
    auto found = keys.find(name);
    if (found != keys.end())
        return found->second;
    // A single letter is its key, whose code is the capital letter.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<UINT>(name[0] - 'a' + 'A');
    return 0;
}

// All or nothing: the first bad line ends the parse, and the result then holds the error and no
// commands. Each line goes through the length and character checks, loses its comment and outer
// blanks, and is split and parsed; blank and comment lines add no command.
ScriptParseResult ParseSessionScript(const std::string& text, const std::string& sourceName) {
    ScriptParseResult result;
    int lineNumber = 0;
    size_t at = 0;
    while (at < text.size()) {
        // Counted before anything can skip the line, so blank and comment lines are included and
        // the number in an error matches the text.
        ++lineNumber;
        size_t end = text.find('\n', at);
        // The last line may lack a newline. For "a\nb" the second pass finds none, takes end as 3,
        // and at becomes 4, past the end, which stops the loop.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        // Accepts CRLF line ends. This comes before the length check, so the carriage return does
        // not count towards the limit.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        try {
            if (line.size() > kMaxScriptLineLength)
                throw LineError{"line longer than " + std::to_string(kMaxScriptLineLength) +
                                " characters"};
            // Must see the line with its comment still on, since control characters are refused
            // there too.
            CheckCharacters(line);
            const std::string command = Trimmed(StripComment(line));
            const std::vector<std::string> words = SplitWords(command);
            // Also keeps ParseCommand from reading words[0] of an empty list.
            if (words.empty())
                continue;
            ScriptCommand parsed = ParseCommand(words);
            parsed.line = lineNumber;
            parsed.text = command;
            result.commands.push_back(std::move(parsed));
        } catch (const LineError& failure) {
            result.error = sourceName + ":" + std::to_string(lineNumber) + ": " + failure.reason;
            // Drops the good commands before the bad line, so a caller cannot play the first part
            // of a broken script.
            result.commands.clear();
            return result;
        }
    }
    // Reached also for an empty text or one of comments alone: that is a valid script with no
    // commands.
    result.ok = true;
    return result;
}

}  // namespace hostapp

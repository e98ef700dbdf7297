// Parsing the session script: characters checked first, then the words of each command.
#include "apps/annovex-host/SessionScript.h"

#include <cstdint>
#include <map>

namespace hostapp {

namespace {

// Commands whose form is kept for what the host program will play later; a script that uses
// one is refused until then.
const char* const kReservedVerbs[] = {"menu", "mouse", "key", "answer", "report"};

struct LineError {
    std::string reason;
};

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        size_t end = at;
        while (end < line.size() && !IsBlank(line[end]))
            ++end;
        if (end > at)
            words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

bool IsLetter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A view name: a letter, then letters, digits, '-' or '_'.
bool IsViewName(const std::string& word) {
    if (word.empty() || word.size() > kMaxNameLength || !IsLetter(word[0]))
        return false;
    for (char ch : word) {
        if (!IsLetter(ch) && !IsDigit(ch) && ch != '-' && ch != '_')
            return false;
    }
    return true;
}

// A file name in the output folder: no folders, no leading dot, so a script can write and read
// only there.
bool IsPlainFileName(const std::string& word) {
    if (word.empty() || word.size() > kMaxNameLength || word[0] == '.')
        return false;
    for (char ch : word) {
        if (!IsLetter(ch) && !IsDigit(ch) && ch != '-' && ch != '_' && ch != '.')
            return false;
    }
    return true;
}

// Decimal or 0x-prefixed hexadecimal, at most the given maximum.
bool ParseNumber(const std::string& word, uint64_t maximum, uint64_t& value) {
    size_t at = 0;
    unsigned base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        at = 2;
    }
    if (at >= word.size())
        return false;
    value = 0;
    for (; at < word.size(); ++at) {
        const char ch = word[at];
        unsigned digit = 0;
        if (IsDigit(ch))
            digit = static_cast<unsigned>(ch - '0');
        else if (base == 16 && ch >= 'a' && ch <= 'f')
            digit = static_cast<unsigned>(ch - 'a' + 10);
        else if (base == 16 && ch >= 'A' && ch <= 'F')
            digit = static_cast<unsigned>(ch - 'A' + 10);
        else
            return false;
        value = value * base + digit;
        if (value > maximum)
            return false;
    }
    return true;
}

void ExpectWordCount(const std::vector<std::string>& words, size_t count, const char* form) {
    if (words.size() != count)
        throw LineError{std::string("expected '") + form + "'"};
}

std::string ViewArgument(const std::vector<std::string>& words, const char* form) {
    ExpectWordCount(words, 2, form);
    if (!IsViewName(words[1]))
        throw LineError{"'" + words[1] +
                        "' is not a view name (a letter, then letters, digits, '-' or '_')"};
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

ScriptCommand ParseCommand(const std::vector<std::string>& words) {
    static const std::map<std::string, ScriptVerb> verbs = {
        {"open-view", ScriptVerb::OpenView},
        {"activate-view", ScriptVerb::ActivateView},
        {"close-view", ScriptVerb::CloseView},
        {"save-session", ScriptVerb::SaveSession},
        {"load-session", ScriptVerb::LoadSession},
        {"reload-view", ScriptVerb::ReloadView},
        {"notify", ScriptVerb::Notify},
    };
    const std::string& verb = words[0];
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
            command.name = ViewArgument(words, "open-view VIEW");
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
        case ScriptVerb::SaveSession:
            command.name = FileArgument(words, "save-session FILE");
            break;
        case ScriptVerb::LoadSession:
            command.name = FileArgument(words, "load-session FILE");
            break;
        case ScriptVerb::Notify: {
            if (words.size() < 2)
                throw LineError{"expected 'notify CODE [VALUE...]'"};
            uint64_t code = 0;
            if (!ParseNumber(words[1], 0xFFFF, code))
                throw LineError{"'" + words[1] + "' is not a notification code (0 to 65535)"};
            command.code = static_cast<USHORT>(code);
            if (words.size() - 2 > kMaxNotifyValues)
                throw LineError{"a notification takes at most " + std::to_string(kMaxNotifyValues) +
                                " values"};
            for (size_t i = 2; i < words.size(); ++i) {
                NotifyValue value;
                uint64_t number = 0;
                if (IsViewName(words[i])) {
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
    bool inComment = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1])))
            inComment = true;
        if (byte == '\t')
            continue;
        if (byte < 0x20 || byte == 0x7F)
            throw LineError{"control character " + std::to_string(byte) + " in the script"};
        if (byte > 0x7F && !inComment)
            throw LineError{"a command holds only ASCII characters"};
    }
}

// The line without its comment: '#' at the start or after a blank begins one.
std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1])))
            return line.substr(0, i);
    }
    return line;
}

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

ScriptParseResult ParseSessionScript(const std::string& text, const std::string& sourceName) {
    ScriptParseResult result;
    int lineNumber = 0;
    size_t at = 0;
    while (at < text.size()) {
        ++lineNumber;
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        try {
            if (line.size() > kMaxScriptLineLength)
                throw LineError{"line longer than " + std::to_string(kMaxScriptLineLength) +
                                " characters"};
            CheckCharacters(line);
            const std::string command = Trimmed(StripComment(line));
            const std::vector<std::string> words = SplitWords(command);
            if (words.empty())
                continue;
            ScriptCommand parsed = ParseCommand(words);
            parsed.line = lineNumber;
            parsed.text = command;
            result.commands.push_back(std::move(parsed));
        } catch (const LineError& failure) {
            result.error = sourceName + ":" + std::to_string(lineNumber) + ": " + failure.reason;
            result.commands.clear();
            return result;
        }
    }
    result.ok = true;
    return result;
}

}  // namespace hostapp

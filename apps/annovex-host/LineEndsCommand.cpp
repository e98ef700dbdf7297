// The `line-ends` command: its words and its settings calls.
#include "apps/annovex-host/LineEndsCommand.h"

#include <iterator>

namespace hostapp {

namespace {

// Reads the `line-ends` words into style and size codes, then makes one settings call for each
// code. A word's place in this table is the code handed to the settings, and the account turns the
// code back into a word through the same table. Reordering the entries would therefore change what
// is set, not just what is printed.
const char* const kStyleWords[] = {
    "none",   "arrow",         "filled-arrow", "reverse-arrow", "filled-reverse-arrow",
    "circle", "filled-circle", "cross"};
// The size codes of the settings: 0 to 8.
constexpr LONG kLastSizeCode = 8;

}  // namespace

LONG LineEndStyleOfWord(const std::string& word) {
    for (size_t i = 0; i < std::size(kStyleWords); ++i) {
        if (word == kStyleWords[i]) {
            return static_cast<LONG>(i);
        }
    }
    return -1;
}

void ParseLineEnds(const std::vector<std::string>& words, ScriptCommand& command) {
    const std::string form = "expected 'line-ends START END [START-SIZE END-SIZE]'";
    if (words.size() != 3 && words.size() != 5) {
        throw form;
    }
    // Word 1 is the start and word 2 the end. For example `arrow cross` stores 1 and 7.
    for (size_t i = 1; i < 3; ++i) {
        const LONG style = LineEndStyleOfWord(words[i]);
        if (style < 0) {
            throw "'" + words[i] +
                "' is not a line end (none, arrow, filled-arrow, reverse-arrow, "
                "filled-reverse-arrow, circle, filled-circle, cross)";
        }
        (i == 1 ? command.lineStartStyle : command.lineEndStyle) = style;
    }
    // With three words this is false and the loop below does not run, so the size fields keep what
    // they held.
    command.lineEndSizes = words.size() == 5;
    for (size_t i = 3; i < words.size(); ++i) {
        const std::string& word = words[i];
        // One digit is all a size can be: "8" passes and gives 8, "9" is over the limit and "10"
        // is too long.
        if (word.size() != 1 || word[0] < '0' || word[0] > '0' + kLastSizeCode) {
            throw "'" + word + "' is not a line-end size (0 to 8)";
        }
        (i == 3 ? command.lineStartSize : command.lineEndSize) = word[0] - '0';
    }
}

void PlayLineEnds(ILineEndSettings& settings, const ScriptCommand& command,
                  const std::function<void(const std::string&, HRESULT)>& report) {
    // The code is used as an index unchecked, so the command must come from ParseLineEnds, which
    // stores only 0 to 7.
    auto style = [](LONG value) { return std::string(kStyleWords[value]); };
    report("host sets the start of lines to " + style(command.lineStartStyle),
           settings.SetLineStartStyle(command.lineStartStyle));
    report("host sets the end of lines to " + style(command.lineEndStyle),
           settings.SetLineEndStyle(command.lineEndStyle));
    // A failed call does not end the sequence; its result is reported and the next call is still
    // made.
    if (command.lineEndSizes) {
        report("host sets the start size to " + std::to_string(command.lineStartSize),
               settings.SetLineStartSize(command.lineStartSize));
        report("host sets the end size to " + std::to_string(command.lineEndSize),
               settings.SetLineEndSize(command.lineEndSize));
    }
}

}  // namespace hostapp

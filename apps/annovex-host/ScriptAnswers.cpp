// The `answer` command: parsed into a dialog or message-box answer, and played as the run's
// dialog driver and message-box responder.
#include "apps/annovex-host/ScriptAnswers.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string_view>

#include "platform/base/NumberText.h"

namespace hostapp {

namespace {

// Turns `answer` lines into replies that wait for the dialogs, file dialogs and message boxes of
// the run. Parsing encodes the kind of reply in the command's fields, and Add sorts on them: the
// file flag first, then dialog 0 for a message box, and otherwise a dialog. While a
// ScriptedAnswers object lives it is installed as the message-box responder and keeps a dialog
// driver, so it must exist before the first box or dialog appears. Problems then tells what went
// unanswered or unused.
const char kForm[] =
    "answer DIALOG|any ok|cancel|close|CONTROL, answer messagebox ok|cancel|yes|no|abort|"
    "retry|ignore or answer open-file FILE|cancel";

// A dialog template or control id: 1 to 65535, decimal.
bool ParseId(const std::string& word, int& id) {
    std::uint64_t value = 0;
    // Zero is refused because it has a meaning of its own in both fields: as a dialog it stands
    // for a message box, as a button for closing. 65535 passes, 65536 does not.
    if (!ParseDecimalNumber(std::string_view(word), 0xFFFF, value) || value == 0)
        return false;
    id = static_cast<int>(value);
    return true;
}

}  // namespace

void ParseAnswer(const std::vector<std::string>& words, ScriptCommand& command) {
    if (words.size() != 3)
        throw std::string("expected '") + kForm + "'";
    if (words[1] == "open-file") {
        if (words[2] != "cancel" && !IsPlainFileName(words[2]))
            throw "'" + words[2] +
                "' is neither 'cancel' nor a plain file name of the output folder (letters, "
                "digits, '.', '-' or '_', no folders)";
        command.answerFile = true;
        // An empty path stands for cancelling, which is how Add reads it. A file named "cancel"
        // therefore cannot be picked.
        command.answerPath = words[2] == "cancel" ? std::string() : words[2];
        return;
    }
    if (words[1] == "messagebox") {
        static const std::map<std::string, int> buttons = {
            {"ok", IDOK},       {"cancel", IDCANCEL}, {"yes", IDYES},      {"no", IDNO},
            {"abort", IDABORT}, {"retry", IDRETRY},   {"ignore", IDIGNORE}};
        auto found = buttons.find(words[2]);
        if (found == buttons.end())
            throw "'" + words[2] +
                "' is not a message-box button (ok, cancel, yes, no, abort, "
                "retry, ignore)";
        command.answerDialog = 0;
        command.answerButton = found->second;
        return;
    }
    if (words[1] == "any")
        command.answerDialog = kAnyDialog;
    else if (!ParseId(words[1], command.answerDialog))
        throw "'" + words[1] + "' is neither 'messagebox', 'any' nor a dialog id (1 to 65535)";
    // The three words are tried before the number. A control id works as well, so "1" gives the
    // same button as "ok".
    if (words[2] == "ok")
        command.answerButton = IDOK;
    else if (words[2] == "cancel")
        command.answerButton = IDCANCEL;
    else if (words[2] == "close")
        command.answerButton = 0;
    else if (!ParseId(words[2], command.answerButton))
        throw "'" + words[2] + "' is not a button (ok, cancel, close or a control id)";
}

ScriptedAnswers::ScriptedAnswers()
    : dialogs_(std::make_shared<DialogScript>()),
      driver_(std::make_unique<ScopedDialogDriver>(dialogs_)) {
    // The responder holds a pointer to this object, so the object must stay at its address until
    // the destructor has taken the responder out again.
    previousResponder_ = SetMessageBoxResponder(
        [this](const MessageBoxRequest& request) { return Respond(request); });
}

ScriptedAnswers::~ScriptedAnswers() {
    // The earlier responder comes back while the queue still exists. Objects that overlap must be
    // destroyed in reverse order, or an outdated responder would be put back.
    SetMessageBoxResponder(previousResponder_);
}

void ScriptedAnswers::Add(const ScriptCommand& command) {
    if (command.answerFile) {
        ExpectedFileDialog& expected = dialogs_->ExpectFileDialog();
        if (command.answerPath.empty())
            expected.Cancel();
        else
            expected.Pick(command.answerPath);
        return;
    }
    if (command.answerDialog == 0) {
        boxAnswers_.push_back(command.answerButton);
        return;
    }
    // Template 0 is met by whichever dialog shows next.
    ExpectedDialog& expected =
        dialogs_->ExpectDialog(command.answerDialog == kAnyDialog ? 0 : command.answerDialog);
    if (command.answerButton == 0)
        expected.Close();
    else
        expected.Click(command.answerButton);
}

int ScriptedAnswers::Respond(const MessageBoxRequest& request) {
    // Without an answer the run goes on with the box's default button. The text is kept as a
    // problem for the end and also printed at once.
    if (boxAnswers_.empty()) {
        problems_.push_back("message box \"" + request.caption + "\" (" + request.text +
                            ") had no answer; its default button was taken");
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        return DefaultMessageBoxAnswer(request.type);
    }
    // Answers are used in the order the script gave them, whatever the box says: with "yes" then
    // "no" queued, the first box gets yes.
    const int answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    return answer;
}

// Works on a copy, so it can be asked more than once. Ask after the session has played, since
// answers still waiting count as unused: three added and two boxes shown reports 1.
std::vector<std::string> ScriptedAnswers::Problems() const {
    std::vector<std::string> problems = dialogs_->Problems();
    problems.insert(problems.end(), problems_.begin(), problems_.end());
    if (!boxAnswers_.empty())
        problems.push_back(std::to_string(boxAnswers_.size()) +
                           " message-box answer(s) never used");
    return problems;
}

}  // namespace hostapp

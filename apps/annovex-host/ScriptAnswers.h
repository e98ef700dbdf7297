// The script's `answer` command: the person's answer to the next dialog or message box the
// module shows. Parsing turns the words into a command; while the script plays, ScriptedAnswers
// is the dialog driver and message-box responder of the run, so the module's dialogs and boxes
// take the answers in the order the script gave them.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "apps/annovex-host/SessionScript.h"
#include "platform/controls/DialogScript.h"
#include "platform/user/MessageBox.h"

namespace hostapp {

// The answerDialog of `answer any ...`: whichever dialog the module shows next.
inline constexpr int kAnyDialog = -1;

// answer DIALOG|any ok|cancel|close|CONTROL,
// answer messagebox ok|cancel|yes|no|abort|retry|ignore  or
// answer open-file FILE|cancel
// Throws the parse error's reason (a std::string) for a malformed command.
void ParseAnswer(const std::vector<std::string>& words, ScriptCommand& command);

class ScriptedAnswers {
public:
    ScriptedAnswers();
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    // Queues the answer of one `answer` command; a file dialog's file is taken as its path
    // stands (the caller puts it in the output folder).
    void Add(const ScriptCommand& command);
    // Dialogs and boxes that went otherwise than answered, and answers never used.
    std::vector<std::string> Problems() const;

private:
    int Respond(const MessageBoxRequest& request);

    std::shared_ptr<DialogScript> dialogs_;
    std::unique_ptr<ScopedDialogDriver> driver_;
    MessageBoxResponder previousResponder_;
    std::deque<int> boxAnswers_;
    std::vector<std::string> problems_;
};

}  // namespace hostapp

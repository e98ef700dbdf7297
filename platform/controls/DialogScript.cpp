// The scripted dialog driver: expected dialogs and file dialogs in order, their steps, and the
// problems of a run that went otherwise.
#include "platform/controls/DialogScript.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace {

std::string Joined(const std::vector<std::string>& texts, const char* separator) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i)
        joined += (i == 0 ? "" : separator) + texts[i];
    return joined;
}

// The form ShowsSelection compares with: items a, b, c with 0 and 2 selected give "a|c", and no
// selection gives an empty string. Indices outside the items are skipped.
std::string SelectionOf(const ControlView& control) {
    std::vector<std::string> picked;
    for (int index : control.selected) {
        if (index >= 0 && static_cast<std::size_t>(index) < control.items.size())
            picked.push_back(control.items[static_cast<std::size_t>(index)]);
    }
    return Joined(picked, "|");
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

// A template id of 0 or an empty title matches any dialog in DialogScript::Bind.
ExpectedDialog::ExpectedDialog(int templateId, std::string title)
    : templateId_(templateId), title_(std::move(title)) {}

// Steps form a queue, used up from the front by NextAction, RunChecks and AnswerPopupMenu.
// Returning the dialog itself lets a script chain its steps.
ExpectedDialog& ExpectedDialog::Add(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

ExpectedDialog& ExpectedDialog::AddAction(DialogAction::Kind kind, int control, std::string text,
                                          int value, std::vector<int> items) {
    // Step is filled by position: kind, action, control, text, items, value. The control goes into
    // the action as well, since NextAction hands out just the action.
    Step step{Step::Kind::Action, {}, control, {}, {}, 0};
    step.action.kind = kind;
    step.action.control = control;
    step.action.text = std::move(text);
    step.action.value = value;
    step.action.items = std::move(items);
    return Add(std::move(step));
}

ExpectedDialog& ExpectedDialog::SetText(int control, std::string text) {
    return AddAction(DialogAction::Kind::SetText, control, std::move(text), 0);
}
ExpectedDialog& ExpectedDialog::Check(int control, int state) {
    return AddAction(DialogAction::Kind::Check, control, {}, state);
}
// The entry's text decides. The -1 comes into play only if the text is empty, because Select then
// goes by index.
ExpectedDialog& ExpectedDialog::Select(int control, std::string entry) {
    return AddAction(DialogAction::Kind::Select, control, std::move(entry), -1);
}
ExpectedDialog& ExpectedDialog::SelectIndex(int control, int index) {
    return AddAction(DialogAction::Kind::Select, control, {}, index);
}
ExpectedDialog& ExpectedDialog::SelectItems(int control, std::vector<int> items) {
    return AddAction(DialogAction::Kind::SelectItems, control, {}, 0, std::move(items));
}
ExpectedDialog& ExpectedDialog::Click(int control) {
    return AddAction(DialogAction::Kind::Click, control, {}, -1);
}
ExpectedDialog& ExpectedDialog::ClickItem(int control, int item) {
    return AddAction(DialogAction::Kind::Click, control, {}, item);
}
ExpectedDialog& ExpectedDialog::DoubleClickItem(int control, int item) {
    return AddAction(DialogAction::Kind::DoubleClick, control, {}, item);
}
ExpectedDialog& ExpectedDialog::RightClickItem(int control, int item) {
    return AddAction(DialogAction::Kind::RightClick, control, {}, item);
}
ExpectedDialog& ExpectedDialog::EditLabel(int control, int item, std::string text) {
    return AddAction(DialogAction::Kind::EditLabel, control, std::move(text), item);
}
ExpectedDialog& ExpectedDialog::CancelLabelEdit(int control) {
    return AddAction(DialogAction::Kind::CancelLabelEdit, control, {}, -1);
}
ExpectedDialog& ExpectedDialog::Spin(int control, int presses) {
    return AddAction(DialogAction::Kind::Spin, control, {}, presses);
}
// Closing concerns the whole dialog, so the control id is 0.
ExpectedDialog& ExpectedDialog::Close() {
    return AddAction(DialogAction::Kind::Close, 0, {}, 0);
}
// Must directly follow the action that opens the menu, as in RightClickItem then PickMenu: the
// menu shows while that action is carried out, and AnswerPopupMenu looks at the front step alone.
// The empty text marks a pick by command id, which is returned without being looked up in the
// menu.
ExpectedDialog& ExpectedDialog::PickMenu(UINT command) {
    return Add(Step{Step::Kind::Menu, {}, 0, {}, {}, static_cast<int>(command)});
}
// Picks by the entry's text, which AnswerPopupMenu turns into a command when the menu shows.
ExpectedDialog& ExpectedDialog::PickMenu(std::string entry) {
    return Add(Step{Step::Kind::Menu, {}, 0, std::move(entry), {}, 0});
}
// The checks, this one and those below, are made when the driver is next asked for an action, so
// they see the dialog as the action before them left it. A check placed after the action that ends
// the dialog is never made and is reported as a step left.
ExpectedDialog& ExpectedDialog::Shows(int control, std::string text) {
    return Add(Step{Step::Kind::Shows, {}, control, std::move(text), {}, 0});
}
ExpectedDialog& ExpectedDialog::ShowsCheck(int control, int state) {
    return Add(Step{Step::Kind::ShowsCheck, {}, control, {}, {}, state});
}
ExpectedDialog& ExpectedDialog::ShowsSelection(int control, std::string entries) {
    return Add(Step{Step::Kind::ShowsSelection, {}, control, std::move(entries), {}, 0});
}
// The whole list must match, in order.
ExpectedDialog& ExpectedDialog::ShowsItems(int control, std::vector<std::string> items) {
    return Add(Step{Step::Kind::ShowsItems, {}, control, {}, std::move(items), 0});
}
ExpectedDialog& ExpectedDialog::ShowsEnabled(int control, bool enabled) {
    return Add(Step{Step::Kind::ShowsEnabled, {}, control, {}, {}, enabled ? 1 : 0});
}
ExpectedDialog& ExpectedDialog::ShowsVisible(int control, bool visible) {
    return Add(Step{Step::Kind::ShowsVisible, {}, control, {}, {}, visible ? 1 : 0});
}

// The filter index 0 leaves the filter as the dialog showed it. Of several Pick and Cancel calls
// the last one counts.
ExpectedFileDialog& ExpectedFileDialog::Pick(std::vector<std::string> paths) {
    answer_ = FileDialogAnswer{std::move(paths), 0};
    return *this;
}

ExpectedFileDialog& ExpectedFileDialog::Cancel() {
    answer_.reset();
    return *this;
}

// The reference stays good as the dialog moves from expected to running to done, because only the
// owning pointer moves. A test can therefore keep it and read what was recorded after the run.
ExpectedDialog& DialogScript::ExpectDialog(int templateId, std::string title) {
    dialogs_.push_back(std::make_unique<ExpectedDialog>(templateId, std::move(title)));
    return *dialogs_.back();
}

ExpectedFileDialog& DialogScript::ExpectFileDialog(std::string title) {
    fileDialogs_.push_back(std::make_unique<ExpectedFileDialog>(std::move(title)));
    return *fileDialogs_.back();
}

std::string DialogScript::Name(const ExpectedDialog& expected) const {
    return "dialog " + std::to_string(expected.templateId()) +
           (expected.title().empty() ? "" : " " + Quoted(expected.title()));
}

// Finds the script for a shown dialog, called anew each time the driver is asked. A dialog already
// bound keeps its script. A new one is compared with the front of the queue alone, so dialogs must
// show in the order they were expected.
ExpectedDialog* DialogScript::Bind(const DialogView& dialog) {
    auto running = running_.find(dialog.window);
    if (running != running_.end())
        return running->second.get();
    // Already reported as unexpected; without this, every further question about the same dialog
    // would add the problem again.
    if (std::find(unexpected_.begin(), unexpected_.end(), dialog.window) != unexpected_.end())
        return nullptr;
    if (!dialogs_.empty()) {
        ExpectedDialog& next = *dialogs_.front();
        const bool idMatches = next.templateId() == 0 || next.templateId() == dialog.templateId;
        const bool titleMatches = next.title().empty() || next.title() == dialog.title;
        if (idMatches && titleMatches) {
            next.firstView_ = dialog;
            // Taken before the pointer is moved into running_, which leaves the queue's entry
            // empty.
            ExpectedDialog* bound = dialogs_.front().get();
            running_[dialog.window] = std::move(dialogs_.front());
            dialogs_.pop_front();
            return bound;
        }
    }
    std::string expected = dialogs_.empty() ? "nothing" : Name(*dialogs_.front());
    // The expectation stays at the front of the queue, so a matching dialog that shows later can
    // still take it.
    problems_.push_back("unexpected dialog " + std::to_string(dialog.templateId) + " " +
                        Quoted(dialog.title) + " (expected " + expected + ")");
    unexpected_.push_back(dialog.window);
    return nullptr;
}

// Makes the checks at the front of the queue and stops at the first action or menu pick, leaving
// it there. A check is removed whether it holds or not: a failure is noted as a problem and the
// script carries on.
void DialogScript::RunChecks(ExpectedDialog& expected, const DialogView& dialog) {
    using Kind = ExpectedDialog::Step::Kind;
    while (!expected.steps_.empty()) {
        const ExpectedDialog::Step& step = expected.steps_.front();
        if (step.kind == Kind::Action || step.kind == Kind::Menu)
            return;
        const std::string where = Name(expected) + ": control " + std::to_string(step.control);
        const ControlView* control = dialog.Find(step.control);
        if (control == nullptr) {
            problems_.push_back(Name(expected) + " shows no control " +
                                std::to_string(step.control));
        } else {
            switch (step.kind) {
                case Kind::Shows:
                    if (control->text != step.text)
                        problems_.push_back(where + " shows " + Quoted(control->text) +
                                            ", expected " + Quoted(step.text));
                    break;
                case Kind::ShowsCheck:
                    if (control->check != step.value)
                        problems_.push_back(where + " is checked " +
                                            std::to_string(control->check) + ", expected " +
                                            std::to_string(step.value));
                    break;
                case Kind::ShowsSelection: {
                    const std::string selection = SelectionOf(*control);
                    if (selection != step.text)
                        problems_.push_back(where + " has " + Quoted(selection) +
                                            " selected, expected " + Quoted(step.text));
                    break;
                }
                case Kind::ShowsItems:
                    if (control->items != step.items)
                        problems_.push_back(where + " lists {" + Joined(control->items, ", ") +
                                            "}, expected {" + Joined(step.items, ", ") + "}");
                    break;
                case Kind::ShowsEnabled:
                    if (control->enabled != (step.value != 0))
                        problems_.push_back(where +
                                            (control->enabled ? " is enabled" : " is disabled") +
                                            ", expected otherwise");
                    break;
                case Kind::ShowsVisible:
                    if (control->visible != (step.value != 0))
                        problems_.push_back(where +
                                            (control->visible ? " is shown" : " is hidden") +
                                            ", expected otherwise");
                    break;
                // The loop has already returned for these two kinds.
                case Kind::Action:
                case Kind::Menu:
                    break;
            }
        }
        // Ends the life of `step`, which refers to the front entry, so nothing may use it after
        // this.
        expected.steps_.pop_front();
    }
}

// Makes the checks that are due, then hands out the next action. No answer is given to an
// unexpected dialog, to a modeless one without steps, or to a modal one that has already been
// cancelled or has no Cancel button.
std::optional<DialogAction> DialogScript::NextAction(const DialogView& dialog) {
    ExpectedDialog* expected = Bind(dialog);
    if (expected == nullptr)
        return std::nullopt;
    for (;;) {
        RunChecks(*expected, dialog);
        if (expected->steps_.empty())
            break;
        ExpectedDialog::Step step = std::move(expected->steps_.front());
        expected->steps_.pop_front();
        // A menu pick still at the front means the action before it opened no popup menu, since
        // AnswerPopupMenu would have used it up. It is noted and dropped, and the loop goes on to
        // the checks and steps after it.
        if (step.kind == ExpectedDialog::Step::Kind::Menu) {
            problems_.push_back(
                Name(*expected) + ": no popup menu showed for the pick of " +
                (step.text.empty() ? std::to_string(step.value) : Quoted(step.text)));
            continue;
        }
        // Remembered because the action is carried out after this returns; a popup menu it opens
        // should be answered from this dialog's script first.
        acting_ = dialog.window;
        return step.action;
    }
    if (!dialog.modal)
        return std::nullopt;  // a modeless dialog simply stays as the person left it
    problems_.push_back(Name(*expected) + " was still open when its steps ran out");
    // The script presses Cancel itself, so that the default button, often OK, is not taken for a
    // dialog it did not finish. This happens once: if the dialog stays open all the same, the next
    // call gives no answer.
    if (dialog.Find(IDCANCEL) != nullptr && !expected->result_) {
        DialogAction cancel;
        cancel.kind = DialogAction::Kind::Click;
        cancel.control = IDCANCEL;
        expected->steps_.clear();
        expected->result_ = IDCANCEL;  // marks the cancel as made, so it is made once
        return cancel;
    }
    return std::nullopt;
}

// The refused action has already left the queue, so the script goes on with the step after it and
// does not try again.
void DialogScript::ActionFailed(const DialogView& dialog, const DialogAction& action,
                                const std::string& reason) {
    auto running = running_.find(dialog.window);
    const std::string name = running != running_.end()
                                 ? Name(*running->second)
                                 : "dialog " + std::to_string(dialog.templateId);
    problems_.push_back(name + ": could not " + action.Describe() + ": " + reason);
}

void DialogScript::DialogEnded(HWND dialog, INT_PTR result) {
    // Forgotten because a later window may get the same handle and must then be judged afresh.
    unexpected_.erase(std::remove(unexpected_.begin(), unexpected_.end(), dialog),
                      unexpected_.end());
    auto running = running_.find(dialog);
    // Not bound to a script: it was unexpected, or it ended before the driver was ever asked about
    // it. In the second case its expectation stays queued and Problems reports it as never shown.
    if (running == running_.end())
        return;
    ExpectedDialog& expected = *running->second;
    // Replaces the mark NextAction may have left with the dialog's real result.
    expected.result_ = result;
    if (!expected.steps_.empty())
        problems_.push_back(Name(expected) + " ended with " +
                            std::to_string(expected.steps_.size()) + " step(s) left");
    // Kept rather than freed, since the test may still hold the reference from ExpectDialog. The
    // window is no longer bound, so a modeless dialog shown again after ending needs an
    // expectation of its own.
    done_.push_back(std::move(running->second));
    running_.erase(running);
    if (acting_ == dialog)
        acting_ = nullptr;
}

// Like dialogs, file dialogs are matched in order against the front expectation alone, with an
// empty title matching any. A mismatch is noted and answered as Cancel, and the expectation stays
// queued.
std::optional<FileDialogAnswer> DialogScript::AnswerFileDialog(const FileDialogRequest& request) {
    if (!fileDialogs_.empty() &&
        (fileDialogs_.front()->title().empty() || fileDialogs_.front()->title() == request.title)) {
        ExpectedFileDialog& expected = *fileDialogs_.front();
        // The request is kept with its expectation, so a test can look at the title, filters and
        // flags afterwards.
        expected.seen_ = request;
        std::optional<FileDialogAnswer> answer = expected.answer_;
        fileDialogsDone_.push_back(std::move(fileDialogs_.front()));
        fileDialogs_.pop_front();
        return answer;
    }
    problems_.push_back("unexpected " + request.Describe());
    return std::nullopt;
}

UINT DialogScript::AnswerPopupMenu(const PopupMenuRequest& menu) {
    // Just the front step counts, so a check standing between the opening action and the menu pick
    // keeps that pick from being found.
    auto answers = [](const std::unique_ptr<ExpectedDialog>& expected) {
        return !expected->steps_.empty() &&
               expected->steps_.front().kind == ExpectedDialog::Step::Kind::Menu;
    };
    ExpectedDialog* expected = nullptr;
    // The dialog that acted last comes first, as its action most likely opened the menu. Failing
    // that, any running dialog whose script waits for a menu may answer.
    auto acting = running_.find(acting_);
    if (acting != running_.end() && answers(acting->second))
        expected = acting->second.get();
    for (auto& [window, candidate] : running_) {
        if (expected == nullptr && answers(candidate))
            expected = candidate.get();
    }
    // Nobody waits for a menu. The entries a person could have picked are listed with their ids,
    // to help in writing the missing step, and 0 dismisses the menu.
    if (expected == nullptr) {
        std::ostringstream entries;
        for (const PopupMenuItem& item : menu.items) {
            if (!item.separator && !item.subMenu)
                entries << ' ' << item.id << ' ' << Quoted(item.text);
        }
        problems_.push_back("unexpected popup menu:" + entries.str());
        return 0;
    }
    const ExpectedDialog::Step step = std::move(expected->steps_.front());
    expected->steps_.pop_front();
    // No text means the pick was made by command id.
    if (step.text.empty())
        return static_cast<UINT>(step.value);
    // 0 stands for no matching entry; it is noted and also returned, so the menu closes without a
    // command.
    const UINT command = FindPopupMenuCommand(menu, step.text);
    if (command == 0)
        problems_.push_back(Name(*expected) + ": the popup menu has no enabled entry " +
                            Quoted(step.text));
    return command;
}

// Adds what is still outstanding to a copy of the problems noted so far, so it can be called at
// any time without changing the script. Called before the run is over, it also lists dialogs that
// may yet show.
std::vector<std::string> DialogScript::Problems() const {
    std::vector<std::string> problems = problems_;
    for (const auto& expected : dialogs_)
        problems.push_back("expected " + Name(*expected) + " never showed");
    for (const auto& [window, expected] : running_) {
        if (!expected->steps_.empty())
            problems.push_back(Name(*expected) + " still has " +
                               std::to_string(expected->steps_.size()) + " step(s) left");
    }
    for (const auto& expected : fileDialogs_)
        problems.push_back("expected file dialog " + Quoted(expected->title()) + " never showed");
    return problems;
}

// True once each expected dialog and file dialog has shown and no running dialog has steps left; a
// dialog may still be open. Problems already noted do not matter here, so a test has to look at
// Problems as well.
bool DialogScript::Finished() const {
    if (!dialogs_.empty() || !fileDialogs_.empty())
        return false;
    return std::all_of(running_.begin(), running_.end(),
                       [](const auto& entry) { return entry.second->steps_.empty(); });
}

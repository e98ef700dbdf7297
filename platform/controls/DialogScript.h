// A scripted dialog driver: a queue of expected dialogs, each with the steps a person takes in
// it (actions, and checks of what the dialog shows at that point), and expected file dialogs
// with their answers. A dialog that shows when another is expected, a check that fails, an
// action the dialog refuses and a dialog that ends with steps left are problems; Problems()
// also lists the expectations never met, so a test asserts that it is empty.
//
//   auto script = std::make_shared<DialogScript>();
//   script->ExpectDialog(IDD_OPTIONS, "Options").Shows(IDC_NAME, "").SetText(IDC_NAME, "x").Ok();
//   ScopedDialogDriver use(script);
//   ... run the code that shows the dialog ...
//   EXPECT_EQ(script->Problems(), std::vector<std::string>{});
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/DialogDriver.h"
#include "platform/user/MessageBox.h"

class ExpectedDialog {
public:
    ExpectedDialog(int templateId, std::string title);

    // Actions.
    ExpectedDialog& SetText(int control, std::string text);
    ExpectedDialog& Check(int control, int state = 1);
    ExpectedDialog& Select(int control, std::string entry);
    ExpectedDialog& SelectIndex(int control, int index);
    ExpectedDialog& SelectItems(int control, std::vector<int> items);
    ExpectedDialog& Click(int control);
    ExpectedDialog& ClickItem(int control, int item);
    ExpectedDialog& DoubleClickItem(int control, int item);
    ExpectedDialog& RightClickItem(int control, int item);
    ExpectedDialog& EditLabel(int control, int item, std::string text);
    ExpectedDialog& CancelLabelEdit(int control);
    ExpectedDialog& Spin(int control, int presses);
    ExpectedDialog& Close();
    ExpectedDialog& Ok() { return Click(IDOK); }
    ExpectedDialog& Cancel() { return Click(IDCANCEL); }
    // Answers the next popup menu shown while this dialog runs with a command (0: none), or
    // with the enabled entry a person reads as `entry` ('&' marks and accelerators left out).
    ExpectedDialog& PickMenu(UINT command);
    ExpectedDialog& PickMenu(std::string entry);

    // Checks of what the dialog shows when the script reaches them.
    ExpectedDialog& Shows(int control, std::string text);
    ExpectedDialog& ShowsCheck(int control, int state);
    // The selected entries' texts, joined by "|" ("" for none).
    ExpectedDialog& ShowsSelection(int control, std::string entries);
    ExpectedDialog& ShowsItems(int control, std::vector<std::string> items);
    ExpectedDialog& ShowsEnabled(int control, bool enabled);
    ExpectedDialog& ShowsVisible(int control, bool visible);

    int templateId() const { return templateId_; }
    const std::string& title() const { return title_; }
    // What the dialog showed when the script first saw it.
    const DialogView& firstView() const { return firstView_; }
    // The result the dialog ended with (unset while it has not ended).
    std::optional<INT_PTR> result() const { return result_; }

private:
    friend class DialogScript;
    struct Step {
        enum class Kind {
            Action,
            Menu,
            Shows,
            ShowsCheck,
            ShowsSelection,
            ShowsItems,
            ShowsEnabled,
            ShowsVisible
        } kind;
        DialogAction action;
        int control = 0;
        std::string text;
        std::vector<std::string> items;
        int value = 0;
    };
    ExpectedDialog& Add(Step step);
    ExpectedDialog& AddAction(DialogAction::Kind kind, int control, std::string text, int value,
                              std::vector<int> items = {});

    int templateId_;
    std::string title_;
    std::deque<Step> steps_;
    DialogView firstView_;
    std::optional<INT_PTR> result_;
};

class ExpectedFileDialog {
public:
    explicit ExpectedFileDialog(std::string title) : title_(std::move(title)) {}
    // The files the person chooses (the first is the only one unless multiple selection).
    ExpectedFileDialog& Pick(std::vector<std::string> paths);
    ExpectedFileDialog& Pick(std::string path) { return Pick(std::vector<std::string>{path}); }
    ExpectedFileDialog& Cancel();

    const std::string& title() const { return title_; }
    // The dialog as it was shown (unset until it was).
    const std::optional<FileDialogRequest>& seen() const { return seen_; }

private:
    friend class DialogScript;
    std::string title_;
    std::optional<FileDialogAnswer> answer_;
    std::optional<FileDialogRequest> seen_;
};

class DialogScript final : public DialogDriver {
public:
    DialogScript() = default;

    // Expectations, met in this order; an empty title matches any.
    ExpectedDialog& ExpectDialog(int templateId, std::string title = {});
    // Each answer of a file dialog is used once, in order, whichever dialog shows it.
    ExpectedFileDialog& ExpectFileDialog(std::string title = {});

    // Everything that went otherwise than scripted, and every expectation still unmet.
    std::vector<std::string> Problems() const;
    // Whether every expectation was met and every step taken.
    bool Finished() const;

    std::optional<DialogAction> NextAction(const DialogView& dialog) override;
    void ActionFailed(const DialogView& dialog, const DialogAction& action,
                      const std::string& reason) override;
    void DialogEnded(HWND dialog, INT_PTR result) override;
    std::optional<FileDialogAnswer> AnswerFileDialog(const FileDialogRequest& request) override;
    UINT AnswerPopupMenu(const PopupMenuRequest& menu) override;

private:
    std::string Name(const ExpectedDialog& expected) const;
    // The expectation a dialog is bound to, binding a newly shown one; null when unexpected.
    ExpectedDialog* Bind(const DialogView& dialog);
    // Runs the checks at the head of the steps; false when a check failed (it is dropped).
    void RunChecks(ExpectedDialog& expected, const DialogView& dialog);

    std::deque<std::unique_ptr<ExpectedDialog>> dialogs_;  // not yet shown
    std::map<HWND, std::unique_ptr<ExpectedDialog>> running_;
    std::vector<std::unique_ptr<ExpectedDialog>> done_;
    std::deque<std::unique_ptr<ExpectedFileDialog>> fileDialogs_;
    std::vector<std::unique_ptr<ExpectedFileDialog>> fileDialogsDone_;
    std::vector<HWND> unexpected_;
    std::vector<std::string> problems_;
    // The dialog whose steps answer popup menus: the one that last took an action.
    HWND acting_ = nullptr;
};

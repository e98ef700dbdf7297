// The dialog driver: the person in front of a headless dialog. When a dialog shows, its
// initialisation runs as on Windows; then the installed driver is shown the dialog (its title,
// template id and controls with their values) and answers what the person does next, until the
// dialog ends. File dialogs and popup menus shown meanwhile are answered by the same driver.
// Without a driver, or when it gives no answer, the dialog goes to standard error and its
// default button is taken, so an unattended run never waits. DialogScript (beside this file)
// is the driver tests and the host program script.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/user/Handles.h"
#include "platform/user/Menu.h"

// What a person sees of one control.
struct ControlView {
    HWND window = nullptr;
    int id = 0;
    std::string className;  // as the class was registered: "Button", "Edit", "SysListView32"
    std::string kind;       // "push", "check", "radio", "group", "edit", "combo", "list", ...
    std::string text;       // the window text (a drop-down list: the selected entry)
    DWORD style = 0;
    bool visible = false;  // its own WS_VISIBLE, whether or not the dialog is shown
    bool enabled = false;
    int check = 0;                   // buttons: BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
    std::vector<std::string> items;  // entries of combo and list boxes, item labels of list views
    std::vector<int> selected;       // the selected entries, ascending
};

// What a person sees of a dialog.
struct DialogView {
    HWND window = nullptr;
    int templateId = 0;
    std::string title;
    bool modal = false;
    std::vector<ControlView> controls;  // every descendant control, property pages' included

    // The control with an id, or null.
    const ControlView* Find(int id) const;
    // The dialog as lines of text, as the driver writes it to standard error.
    std::string Describe() const;
};

// One thing a person does in a dialog.
struct DialogAction {
    enum class Kind {
        SetText,          // types `text` into an edit (or a combo box's edit), replacing it
        Check,            // clicks a check box or radio button until it shows `value`
        Select,           // picks the entry `text` (or, with text empty, entry `value`)
        SelectItems,      // selects exactly `items` of a multiple-selection list or list view
        Click,            // clicks a button, or list-view item `value` (-1: the empty area)
        DoubleClick,      // double-clicks list-view or list-box item `value`
        RightClick,       // right-clicks list-view item `value` (-1: the empty area)
        EditLabel,        // renames list-view item `value` to `text` (the edit begun if needed)
        CancelLabelEdit,  // ends a list view's label edit with Escape
        Spin,             // presses an up-down control's arrow `value` times (negative: down)
        Close,            // closes the dialog from its system menu
    };
    Kind kind = Kind::Click;
    int control = 0;
    std::string text;
    int value = 0;
    std::vector<int> items;

    std::string Describe() const;
};

// A file dialog as the person sees it.
struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters;  // (description, patterns)
    int filterIndex = 1;
    std::string initialFolder;
    std::string initialName;
    std::string defaultExtension;
    DWORD flags = 0;  // OFN_*

    std::string Describe() const;
};

// The person's answer: the files chosen (in either path form), or nothing for Cancel.
struct FileDialogAnswer {
    std::vector<std::string> paths;
    int filterIndex = 0;  // 0: as shown
};

class DialogDriver {
public:
    virtual ~DialogDriver() = default;
    // The next thing the person does in a shown dialog; nothing means no answer (a modal
    // dialog then takes its default button, a modeless one is left as it is).
    virtual std::optional<DialogAction> NextAction(const DialogView& dialog) = 0;
    // An action the dialog refused (a missing, hidden or disabled control, a missing entry).
    virtual void ActionFailed(const DialogView& dialog, const DialogAction& action,
                              const std::string& reason) = 0;
    // A dialog the driver was shown has ended (or was destroyed) with a result.
    virtual void DialogEnded(HWND dialog, INT_PTR result) = 0;
    // The files chosen in a file dialog; nothing for Cancel.
    virtual std::optional<FileDialogAnswer> AnswerFileDialog(const FileDialogRequest& request) = 0;
    // The command picked from a popup menu shown meanwhile; 0 for none. The driver answers the
    // window layer's popup menus for as long as it is installed.
    virtual UINT AnswerPopupMenu(const PopupMenuRequest& menu) = 0;
};

// Installs the driver of every later dialog and returns the one it replaces; null restores the
// default (no answer: standard error and the default button).
std::shared_ptr<DialogDriver> SetDialogDriver(std::shared_ptr<DialogDriver> driver);
std::shared_ptr<DialogDriver> GetDialogDriver();

// Installs a driver for a scope and restores the former one after.
class ScopedDialogDriver {
public:
    explicit ScopedDialogDriver(std::shared_ptr<DialogDriver> driver);
    ~ScopedDialogDriver();
    ScopedDialogDriver(const ScopedDialogDriver&) = delete;
    ScopedDialogDriver& operator=(const ScopedDialogDriver&) = delete;

private:
    std::shared_ptr<DialogDriver> previous_;
};

// What a person sees of a dialog now.
DialogView DescribeDialog(HWND dialog);
// Does one thing in a dialog as a person would; an empty answer, or why it could not be done.
std::string PerformDialogAction(HWND dialog, const DialogAction& action);

// Runs a modal dialog's loop: posted messages are dispatched and the driver answers until the
// dialog ends. Used by the dialog manager; a dialog that no answer ends is cancelled.
void RunModalDialog(HWND dialog);
// Lets the driver act in a shown modeless dialog until it gives no answer or the dialog ends or
// hides; the host program calls it where the person would turn to the dialog.
void DriveDialog(HWND dialog);
// DriveDialog for every shown modeless dialog, in creation order.
void DriveShownDialogs();

// The dialog driver's side of the dialog manager: the driver installed for the process, what a
// person sees of a dialog, what a person does in it, and the loops that run modal dialogs and
// drive shown modeless ones.
#include "platform/controls/DialogDriver.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>

#include "platform/controls/CommonControls.h"
#include "platform/controls/ControlSupport.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/StandardControls.h"
#include "platform/kernel/ProcessSlots.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace {

// A script that keeps answering without ending its dialog is stopped here rather than looping.
constexpr int kMostActionsPerDialog = 10000;
// Posted messages dispatched between two answers at most, so a window that never validates
// its update region cannot hold the loop.
constexpr int kMostMessagesPerPump = 1000;

// The slot holds a shared_ptr that starts out null. Callers get a reference to it, so
// SetDialogDriver replaces the driver in place and every copy of the platform that uses the slot
// sees the change.
std::shared_ptr<DialogDriver>& InstalledDriver() {
    // One driver for the process: the module's copy of the platform runs the dialogs the
    // program's copy scripts.
    static std::shared_ptr<DialogDriver>& driver = *static_cast<std::shared_ptr<DialogDriver>*>(
        process_slots::Slot("controls.DialogDriver",
                            []() -> void* { return new std::shared_ptr<DialogDriver>(); }));
    return driver;
}

// Either test is enough: the dialog manager knows the window, or the window carries the dialog
// class.
bool IsDialogWindow(HWND window) {
    return GetDialogInfo(window, nullptr) || controls::IsClass(window, WC_DIALOG);
}

// The caller passes in whether the surrounding dialogs are shown and enabled, and the control's
// own style bits are added to that. A control with WS_VISIBLE set on a hidden page is therefore
// reported as hidden. The common fields are filled first, then the class's own Describe function
// adds what only it knows.
void DescribeControl(HWND control, bool shown, bool enabled, ControlView& view) {
    view.window = control;
    view.id = GetDlgCtrlID(control);
    view.className = controls::ClassOf(control);
    view.text = controls::TextOf(control);
    view.style = controls::StyleOf(control);
    view.visible = shown && (view.style & WS_VISIBLE) != 0;
    view.enabled = enabled && !(view.style & WS_DISABLED);
    const char* name = view.className.c_str();
    if (strcasecmp(name, WC_BUTTONA) == 0)
        controls::DescribeButton(control, view);
    else if (strcasecmp(name, WC_EDITA) == 0)
        controls::DescribeEdit(control, view);
    else if (strcasecmp(name, WC_STATICA) == 0)
        view.kind = "static";
    else if (strcasecmp(name, WC_COMBOBOXA) == 0)
        controls::DescribeComboBox(control, view);
    else if (strcasecmp(name, WC_LISTBOXA) == 0)
        controls::DescribeListBox(control, view);
    else if (strcasecmp(name, WC_LISTVIEWA) == 0)
        controls::DescribeListView(control, view);
    else if (strcasecmp(name, UPDOWN_CLASSA) == 0)
        controls::DescribeUpDown(control, view);
    else if (strcasecmp(name, WC_TABCONTROLA) == 0)
        controls::DescribeTabControl(control, view);
    else
        view.kind = "other";
}

// Every control of a dialog and of the dialogs inside it (property pages), in creation order.
void CollectControls(HWND dialog, bool shown, bool enabled, std::vector<ControlView>& out) {
    // Walks direct children only and goes deeper just for dialogs; the children of other windows
    // are not listed.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const DWORD style = controls::StyleOf(child);
        if (IsDialogWindow(child)) {
            // A nested dialog gets no entry of its own, only its controls do. Hiding or disabling
            // it carries down to all of them.
            CollectControls(child, shown && (style & WS_VISIBLE), enabled && !(style & WS_DISABLED),
                            out);
            continue;
        }
        ControlView view;
        DescribeControl(child, shown, enabled, view);
        out.push_back(std::move(view));
    }
}

// The control a person would act on: the shown one when pages hold the same id.
const ControlView* Target(const DialogView& view, int id) {
    // Remembers the first hidden match while the search for a visible one goes on. If two pages
    // hold id 100 and the first page is hidden, the second page's control is returned. If both are
    // hidden, the first is, so that Perform can answer that the control is hidden rather than
    // missing. The pointer leads into the view and lasts only as long as it does.
    const ControlView* found = nullptr;
    for (const ControlView& control : view.controls) {
        if (control.id != id)
            continue;
        if (control.visible)
            return &control;
        if (found == nullptr)
            found = &control;
    }
    return found;
}

bool Is(const ControlView& control, const char* className) {
    return strcasecmp(control.className.c_str(), className) == 0;
}

// Without a text the action's value is the index, passed on without a check against the number of
// items. With a text, an exact match anywhere wins over one that differs in case: for the items
// "abc" and "ABC", the text "ABC" gives 1, not 0.
int EntryIndex(const ControlView& control, const DialogAction& action) {
    if (action.text.empty())
        return action.value;
    for (std::size_t i = 0; i < control.items.size(); ++i) {
        if (control.items[i] == action.text)
            return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < control.items.size(); ++i) {
        if (strcasecmp(control.items[i].c_str(), action.text.c_str()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Clicks the way a person would until the control shows the wanted state, and answers an empty
// text on success.
std::string CheckTo(const ControlView& control, int wanted) {
    if (control.kind != "check" && control.kind != "radio")
        return "control " + std::to_string(control.id) + " is not a check box or radio button";
    // A radio button that is already clear passes, since there is nothing to do.
    if (control.kind == "radio" && wanted != BST_CHECKED && control.check != wanted)
        return "a radio button is cleared only by checking another";
    // An automatic three-state box steps through 0, 1 and 2, so two clicks reach any state. Going
    // from 0 to 2, the first two turns click and the third only finds the state reached. The state
    // is read from the control each time because the view is older than the clicks.
    for (int click = 0; click < 3; ++click) {
        const int now = static_cast<int>(SendMessageA(control.window, BM_GETCHECK, 0, 0));
        if (now == wanted)
            return {};
        controls::ClickButton(control.window);
        // The click may have closed the dialog, and the handle with it; that counts as done.
        if (!IsWindow(control.window))
            return {};
        const DWORD type = controls::StyleOf(control.window) & BS_TYPEMASK;
        if (type != BS_AUTOCHECKBOX && type != BS_AUTO3STATE)
            break;  // the dialog decides what a plain check box shows
    }
    // Asked once more, because the dialog's own handler may have set, or refused, the state after
    // a click on a plain check box.
    const int shows = static_cast<int>(SendMessageA(control.window, BM_GETCHECK, 0, 0));
    if (shows != wanted)
        return "control " + std::to_string(control.id) + " shows " + std::to_string(shows) +
               " after the click";
    return {};
}

// Answers an empty text when the action was done and otherwise the reason it was not. The view
// must be fresh, since the control's window handle, visibility and enabled state are all taken
// from it.
std::string Perform(HWND dialog, const DialogView& view, const DialogAction& action) {
    using Kind = DialogAction::Kind;
    // Handled before the control is looked up, because closing names no control.
    if (action.kind == Kind::Close) {
        // Without a system menu a person has no close box to use.
        if (!(controls::StyleOf(dialog) & WS_SYSMENU))
            return "the dialog has no system menu";
        SendMessageA(dialog, WM_CLOSE, 0, 0);
        return {};
    }
    const ControlView* control = Target(view, action.control);
    if (control == nullptr)
        return "the dialog has no control " + std::to_string(action.control);
    // A hidden or disabled control is out of a person's reach, so the action is refused here
    // before any message is sent.
    if (!control->visible)
        return "control " + std::to_string(action.control) + " is hidden";
    if (!control->enabled)
        return "control " + std::to_string(action.control) + " is disabled";
    HWND window = control->window;
    switch (action.kind) {
        case Kind::SetText:
            if (Is(*control, WC_EDITA))
                return controls::TypeIntoEdit(window, action.text);
            if (Is(*control, WC_COMBOBOXA))
                return controls::TypeIntoComboBox(window, action.text);
            return "control " + std::to_string(action.control) + " takes no typing";
        case Kind::Check:
            return CheckTo(*control, action.value);
        case Kind::Select: {
            // A negative value given without a text also ends in the refusal below.
            const int index = EntryIndex(*control, action);
            if (index < 0)
                return "control " + std::to_string(action.control) + " has no entry \"" +
                       action.text + "\"";
            if (Is(*control, WC_COMBOBOXA))
                return controls::PickComboBoxEntry(window, index);
            if (Is(*control, WC_LISTBOXA))
                return controls::PickListBoxEntries(window, {index}, false);
            // Selecting a single list view item is an ordinary click on it, so it takes the same
            // path as the Click action.
            if (Is(*control, WC_LISTVIEWA))
                return controls::ClickListViewItem(window, index, NM_CLICK);
            if (Is(*control, WC_TABCONTROLA))
                return controls::PickTab(window, index);
            return "control " + std::to_string(action.control) + " has no entries";
        }
        case Kind::SelectItems:
            if (Is(*control, WC_LISTBOXA))
                return controls::PickListBoxEntries(window, action.items, false);
            if (Is(*control, WC_LISTVIEWA))
                return controls::SelectListViewItems(window, action.items);
            return "control " + std::to_string(action.control) + " selects no items";
        case Kind::Click:
            if (Is(*control, WC_BUTTONA))
                return controls::ClickButton(window);
            // The value is the item to click; for buttons and static controls it is ignored.
            if (Is(*control, WC_LISTVIEWA))
                return controls::ClickListViewItem(window, action.value, NM_CLICK);
            if (Is(*control, WC_STATICA))
                return controls::ClickStatic(window);
            return "control " + std::to_string(action.control) + " cannot be clicked";
        case Kind::DoubleClick:
            if (Is(*control, WC_LISTVIEWA))
                return controls::ClickListViewItem(window, action.value, NM_DBLCLK);
            if (Is(*control, WC_LISTBOXA))
                return controls::PickListBoxEntries(window, {action.value}, true);
            return "control " + std::to_string(action.control) + " takes no double click";
        case Kind::RightClick:
            if (Is(*control, WC_LISTVIEWA))
                return controls::ClickListViewItem(window, action.value, NM_RCLICK);
            return "control " + std::to_string(action.control) + " takes no right click";
        case Kind::EditLabel:
            // The text goes by address because null means cancel in this function, which keeps an
            // empty new label distinct from a cancelled edit.
            if (Is(*control, WC_LISTVIEWA))
                return controls::EditListViewLabel(window, action.value, &action.text);
            return "control " + std::to_string(action.control) + " has no labels";
        case Kind::CancelLabelEdit:
            // No item is named, as the cancel applies to the edit in progress.
            if (Is(*control, WC_LISTVIEWA))
                return controls::EditListViewLabel(window, -1, nullptr);
            return "control " + std::to_string(action.control) + " has no labels";
        case Kind::Spin:
            if (Is(*control, UPDOWN_CLASSA))
                return controls::SpinUpDown(window, action.value);
            return "control " + std::to_string(action.control) + " is not an up-down control";
        // Already answered above; the case keeps the switch complete.
        case Kind::Close:
            break;
    }
    return "unknown action";
}

// A window the dialog manager has no record of counts as ended, so the loops below stop on it
// instead of asking for more actions.
bool Ended(HWND dialog) {
    DialogInfo info;
    return !GetDialogInfo(dialog, &info) || info.ended;
}

void PumpPostedMessages() {
    MSG message = {};
    for (int count = 0; count < kMostMessagesPerPump; ++count) {
        // No window is named, so messages for every window of the thread are dispatched, not just
        // the dialog's.
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            return;
        if (message.message == WM_QUIT) {
            // Left for the loop that owns the thread, as Windows' modal loops do.
            PostQuitMessage(static_cast<int>(message.wParam));
            // Has to leave at once: another turn could take the reposted WM_QUIT out of the queue
            // again.
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// What Enter does: the default button's command (IDOK when there is none), unless that button
// is disabled.
void PressDefault(HWND dialog) {
    const LRESULT answer = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    // The answer holds the id in its low word, valid only when the high word is DC_HASDEFID. A
    // dialog that names no default therefore gets IDOK.
    const int id = HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    if (button != nullptr && !IsWindowEnabled(button))
        return;
    // Sent even when the dialog has no such button; lParam is then null.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

// The cancel command goes out whether or not the dialog has a Cancel button, and without asking if
// that button is enabled.
void PressEscape(HWND dialog) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
}

}  // namespace

// Uses the same choice as Perform, so a driver that looks up an id sees the control its action
// would reach.
const ControlView* DialogView::Find(int id) const {
    return Target(*this, id);
}

// Gives one line for the dialog and one per control, such as 7 check "Backup" [x] (disabled).
// Entries follow in braces with a star before each selected one, as in {one, *two}.
std::string DialogView::Describe() const {
    std::ostringstream out;
    out << (modal ? "dialog " : "modeless dialog ") << templateId << " \"" << title << "\"\n";
    for (const ControlView& control : controls) {
        out << "  " << control.id << ' ' << control.kind << " \"" << control.text << '"';
        if (control.kind == "check" || control.kind == "radio")
            out << (control.check == BST_CHECKED ? " [x]" : control.check == 0 ? " [ ]" : " [-]");
        if (!control.items.empty()) {
            out << " {";
            for (std::size_t i = 0; i < control.items.size(); ++i) {
                const bool picked = std::find(control.selected.begin(), control.selected.end(),
                                              static_cast<int>(i)) != control.selected.end();
                out << (i == 0 ? "" : ", ") << (picked ? "*" : "") << control.items[i];
            }
            out << '}';
        }
        if (!control.visible)
            out << " (hidden)";
        if (!control.enabled)
            out << " (disabled)";
        out << '\n';
    }
    return out.str();
}

std::string DialogAction::Describe() const {
    // Indexed by the numeric value of kind, so the names must stay in the order of the
    // enumerators, and a new kind needs its name at the same place.
    static const char* const kNames[] = {"set text",     "check",      "select",
                                         "select items", "click",      "double-click",
                                         "right-click",  "edit label", "cancel label edit",
                                         "spin",         "close"};
    std::ostringstream out;
    out << kNames[static_cast<int>(kind)];
    if (kind != Kind::Close)
        out << ' ' << control;
    // A text takes the place of the value: selecting on control 5 reads select 5 "B" with a text
    // and select 5 2 without one.
    if (!text.empty())
        out << " \"" << text << '"';
    else if (kind == Kind::Check || kind == Kind::Select || kind == Kind::Click ||
             kind == Kind::DoubleClick || kind == Kind::RightClick || kind == Kind::Spin ||
             kind == Kind::EditLabel)
        out << ' ' << value;
    for (int item : items)
        out << ' ' << item;
    return out.str();
}

// The result reads like open file dialog "Load" [Text: *.txt] name "a.txt", with one bracket for
// each filter.
std::string FileDialogRequest::Describe() const {
    std::ostringstream out;
    out << (save ? "save" : "open") << " file dialog \"" << title << "\"";
    for (const auto& [description, patterns] : filters)
        out << " [" << description << ": " << patterns << ']';
    if (!initialName.empty())
        out << " name \"" << initialName << '"';
    return out.str();
}

// The popup-menu responder the driver replaced, given back when no driver is left.
struct PopupHandover {
    // Kept apart from before, which can be empty even while the driver's responder is in place.
    bool installed = false;
    PopupMenuResponder before;
};

// Kept in a process slot like the driver itself, so one copy of the platform can undo what another
// has installed.
PopupHandover& Handover() {
    static PopupHandover& handover = *static_cast<PopupHandover*>(process_slots::Slot(
        "controls.PopupHandover", []() -> void* { return new PopupHandover(); }));
    return handover;
}

// Returns the driver that was installed until now. The popup responder changes only when going
// from no driver to one, or back. Replacing one driver with another must not save the responder
// again, or before would hold our own and the original would be lost.
std::shared_ptr<DialogDriver> SetDialogDriver(std::shared_ptr<DialogDriver> driver) {
    PopupHandover& handover = Handover();
    if (driver && !handover.installed) {
        handover.before = SetPopupMenuResponder([](const PopupMenuRequest& menu) -> UINT {
            // Looks up the driver at each menu, so the responder stays right when drivers change.
            // The local pointer keeps the driver alive during the call, even if it is replaced
            // meanwhile. Without a driver the answer is 0.
            std::shared_ptr<DialogDriver> current = GetDialogDriver();
            return current ? current->AnswerPopupMenu(menu) : 0;
        });
        handover.installed = true;
    } else if (!driver && handover.installed) {
        SetPopupMenuResponder(std::move(handover.before));
        handover.before = nullptr;
        handover.installed = false;
    }
    return std::exchange(InstalledDriver(), std::move(driver));
}

std::shared_ptr<DialogDriver> GetDialogDriver() {
    return InstalledDriver();
}

// Nested scopes must end in the reverse order of their making, as each puts back the driver it
// found.
ScopedDialogDriver::ScopedDialogDriver(std::shared_ptr<DialogDriver> driver)
    : previous_(SetDialogDriver(std::move(driver))) {}

ScopedDialogDriver::~ScopedDialogDriver() {
    // A null previous driver also gives the popup menus back to their earlier responder.
    SetDialogDriver(std::move(previous_));
}

// Takes a snapshot that does not follow later changes. For a window the dialog manager does not
// know, the template id and modal flag keep their defaults.
DialogView DescribeDialog(HWND dialog) {
    DialogView view;
    view.window = dialog;
    DialogInfo info;
    if (GetDialogInfo(dialog, &info)) {
        view.templateId = info.templateId;
        view.modal = info.modal;
    }
    view.title = controls::TextOf(dialog);
    // Starts from shown and enabled, so the dialog's own visibility does not count: the controls
    // of a dialog not yet on screen are judged by their own styles.
    CollectControls(dialog, true, true, view.controls);
    return view;
}

// Describes the dialog anew, so the action is judged by what is there now and not by the view the
// driver chose from. An empty answer means done.
std::string PerformDialogAction(HWND dialog, const DialogAction& action) {
    if (!IsWindow(dialog))
        return "the dialog is gone";
    return Perform(dialog, DescribeDialog(dialog), action);
}

// Returns once the dialog is ended or its window is gone; it does not destroy the window itself.
void RunModalDialog(HWND dialog) {
    int unanswered = 0;
    for (int actions = 0; IsWindow(dialog); ++actions) {
        // Comes before the description so that the driver sees what the last action's posted
        // messages have changed. Dispatching them may also end the dialog, hence the check right
        // after.
        PumpPostedMessages();
        if (!IsWindow(dialog) || Ended(dialog))
            return;
        const DialogView view = DescribeDialog(dialog);
        std::shared_ptr<DialogDriver> driver = GetDialogDriver();
        std::optional<DialogAction> action;
        // From the ten-thousandth turn on the driver is no longer asked, so the steps for an
        // unanswered dialog bring it to an end.
        if (driver && actions < kMostActionsPerDialog)
            action = driver->NextAction(view);
        if (action) {
            // Only silences in a row count; after an answer the next one starts again with the
            // default button.
            unanswered = 0;
            const std::string reason = PerformDialogAction(dialog, *action);
            if (!reason.empty())
                driver->ActionFailed(view, *action, reason);
            continue;
        }
        // No answer: Enter, then Escape, then the dialog is ended for the person.
        if (unanswered == 0) {
            std::fprintf(stderr, "%s  (no answer: the default button)\n", view.Describe().c_str());
            PressDefault(dialog);
        } else if (unanswered == 1) {
            std::fprintf(stderr, "  (still open: Cancel)\n");
            PressEscape(dialog);
        } else {
            std::fprintf(stderr, "  (still open: ended as cancelled)\n");
            // Reached at the third silence in a row; the next turn finds the dialog ended and
            // returns.
            EndDialog(dialog, IDCANCEL);
        }
        ++unanswered;
    }
}

// Differs from the modal loop in what silence means: with no driver or no action it returns and
// leaves the dialog open, because nobody is waiting for a modeless dialog's result. It also stops
// when the dialog is hidden.
void DriveDialog(HWND dialog) {
    for (int actions = 0; actions < kMostActionsPerDialog; ++actions) {
        PumpPostedMessages();
        if (!IsWindow(dialog) || !IsWindowVisible(dialog) || Ended(dialog))
            return;
        // Fetched on every turn, since an action may change the installed driver, and held so that
        // it lives through the turn.
        std::shared_ptr<DialogDriver> driver = GetDialogDriver();
        if (!driver)
            return;
        const DialogView view = DescribeDialog(dialog);
        const std::optional<DialogAction> action = driver->NextAction(view);
        if (!action)
            return;
        const std::string reason = PerformDialogAction(dialog, *action);
        if (!reason.empty())
            driver->ActionFailed(view, *action, reason);
    }
}

void DriveShownDialogs() {
    std::vector<HWND> dialogs(64);
    const std::size_t count = GetModelessDialogs(dialogs.data(), dialogs.size());
    // The count may exceed the room given: with 70 dialogs only 64 handles fit, so the list grows
    // to 70 and is filled again.
    if (count > dialogs.size()) {
        dialogs.resize(count);
        GetModelessDialogs(dialogs.data(), dialogs.size());
    }
    // Cuts off the unused handles when fewer dialogs than places were found.
    dialogs.resize(std::min(count, dialogs.size()));
    // Works from a copied list, as driving one dialog may close or hide others; each handle is
    // therefore checked just before its turn.
    for (HWND dialog : dialogs) {
        // Pages and other dialogs inside a window are driven with the dialog they sit in.
        if (IsWindow(dialog) && IsWindowVisible(dialog) && !(controls::StyleOf(dialog) & WS_CHILD))
            DriveDialog(dialog);
    }
}

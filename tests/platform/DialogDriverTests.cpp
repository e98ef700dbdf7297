// Dialogs of the tests' own, run through the dialog driver as the module's dialogs are: the
// script sees what initialisation put in the controls, acts as a person, and the dialog's data
// exchange, validation and handlers answer as MFC's do.
#include "platform/controls/DialogDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/DialogScript.h"
#include "platform/mfc/AppModule.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Dialog.h"
#include "tests/platform/DialogFixture.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ResourceModuleScope.h"
#include "tests/support/ScriptFixture.h"

namespace {

using dialog_fixture::TemplateBuilder;

// The three radio buttons take kFirstShape and the two numbers after it, 1004 to 1006, which is
// why the next id is 1007.
constexpr int kName = 1001;
constexpr int kCount = 1002;
constexpr int kSnap = 1003;
constexpr int kFirstShape = 1004;
constexpr int kShapes = 1007;
constexpr int kUnits = 1008;
constexpr int kApply = 1009;

// The order of controls matters. DDX_Radio starts at the first radio button and walks on to the
// next control with WS_GROUP, so the style on the combo box is what ends the group after "Ring".
TemplateBuilder OptionsTemplate() {
    TemplateBuilder options(100, "Options");
    options.Edit(kName)
        .Edit(kCount)
        .Button(kSnap, "&Snap", BS_AUTOCHECKBOX)
        .Button(kFirstShape, "Line", BS_AUTORADIOBUTTON | WS_GROUP)
        .Button(kFirstShape + 1, "Box", BS_AUTORADIOBUTTON)
        .Button(kFirstShape + 2, "Ring", BS_AUTORADIOBUTTON)
        .Combo(kShapes, CBS_DROPDOWNLIST | WS_GROUP)
        .List(kUnits)
        .Button(kApply, "&Apply")
        .Button(IDOK, "OK", BS_DEFPUSHBUTTON)
        .Button(IDCANCEL, "Cancel");
    return options;
}

// A dialog with a member of each kind the module exchanges, and handlers that record.
class OptionsDialog : public CDialog {
public:
    // 100 is the id the template carries too, and the scripts expect the dialog under that number.
    explicit OptionsDialog(CWnd* parent = nullptr) : CDialog(100, parent) {}

    // These starting values are what the first exchange loads into the controls. m_shape counts
    // from 0 within the radio group, so 1 means "Box", control kFirstShape + 1.
    CString m_name = "first";
    int m_count = 3;
    int m_snap = BST_CHECKED;
    int m_shape = 1;
    CString m_style = "Dashed";
    int m_unit = 0;
    int applied = 0;
    int nameChanges = 0;
    std::vector<std::string> styleChanges;
    std::vector<std::string> events;

    // The entries must be in the lists before the base class runs the loading exchange, because
    // that selects "Dashed" by its text and the unit by its index. In an empty list there would be
    // nothing to select.
    BOOL OnInitDialog() override {
        events.push_back("init");
        // The controls exist, their objects are attached by the first exchange.
        DDX_Control_Attach();
        for (const char* style : {"Solid", "Dashed", "Dotted"})
            m_styles.AddString(style);
        for (const char* unit : {"mm", "inch", "point"})
            m_units.AddString(unit);
        return CDialog::OnInitDialog();
    }
    void OnOK() override {
        // Recorded before the base class validates, so a refused OK leaves an entry as well.
        events.push_back("ok");
        CDialog::OnOK();
    }
    void OnCancel() override {
        events.push_back("cancel");
        CDialog::OnCancel();
    }

protected:
    // Runs in both directions: loading when the dialog opens, saving on OK. Each DDV line must
    // come straight after the DDX line of its value, since a refusal goes to the control exchanged
    // last.
    void DoDataExchange(CDataExchange* exchange) override {
        // This runs at each exchange although OnInitDialog has attached the two objects already;
        // DDX_Control leaves an object alone once it has its window.
        DDX_Control(exchange, kShapes, m_styles);
        DDX_Control(exchange, kUnits, m_units);
        DDX_Text(exchange, kName, m_name);
        // When loading, this sets the edit's typing limit to 8 characters; when saving, it checks
        // the length of the text.
        DDV_MaxChars(exchange, m_name, 8);
        DDX_Text(exchange, kCount, m_count);
        DDV_MinMaxInt(exchange, m_count, 1, 10);
        DDX_Check(exchange, kSnap, m_snap);
        DDX_Radio(exchange, kFirstShape, m_shape);
        DDX_CBString(exchange, kShapes, m_style);
        DDX_LBIndex(exchange, kUnits, m_unit);
    }
    afx_msg void OnApply() { ++applied; }
    afx_msg void OnNameChange() { ++nameChanges; }
    // Records what the list shows at the moment of the notice. A selection made by the loading
    // exchange sends no notice, so a choice made by the script is what lands here.
    afx_msg void OnStyleChange() {
        CString text;
        m_styles.GetLBText(m_styles.GetCurSel(), text);
        styleChanges.push_back(text.str());
    }
    // A loading exchange for the two lists alone. Calling the whole DoDataExchange at this point
    // would try to select entries that have not been added yet.
    void DDX_Control_Attach() {
        CDataExchange attach(this, FALSE);
        DDX_Control(&attach, kShapes, m_styles);
        DDX_Control(&attach, kUnits, m_units);
    }

    CComboBox m_styles;
    CListBox m_units;

    DECLARE_MESSAGE_MAP()
};

// Messages without an entry in this map go on to CDialog's.
BEGIN_MESSAGE_MAP(OptionsDialog, CDialog)
ON_BN_CLICKED(kApply, &OptionsDialog::OnApply)
ON_EN_CHANGE(kName, &OptionsDialog::OnNameChange)
ON_CBN_SELCHANGE(kShapes, &OptionsDialog::OnStyleChange)
END_MESSAGE_MAP()

INT_PTR RunOptions(OptionsDialog& dialog) {
    // The template is kept in a local because DoModalIndirect gets a pointer into it, which must
    // hold until the dialog has ended.
    const TemplateBuilder options = OptionsTemplate();
    return dialog.DoModalIndirect(&options.Get());
}

// Gives the empty list a name and a type, so that a failing comparison prints the problems the
// script found.
std::vector<std::string> NoProblems() {
    return {};
}

// One pass over the whole round trip: members to controls, a person's changes, and controls back
// to members on OK.
TEST(DialogDriverTests, PersonChangesEveryKindOfControlAndTheMembersFollowOnOk) {
    auto script = std::make_shared<DialogScript>();
    ExpectedDialog& expected = script->ExpectDialog(100, "Options");
    // Steps run in this order. The first Shows steps see what initialisation loaded, before
    // anything is typed. The ShowsCheck after Check(kFirstShape + 2) sees that choosing "Ring"
    // cleared "Box".
    expected.Shows(kName, "first")
        .Shows(kCount, "3")
        .ShowsCheck(kSnap, BST_CHECKED)
        .ShowsCheck(kFirstShape + 1, BST_CHECKED)
        .ShowsSelection(kShapes, "Dashed")
        .ShowsSelection(kUnits, "mm")
        .SetText(kName, "second")
        .SetText(kCount, "7")
        .Check(kSnap, BST_UNCHECKED)
        .Check(kFirstShape + 2)
        .ShowsCheck(kFirstShape + 1, BST_UNCHECKED)
        .Select(kShapes, "Dotted")
        .Select(kUnits, "point")
        .Click(kApply)
        .Ok();
    // The driver has to be in place before the dialog runs, because DoModal does not return until
    // something has answered it.
    ScopedDialogDriver use(script);

    OptionsDialog dialog;
    EXPECT_EQ(RunOptions(dialog), IDOK);
    EXPECT_EQ(script->Problems(), NoProblems());
    EXPECT_EQ(expected.result(), IDOK);
    EXPECT_EQ(dialog.m_name, "second");
    EXPECT_EQ(dialog.m_count, 7);
    EXPECT_EQ(dialog.m_snap, BST_UNCHECKED);
    // "Ring" is the third button of its group and "point" the third unit, so both indexes are 2.
    EXPECT_EQ(dialog.m_shape, 2);
    EXPECT_EQ(dialog.m_style, "Dotted");
    EXPECT_EQ(dialog.m_unit, 2);
    EXPECT_EQ(dialog.applied, 1);
    EXPECT_EQ(dialog.styleChanges, std::vector<std::string>{"Dotted"});
    // Loading "first" into the empty edit notified once, typing once more.
    EXPECT_EQ(dialog.nameChanges, 2);
    EXPECT_EQ(dialog.m_hWnd, nullptr);  // the window is gone and the object let go of it
}

// An OK with a bad value must raise one message and leave the dialog running; a second OK with a
// good value then ends it.
TEST(DialogDriverTests, RefusedValueKeepsTheDialogOpenWithMfcsMessage) {
    struct Case {
        int control;
        std::string typed;
        std::string message;
    };
    const Case cases[] = {
        {kCount, "42", "Please enter an integer between 1 and 10."},
        {kCount, "4x", "Please enter an integer."},
        {kCount, "", "Please enter an integer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MessageCapture boxes;
        auto script = std::make_shared<DialogScript>();
        script->ExpectDialog(100)
            .SetText(c.control, c.typed)
            .Ok()
            .Shows(c.control, c.typed)  // still open, value kept for the person to mend
            .SetText(c.control, c.control == kCount ? "5" : "short")
            .Ok();
        ScopedDialogDriver use(script);
        OptionsDialog dialog;
        EXPECT_EQ(RunOptions(dialog), IDOK);
        EXPECT_EQ(script->Problems(), NoProblems());
        // A refusal ends that exchange, so the checks after it do not run and one box is all there
        // is.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.message);
        EXPECT_EQ(boxes.Boxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
        // One "init" beside two "ok" entries shows that the same dialog stayed open between the
        // two attempts.
        EXPECT_EQ(dialog.events, (std::vector<std::string>{"init", "ok", "ok"}));
    }
}

// The limit acts at two points: typing is cut at 8 characters, so "ninechars" loses its last
// letter, while a text loaded by the program is caught on OK.
TEST(DialogDriverTests, MaxCharsLimitsTypingAndRefusesALongerLoadedText) {
    auto script = std::make_shared<DialogScript>();
    script->ExpectDialog(100).SetText(kName, "ninechars").Shows(kName, "ninechar").Ok();
    ScopedDialogDriver use(script);
    OptionsDialog typed;
    EXPECT_EQ(RunOptions(typed), IDOK);
    EXPECT_EQ(script->Problems(), NoProblems());
    EXPECT_EQ(typed.m_name, "ninechar");

    // A member longer than the limit is shown whole (the limit comes after it), and OK refuses it.
    MessageCapture boxes;
    // The new expectation joins the script already in use, whose first one has been met by the
    // earlier dialog.
    script->ExpectDialog(100).Ok().SetText(kName, "short").Ok();
    OptionsDialog loaded;
    loaded.m_name = "much too long";
    EXPECT_EQ(RunOptions(loaded), IDOK);
    EXPECT_EQ(script->Problems(), NoProblems());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Please enter no more than 8 characters.");
    EXPECT_EQ(loaded.m_name, "short");
}

// Cancel and the system menu's close must both reach OnCancel, which ends the dialog without a
// saving exchange.
TEST(DialogDriverTests, CancelAndTheSystemMenuLeaveTheMembersAsTheyWere) {
    for (bool systemMenu : {false, true}) {
        auto script = std::make_shared<DialogScript>();
        // The edit is changed first; otherwise an unchanged member would prove nothing.
        ExpectedDialog& expected = script->ExpectDialog(100).SetText(kName, "changed");
        if (systemMenu)
            expected.Close();
        else
            expected.Cancel();
        ScopedDialogDriver use(script);
        OptionsDialog dialog;
        EXPECT_EQ(RunOptions(dialog), IDCANCEL);
        EXPECT_EQ(script->Problems(), NoProblems());
        EXPECT_EQ(dialog.m_name, "first");
        EXPECT_EQ(dialog.events.back(), "cancel");
    }
}

// With no script in place the driver writes a description of the dialog to stderr and presses the
// default button, so an unattended run does not hang.
TEST(DialogDriverTests, WithoutAnswerTheDefaultButtonIsTakenAndTheDialogDescribed) {
    testing::internal::CaptureStderr();
    OptionsDialog dialog;
    const INT_PTR result = RunOptions(dialog);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, IDOK);
    EXPECT_NE(written.find("dialog 100 \"Options\""), std::string::npos) << written;
    EXPECT_NE(written.find("1001 edit \"first\""), std::string::npos) << written;
    // The star marks the selected entry of the combo box.
    EXPECT_NE(written.find("{Solid, *Dashed, Dotted}"), std::string::npos) << written;
}

// The driver tries the default button once. When the dialog is still open after that it cancels,
// which keeps a dialog that refuses its values from being asked forever.
TEST(DialogDriverTests, ADialogThatRefusesItsDefaultIsCancelledWhenNobodyAnswers) {
    MessageCapture boxes;
    OptionsDialog dialog;
    dialog.m_count = 99;  // out of range: OK is refused
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunOptions(dialog), IDCANCEL);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"init", "ok", "cancel"}));
}

// A script collects its problems in a list instead of stopping at the first, so this test can
// check the wording and the order of several.
TEST(DialogDriverTests, ScriptReportsUnexpectedDialogsRefusedActionsAndUnmetExpectations) {
    auto script = std::make_shared<DialogScript>();
    script->ExpectDialog(555, "Other");
    ScopedDialogDriver use(script);
    testing::internal::CaptureStderr();
    OptionsDialog dialog;
    // Dialog 100 does not match the expected 555. It is reported and given the default answer,
    // while the expectation stays open and becomes the second problem.
    RunOptions(dialog);
    testing::internal::GetCapturedStderr();
    std::vector<std::string> problems = script->Problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("unexpected dialog 100 \"Options\""), std::string::npos);
    EXPECT_NE(problems[1].find("expected dialog 555 \"Other\" never showed"), std::string::npos);

    auto refusing = std::make_shared<DialogScript>();
    // The first four steps each fail and the script carries on after them. Ok then ends the
    // dialog, so the last Click is never reached and counts as the one step left.
    refusing->ExpectDialog(100)
        .Shows(kName, "wrong")
        .Select(kShapes, "Wavy")
        .SetText(4242, "x")
        .Click(kSnap + 100)
        .Ok()
        .Click(kApply);
    ScopedDialogDriver again(refusing);
    OptionsDialog second;
    EXPECT_EQ(RunOptions(second), IDOK);
    problems = refusing->Problems();
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_NE(problems[0].find("shows \"first\", expected \"wrong\""), std::string::npos);
    EXPECT_NE(problems[1].find("no entry \"Wavy\""), std::string::npos);
    EXPECT_NE(problems[2].find("no control 4242"), std::string::npos);
    // kSnap + 100 is 1103, an id the template does not have.
    EXPECT_NE(problems[3].find("no control 1103"), std::string::npos);
    EXPECT_NE(problems[4].find("ended with 1 step(s) left"), std::string::npos);
}

// The driver must refuse what a person could not do. Looking at such controls is still allowed, so
// the two Shows steps add no problems.
TEST(DialogDriverTests, ADisabledOrHiddenControlCannotBeUsed) {
    class Restricted : public OptionsDialog {
    public:
        BOOL OnInitDialog() override {
            // The base class loads the members first, so the edit already shows "first" when it is
            // disabled.
            OptionsDialog::OnInitDialog();
            GetDlgItem(kName)->EnableWindow(FALSE);
            GetDlgItem(kApply)->ShowWindow(SW_HIDE);
            return TRUE;
        }
    };
    auto script = std::make_shared<DialogScript>();
    script->ExpectDialog(100)
        .ShowsEnabled(kName, false)
        .ShowsVisible(kApply, false)
        .SetText(kName, "typed")
        .Click(kApply)
        .Ok();
    ScopedDialogDriver use(script);
    Restricted dialog;
    EXPECT_EQ(RunOptions(dialog), IDOK);
    const std::vector<std::string> problems = script->Problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("is disabled"), std::string::npos);
    EXPECT_NE(problems[1].find("is hidden"), std::string::npos);
    // The refused typing left the edit as loaded, and OK saved that text back.
    EXPECT_EQ(dialog.m_name, "first");
    EXPECT_EQ(dialog.applied, 0);
}

// The dialog as a resource script writes it, compiled by the resource compiler and run by id
// from the resource module, as the module runs its own.
class RenameDialog : public CDialog {
public:
    // Just the template's number is given, so DoModal has to find the template in the resource
    // module.
    RenameDialog() : CDialog(247) {}
    CString m_name = "Symbols";
    int m_keep = BST_UNCHECKED;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Text(exchange, 2033, m_name);
        DDX_Check(exchange, 2034, m_keep);
    }
};

TEST(DialogDriverTests, DialogFromTheResourceCompilerRunsById) {
    ScriptFixture fixture;
    std::vector<resources::ResourceEntry> entries;
    std::string error;
    // The script text goes through the real compiler. Its include supplies the style names, and
    // its control ids 2033 and 2034 must agree with those in RenameDialog's exchange.
    ASSERT_TRUE(fixture.Compile(R"(#include "platform/resources/WindowStyles.h"
247 DIALOG 0, 0, 274, 89
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Rename Category"
FONT 8, "MS Shell Dlg"
BEGIN
    LTEXT           "Category Name:", IDC_STATIC, 7, 9, 60, 8
    EDITTEXT        2033, 70, 7, 140, 14, ES_AUTOHSCROLL
    AUTOCHECKBOX    "&Keep the old name", 2034, 70, 26, 100, 10
    DEFPUSHBUTTON   "OK", IDOK, 217, 7, 50, 14
    PUSHBUTTON      "Cancel", IDCANCEL, 217, 24, 50, 14
END
)",
                                entries, error))
        << error;
    // Puts the compiled entries in place as the module that templates are looked up in; it has to
    // stay alive while the dialogs below run.
    ResourceModuleScope module;
    ASSERT_TRUE(module.Use(fixture.LoadAsModule(entries)));

    auto script = std::make_shared<DialogScript>();
    ExpectedDialog& expected = script->ExpectDialog(247, "Rename Category");
    expected.Shows(2033, "Symbols").ShowsCheck(2034, BST_UNCHECKED).SetText(2033, "Arrows");
    expected.Check(2034).Ok();
    {
        ScopedDialogDriver use(script);
        RenameDialog dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(script->Problems(), NoProblems());
        EXPECT_EQ(dialog.m_name, "Arrows");
        EXPECT_EQ(dialog.m_keep, BST_CHECKED);
        // IDC_STATIC is -1, which a 16-bit control id holds as 0xFFFF. The view is the one taken
        // when the dialog was first met.
        const ControlView* label = expected.firstView().Find(0xFFFF);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->kind, "static");
        EXPECT_EQ(label->text, "Category Name:");
        CDialog missing(999);
        EXPECT_EQ(missing.DoModal(), -1);  // no such template: nothing shows
    }
}

// A modeless dialog that deletes itself when its window is gone, as the module's do.
class NoteDialog : public CDialog {
public:
    // The counter belongs to the caller and has to outlive the dialog, since the destructor adds
    // to it.
    explicit NoteDialog(int* deleted) : deleted_(deleted) {}
    ~NoteDialog() override { ++*deleted_; }
    CString m_text;
    int okCount = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override { DDX_Text(exchange, kName, m_text); }
    void OnOK() override {
        ++okCount;
        // The base class saves the members and ends the dialog. For a modeless one that means
        // hiding its window, which keeps the object usable for another showing.
        CDialog::OnOK();
    }
    // This needs an object made with new, and nothing may touch the object once its window has
    // been destroyed.
    void PostNcDestroy() override { delete this; }

private:
    int* deleted_;
};

// Follows one modeless dialog through creation, two showings and destruction, with the driver
// called by hand each time.
TEST(DialogDriverTests, ModelessDialogStaysUntilDestroyedAndIsDrivenWhenShown) {
    TemplateBuilder note(131, "Note");
    // WS_VISIBLE has the window shown on creation; the driver passes over dialogs that are hidden.
    note.Style(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE)
        .Edit(kName, ES_MULTILINE)
        .Button(IDOK, "OK", BS_DEFPUSHBUTTON)
        .Button(IDCANCEL, "Cancel");
    int deleted = 0;
    auto* dialog = new NoteDialog(&deleted);
    // Set before creation, because initialisation loads the member into the edit then.
    dialog->m_text = "draft";
    ASSERT_TRUE(dialog->CreateIndirect(&note.Get()));
    HWND window = dialog->m_hWnd;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    // Initialisation ran at creation, with nobody asked anything.
    EXPECT_EQ(DescribeDialog(window).Find(kName)->text, "draft");

    auto script = std::make_shared<DialogScript>();
    // One expectation for each showing. The second also checks that the text typed in the first is
    // still there.
    script->ExpectDialog(131, "Note").SetText(kName, "final text").Ok();
    script->ExpectDialog(131, "Note").Shows(kName, "final text").Cancel();
    ScopedDialogDriver use(script);
    // A modeless dialog runs no loop of its own that would bring in the driver, so the test asks
    // for it.
    DriveShownDialogs();
    EXPECT_EQ(dialog->okCount, 1);
    EXPECT_EQ(dialog->m_text, "final text");
    EXPECT_FALSE(IsWindowVisible(window));  // ended: hidden, not destroyed
    EXPECT_TRUE(IsWindow(window));
    DriveShownDialogs();  // a hidden dialog is not driven
    // The problem counted is the second expectation, which has not been met yet; the hidden dialog
    // did not use it up.
    EXPECT_EQ(script->Problems().size(), 1u);

    dialog->ShowWindow(SW_SHOW);  // shown again for the next use
    DriveShownDialogs();
    EXPECT_EQ(script->Problems(), NoProblems());
    EXPECT_EQ(deleted, 0);
    // The object is gone after this call, so the checks that follow use the counter and the saved
    // window handle, not the pointer.
    EXPECT_TRUE(dialog->DestroyWindow());
    EXPECT_EQ(deleted, 1);  // PostNcDestroy deleted the object
    EXPECT_FALSE(IsWindow(window));
}

// Its Apply runs a second dialog modally from inside the first one's handler.
class OuterDialog : public OptionsDialog {
public:
    INT_PTR innerResult = 0;
    CString innerName;

protected:
    afx_msg void OnApplyOpensInner() {
        // The inner dialog is a plain OptionsDialog, so its own Apply would count and not open yet
        // another dialog.
        OptionsDialog inner(this);
        innerResult = RunOptions(inner);
        innerName = inner.m_name;
    }
    // The class needs a map of its own to answer Apply differently from its base.
    DECLARE_MESSAGE_MAP()
};

// Naming OptionsDialog as the base keeps its other entries working; the entry here is found before
// the base's entry for the same button.
BEGIN_MESSAGE_MAP(OuterDialog, OptionsDialog)
ON_BN_CLICKED(kApply, &OuterDialog::OnApplyOpensInner)
END_MESSAGE_MAP()

TEST(DialogDriverTests, DialogOpenedFromAHandlerIsMetByTheNextExpectation) {
    // Expectations are met in the order dialogs open, outer first. Click(kApply) does not return
    // until the inner dialog has ended, and then the outer steps go on. Its Shows step still finds
    // "first", so "inner" went into the inner dialog alone.
    auto script = std::make_shared<DialogScript>();
    script->ExpectDialog(100).Click(kApply).Shows(kName, "first").Cancel();
    script->ExpectDialog(100).SetText(kName, "inner").Ok();
    ScopedDialogDriver use(script);
    OuterDialog outer;
    EXPECT_EQ(RunOptions(outer), IDCANCEL);
    EXPECT_EQ(script->Problems(), NoProblems());
    EXPECT_EQ(outer.innerResult, IDOK);
    EXPECT_EQ(outer.innerName, "inner");
    EXPECT_EQ(outer.applied, 0);  // the derived map's entry for Apply is the one taken
}

}  // namespace

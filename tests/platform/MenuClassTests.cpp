// Menus through CMenu: pop-ups of a menu, item states, and TrackPopupMenu answered by the
// dialog driver's script while a dialog runs, as a list view's context menu is used.
#include "platform/mfc/Menu.h"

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
#include "tests/support/ResourceModuleScope.h"
#include "tests/support/ScriptFixture.h"

namespace {

using dialog_fixture::TemplateBuilder;

// The command numbers also appear as plain text below, in expected strings such as "1035 on star"
// and in the compiled menu script, so a change here has to be made there too.
constexpr int kSymbols = 2037;
constexpr UINT kDelete = 1034;
constexpr UINT kCopy = 1035;
constexpr UINT kMove = 1036;

// A menu bar with one pop-up, as a context-menu resource holds it.
void BuildContextMenu(CMenu& bar) {
    // The menu is returned through a parameter because the ASSERT macros leave the function with a
    // plain return and so need it to be void.
    ASSERT_TRUE(bar.CreateMenu());
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, kDelete, "&Delete");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, kCopy, "&Copy To Category...");
    popup.AppendMenu(MF_STRING, kMove, "&Move To Category...");
    // Detach gives up the handle so that the destructor of popup does not destroy a menu the bar
    // now uses. From here on the bar owns it and destroys it together with itself.
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "Symbol Context Menu");
}

TEST(MenuClassTests, SubMenusAreTemporaryObjectsAndItemsKeepTheirStates) {
    CMenu bar;
    BuildContextMenu(bar);
    EXPECT_EQ(bar.GetMenuItemCount(), 1u);
    CMenu* popup = bar.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(bar.GetSubMenu(0), popup);  // the same temporary while the menu lives
    // The separator counts as an item: Delete is at 0, the separator at 1, Copy at 2 and Move at
    // 3.
    EXPECT_EQ(popup->GetMenuItemCount(), 4u);
    EXPECT_EQ(popup->GetMenuItemID(2), kCopy);
    CString text;
    popup->GetMenuString(kMove, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&Move To Category...");

    popup->EnableMenuItem(kMove, MF_BYCOMMAND | MF_GRAYED);
    popup->CheckMenuItem(kDelete, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_TRUE(popup->GetMenuState(kMove, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(popup->GetMenuState(kDelete, MF_BYCOMMAND) & MF_CHECKED);

    // The handle is saved first because DestroyMenu clears m_hMenu, and IsMenu needs the old value
    // to show that the menu itself is gone.
    HMENU held = bar.m_hMenu;
    EXPECT_TRUE(bar.DestroyMenu());
    EXPECT_FALSE(IsMenu(held));
    EXPECT_EQ(bar.m_hMenu, nullptr);
}

// A dialog whose list view offers a context menu on a right click, as the symbol manager does.
class SymbolsDialog : public CDialog {
public:
    std::vector<std::string> ran;
    // 99 is neither 0, the answer when nothing is picked, nor one of the command numbers, so it
    // shows that no menu has been tracked yet.
    UINT lastAnswer = 99;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, kSymbols, m_symbols);
    }
    BOOL OnInitDialog() override {
        // The base class runs the data exchange that attaches m_symbols to its control, so it must
        // come before the items are inserted.
        CDialog::OnInitDialog();
        m_symbols.InsertItem(0, "arrow");
        m_symbols.InsertItem(1, "star");
        return TRUE;
    }
    afx_msg void OnRightClick(NMHDR* header, LRESULT* result) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
        *result = 0;
        // A right click beside the items clears the selection; no menu is shown then and
        // lastAnswer keeps its former value.
        if (m_symbols.GetSelectedCount() == 0)
            return;
        CMenu bar;
        BuildContextMenu(bar);
        CMenu* popup = bar.GetSubMenu(0);
        if (m_symbols.GetSelectedCount() > 1)
            popup->EnableMenuItem(kMove, MF_BYCOMMAND | MF_GRAYED);
        // ptAction is in the client coordinates of the list view, but TrackPopupMenu expects
        // screen coordinates.
        CPoint at = click->ptAction;
        m_symbols.ClientToScreen(&at);
        // TPM_RETURNCMD makes the return value the picked command, or 0 for none, and TPM_NONOTIFY
        // keeps the owner from being told. That is why picking Delete here logs "1034 on arrow"
        // and does not run OnDelete.
        lastAnswer = static_cast<UINT>(popup->TrackPopupMenu(
            TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, &m_symbols));
        if (lastAnswer != 0)
            ran.push_back(std::to_string(lastAnswer) + " on " +
                          m_symbols.GetItemText(m_symbols.GetNextItem(-1, LVNI_SELECTED), 0).str());
    }
    afx_msg void OnDelete() { ran.push_back("delete command"); }

    CListCtrl m_symbols;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SymbolsDialog, CDialog)
ON_NOTIFY(NM_RCLICK, kSymbols, &SymbolsDialog::OnRightClick)
ON_COMMAND(kDelete, &SymbolsDialog::OnDelete)
END_MESSAGE_MAP()

INT_PTR RunSymbols(SymbolsDialog& dialog) {
    // The template number 242 is what ExpectDialog(242) in the scripts refers to, so the two must
    // agree.
    TemplateBuilder symbols(242, "Callout - Symbol Manager", 360, 274);
    symbols.ListView(kSymbols, LVS_ICON | LVS_EDITLABELS | LVS_ALIGNLEFT).Button(IDCANCEL, "Close");
    return dialog.DoModalIndirect(&symbols.Get());
}

TEST(MenuClassTests, ContextMenuIsAnsweredByTheScriptOfTheDialogShowingIt) {
    auto script = std::make_shared<DialogScript>();
    // The first two picks are logged as "1035 on star" and "1036 on arrow". With both items
    // selected Move is grayed, so the third pick fails, TrackPopupMenu answers 0 and the script
    // notes one problem. The last click finds no selection and opens no menu, which leaves
    // lastAnswer at 0.
    script->ExpectDialog(242)
        .RightClickItem(kSymbols, 1)
        .PickMenu(kCopy)
        .RightClickItem(kSymbols, 0)
        .PickMenu("Move To Category...")
        .SelectItems(kSymbols, {0, 1})
        .RightClickItem(kSymbols, 1)
        .PickMenu("Move To Category...")  // grayed: a person cannot pick it
        .RightClickItem(kSymbols, -1)     // nothing selected after clicking beside the items
        .Cancel();
    ScopedDialogDriver use(script);
    SymbolsDialog dialog;
    EXPECT_EQ(RunSymbols(dialog), IDCANCEL);
    EXPECT_EQ(dialog.ran, (std::vector<std::string>{"1035 on star", "1036 on arrow"}));
    EXPECT_EQ(dialog.lastAnswer, 0u);
    const std::vector<std::string> problems = script->Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no enabled entry \"Move To Category...\""), std::string::npos);
}

TEST(MenuClassTests, UnscriptedPopupMenuIsAProblemAndPicksNothing) {
    auto script = std::make_shared<DialogScript>();
    script->ExpectDialog(242).RightClickItem(kSymbols, 0).PickMenu(kDelete).Cancel();
    auto unscripted = std::make_shared<DialogScript>();
    unscripted->ExpectDialog(242).RightClickItem(kSymbols, 0).Cancel();
    {
        // The block ends the first driver's scope before the second script is put to use.
        ScopedDialogDriver use(script);
        SymbolsDialog dialog;
        RunSymbols(dialog);
        EXPECT_EQ(script->Problems(), std::vector<std::string>{});
        EXPECT_EQ(dialog.ran, std::vector<std::string>{"1034 on arrow"});
    }
    ScopedDialogDriver use(unscripted);
    SymbolsDialog dialog;
    RunSymbols(dialog);
    EXPECT_EQ(dialog.ran, std::vector<std::string>{});
    const std::vector<std::string> problems = unscripted->Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("unexpected popup menu: 1034 \"&Delete\""), std::string::npos)
        << problems[0];
}

// Its Options button shows the menu without TPM_RETURNCMD: the pick comes back as WM_COMMAND.
class CommandDialog : public SymbolsDialog {
protected:
    afx_msg void OnOptions() {
        CMenu bar;
        BuildContextMenu(bar);
        // Without TPM_RETURNCMD the result only tells success, so lastAnswer becomes TRUE instead
        // of 1034. The command goes to this dialog, whose message map falls back to that of
        // SymbolsDialog and finds OnDelete there.
        lastAnswer =
            static_cast<UINT>(bar.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 0, 0, this));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandDialog, SymbolsDialog)
ON_BN_CLICKED(IDOK, &CommandDialog::OnOptions)
END_MESSAGE_MAP()

TEST(MenuClassTests, WithoutReturnCmdThePickGoesToTheOwnerAsACommand) {
    auto script = std::make_shared<DialogScript>();
    script->ExpectDialog(242).Click(IDOK).PickMenu(kDelete).Cancel();
    ScopedDialogDriver use(script);
    TemplateBuilder symbols(242, "Callout - Symbol Manager");
    // The Options button carries IDOK, but the handler in CommandDialog takes the click without
    // calling OnOK, so the dialog stays open until the script cancels it.
    symbols.ListView(kSymbols).Button(IDOK, "&Options").Button(IDCANCEL, "Close");
    CommandDialog dialog;
    EXPECT_EQ(dialog.DoModalIndirect(&symbols.Get()), IDCANCEL);
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
    EXPECT_EQ(dialog.lastAnswer, static_cast<UINT>(TRUE));
    EXPECT_EQ(dialog.ran, std::vector<std::string>{"delete command"});
}

TEST(MenuClassTests, LoadMenuBuildsTheResourceModulesMenu) {
    ScriptFixture fixture;
    std::vector<resources::ResourceEntry> entries;
    std::string error;
    ASSERT_TRUE(fixture.Compile(R"(263 MENU
BEGIN
    POPUP "Symbol Context Menu"
    BEGIN
        MENUITEM "&Delete", 1034
        MENUITEM SEPARATOR
        MENUITEM "&Copy To Category...", 1035, GRAYED
    END
END
)",
                                entries, error))
        << error;
    // The scope makes the compiled script the module that LoadMenu reads from. The menus live in
    // an inner block, so they are gone before the module is released.
    ResourceModuleScope module;
    ASSERT_TRUE(module.Use(fixture.LoadAsModule(entries)));
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(263));
        // A CMenu that already has a handle refuses to load another, and the first menu stays
        // usable, as the checks on its pop-up show.
        EXPECT_FALSE(menu.LoadMenu(263));  // already holds one
        CMenu* popup = menu.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetMenuItemCount(), 3u);
        EXPECT_EQ(popup->GetMenuItemID(0), kDelete);
        EXPECT_EQ(popup->GetMenuState(kCopy, MF_BYCOMMAND) & MF_GRAYED,
                  static_cast<UINT>(MF_GRAYED));
        CMenu missing;
        // A number the module does not contain makes LoadMenu fail and leaves the object without a
        // handle.
        EXPECT_FALSE(missing.LoadMenu(999));
        EXPECT_EQ(missing.GetSafeHmenu(), nullptr);
    }
}

}  // namespace

// Property sheets: pages shown one at a time under tabs, each made when first shown; OK and
// Apply take the made pages' values and a page that refuses its values keeps the sheet on it;
// Cancel resets the made pages.
#include "platform/mfc/PropertySheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/DialogScript.h"
#include "platform/mfc/DataExchange.h"
#include "tests/platform/DialogFixture.h"
#include "tests/support/MessageCapture.h"

namespace {

using dialog_fixture::TemplateBuilder;

// Runs a two-page property sheet modally under a scripted driver, then checks the values the pages
// took and the order in which their overrides ran. The pages log to one shared event list, which
// the fixture empties before each test. A test writes its script, installs it with
// ScopedDialogDriver and calls DoModal, which plays it and returns how the sheet was closed.
// Mismatches met while the script runs are collected in Problems(), so that list must be empty.
constexpr int kWidth = 2101;
constexpr int kBold = 2201;

// The list outlives each test, so SetUp has to clear it or events of an earlier test would be
// compared too.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Logs before handing on to the base class, so a call is recorded even if the base refuses it.
// OnReset only logs.
class LinePage : public CPropertyPage {
public:
    explicit LinePage(const DialogTemplate* shape) : CPropertyPage(shape) {}
    int m_width = 2;

    BOOL OnSetActive() override {
        Events().push_back("line active");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnApply() override {
        Events().push_back("line apply");
        return CPropertyPage::OnApply();
    }
    void OnReset() override { Events().push_back("line reset"); }

protected:
    // The same code serves both directions, filling the edit from m_width and reading it back. The
    // range check must directly follow the transfer of its field, because a failed check acts on
    // the control exchanged last.
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Text(exchange, kWidth, m_width);
        DDV_MinMaxInt(exchange, m_width, 1, 20);
    }
    // Marking the page as changed is what enables the Apply button.
    afx_msg void OnWidthChange() { SetModified(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LinePage, CPropertyPage)
ON_EN_CHANGE(kWidth, &LinePage::OnWidthChange)
END_MESSAGE_MAP()

class FontPage : public CPropertyPage {
public:
    explicit FontPage(const DialogTemplate* shape) : CPropertyPage(shape) {}
    int m_bold = 0;

    BOOL OnSetActive() override {
        Events().push_back("font active");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnApply() override {
        Events().push_back("font apply");
        return CPropertyPage::OnApply();
    }
    void OnReset() override { Events().push_back("font reset"); }

protected:
    void DoDataExchange(CDataExchange* exchange) override { DDX_Check(exchange, kBold, m_bold); }
};

class PropertySheetTests : public testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        // The pages already hold the templates' addresses, so controls added now are still there
        // when the pages are made.
        lineShape.Edit(kWidth);
        fontShape.Button(kBold, "&Bold", BS_AUTOCHECKBOX);
        sheet.AddPage(&line);
        sheet.AddPage(&font);
        sheet.SetTitle("Annovex Preferences");
    }

    // The declaration order matters: pages point to the templates and the sheet points to the
    // pages, so each is built after what it refers to and destroyed before it.
    TemplateBuilder lineShape{0, "Line", 180, 90};
    TemplateBuilder fontShape{0, "Font", 160, 100};
    LinePage line{&lineShape.Get()};
    FontPage font{&fontShape.Get()};
    CPropertySheet sheet;
};

TEST_F(PropertySheetTests, OkTakesTheValuesOfEveryPageShown) {
    auto script = std::make_shared<DialogScript>();
    script->ExpectDialog(0, "Annovex Preferences")
        .ShowsItems(AFX_IDC_TAB_CONTROL, {"Line", "Font"})
        .ShowsSelection(AFX_IDC_TAB_CONTROL, "Line")
        .Shows(kWidth, "2")
        .SetText(kWidth, "5")
        .Select(AFX_IDC_TAB_CONTROL, "Font")
        .ShowsVisible(kWidth, false)
        .Check(kBold)
        .Ok();
    ScopedDialogDriver use(script);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
    EXPECT_EQ(line.m_width, 5);
    EXPECT_EQ(font.m_bold, BST_CHECKED);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"line active", "font active", "line apply", "font apply"}));
    EXPECT_EQ(line.m_hWnd, nullptr);  // the pages went with the sheet
}

TEST_F(PropertySheetTests, APageWithARefusedValueCannotBeLeft) {
    MessageCapture boxes;
    auto script = std::make_shared<DialogScript>();
    script->ExpectDialog(0)
        .SetText(kWidth, "99")
        .Select(AFX_IDC_TAB_CONTROL, "Font")
        .ShowsSelection(AFX_IDC_TAB_CONTROL, "Line")
        .ShowsVisible(kWidth, true)
        .Ok()  // refused as well, the sheet stays
        .SetText(kWidth, "20")
        .Ok();
    ScopedDialogDriver use(script);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
    // 99 is refused twice, once on the tab change and once on the first OK, with a box each time.
    // 20 is the upper limit itself and passes.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Please enter an integer between 1 and 20.");
    EXPECT_EQ(line.m_width, 20);
    // The font page was never shown, so it was neither made nor applied.
    EXPECT_EQ(Events(), (std::vector<std::string>{"line active", "line apply"}));
}

TEST_F(PropertySheetTests, CancelResetsTheShownPagesAndKeepsTheValues) {
    auto script = std::make_shared<DialogScript>();
    script->ExpectDialog(0)
        .SetText(kWidth, "7")
        .Select(AFX_IDC_TAB_CONTROL, "Font")
        .Check(kBold)
        .Cancel();
    ScopedDialogDriver use(script);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
    // The font page was still showing at Cancel, so its ticked box was never read into m_bold.
    EXPECT_EQ(font.m_bold, 0);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"line active", "font active", "line reset", "font reset"}));
    // Leaving the line page took its value; only OK or Apply would have applied it.
    EXPECT_EQ(line.m_width, 7);
}

TEST_F(PropertySheetTests, ApplyIsEnabledByAChangeAndAppliesWithoutClosing) {
    auto script = std::make_shared<DialogScript>();
    script->ExpectDialog(0)
        .SetText(kWidth, "9")
        .ShowsEnabled(ID_APPLY_NOW, true)
        .Click(ID_APPLY_NOW)
        .ShowsEnabled(ID_APPLY_NOW, false)
        .Close();
    ScopedDialogDriver use(script);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(script->Problems(), std::vector<std::string>{});
    EXPECT_EQ(line.m_width, 9);
    // Closing after Apply still counts as a cancel and resets the page, but the 9 already applied
    // stays in m_width.
    EXPECT_EQ(Events(), (std::vector<std::string>{"line active", "line apply", "line reset"}));
}

}  // namespace

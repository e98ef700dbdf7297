// The module manager's menu commands against the stand-in host and a double of the view's
// markup manager, for both editions: command states by id, mode, tool state and permission;
// what each command does (prompt, tool flags, hand-over to the view's manager); the tool menus
// through mode switches with one command callback; replay; and the module clipboard.
#include <map>
#include <optional>

#include "tests/module/support/ModuleManagerFixture.h"

#include "host/FrameMenuBar.h"
#include "hostapi/host/FrameModule.h"

namespace module_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The view's manager as the real one answers the module's commands: the mode buttons switch
// the mode and toggle its tool set, the tools choose the shape of the current context, anchor
// and fill toggle. The ids are the current edition's; the earlier ones are mapped back.
void ManagerSide(MarkupManagerDouble& manager, ULONG id) {
    for (ULONG current = 0; current < 60000 && id >= 32768 && id < 57000; ++current) {
        if (EarlierId(current) == id) {
            id = current;
            break;
        }
    }
    auto toggleToolSet = [&manager](MARKUP_MODE mode) {
        manager.mode = mode;
        ULONG& gui = manager.Current().gui;
        gui = (gui & 1) != 0 ? (gui & ~1u) : 1u;
    };
    static const std::map<ULONG, annotationType> kShapes = {
        {148, ANNOVEX_LINE},      {149, ANNOVEX_POLYLINE}, {150, ANNOVEX_FREEHAND_LINE},
        {151, ANNOVEX_RECTANGLE}, {152, ANNOVEX_POLYGON},  {153, ANNOVEX_ELLIPSE},
        {154, ANNOVEX_SELECT},    {159, ANNOVEX_TEXT},     {200, ANNOVEX_INSET_IMAGE},
        {1000, PINNOTE_CALLOUT},  {1024, ANNOVEX_SELECT}};
    if (id == 147) {
        toggleToolSet(ANNOVEX_MODE);
    } else if (id == 239) {
        toggleToolSet(PINNOTE_MODE);
    } else if (kShapes.count(id) != 0) {
        manager.Current().shape = kShapes.at(id);
    } else if (id == 157 || id == 1023) {
        auto& fill = manager.Current().fill;
        fill = fill == ANNOVEX_FILL ? ANNOVEX_WIREFRAME : ANNOVEX_FILL;
    } else if (id == 158 || id == 1001) {
        auto& anchor = manager.Current().anchor;
        anchor = anchor == ANNOVEX_ANCHOR ? ANNOVEX_FLOAT : ANNOVEX_ANCHOR;
    }
}

class ModuleManagerCommandTests : public ModuleManagerTest {
protected:
    void SetUp() override {
        ModuleManagerTest::SetUp();
        Start();
        view_ = OpenView();
        Manager().onMenuCommand = ManagerSide;
    }
    void TearDown() override {
        // The double's list holds references to markups; the view's manager would let go of
        // them when it is destroyed.
        for (const auto& made : managers_->Made()) {
            made->listed.clear();
            made->selected.Release();
        }
        ModuleManagerTest::TearDown();
    }

    MarkupManagerDouble& Manager() { return (*managers_)[managers_->Made().size() - 1]; }
    // The module stopped and let go of, and a new one started with a new view.
    MarkupManagerDouble& FreshModule() {
        link_->Stop();
        ReleaseModule();
        Start();
        view_ = OpenView();
        Manager().onMenuCommand = ManagerSide;
        return Manager();
    }
    // An id of the edition under test; 0 when the edition has no such command.
    ULONG Id(ULONG current) const { return Current() ? current : EarlierId(current); }

    // The host's two routes to the module, through the view's command router.
    HRESULT Execute(ULONG current) { return host_->RouterOf(view_).RouteCommand(Id(current)); }
    HRESULT State(ULONG id, ULONG* flags) {
        return host_->RouterOf(view_).RouteCommandState(id, flags);
    }

    // The status line text when a command wrote one since the log was cleared.
    std::optional<std::string> StatusWritten() const {
        if (CallsOf("FrameBroker.SetStatusLineText").empty()) {
            return std::nullopt;
        }
        return host_->Frame().StatusLine();
    }
    bool Forwarded(ULONG id) const {
        return host_->Log().Contains("Manager1.HandleMenuCommand(" + std::to_string(id) + ")");
    }
    ULONG ToolFlag(annotationType type) {
        ULONG state = 99;
        EXPECT_EQ(As<IAnnovexModuleManager>()->GetState(type, &state), S_OK);
        return state;
    }

    ULONG view_ = 0;
};

// One row: the manager's mode and current context, the permissions, and the answer.
struct StateCase {
    const char* name;
    ULONG id;  // the current edition's; mapped for the earlier one
    MARKUP_MODE mode;
    ULONG gui;
    annotationType shape;
    annotationAnchorType anchor;
    annotationFillType fill;
    BOOL edit;
    BOOL create;
    bool selected;
    HRESULT result;
    ULONG flags;  // enabled 0x01, checked 0x10
};

constexpr ULONG kOn = kCommandEnabled;
constexpr ULONG kOnChecked = kCommandEnabled | kCommandChecked;
constexpr MARKUP_MODE kM = ANNOVEX_MODE;
constexpr MARKUP_MODE kC = PINNOTE_MODE;
constexpr annotationAnchorType kFloat = ANNOVEX_FLOAT;
constexpr annotationAnchorType kAnchored = ANNOVEX_ANCHOR;
constexpr annotationFillType kWire = ANNOVEX_WIREFRAME;
constexpr annotationFillType kFilled = ANNOVEX_FILL;

const StateCase kStateCases[] = {
    // Valid in every state.
    {"markup button checked while its tools show", 147, kM, 1, ANNOVEX_SELECT, kFloat, kWire, 1, 1,
     false, S_OK, kOnChecked},
    {"markup button with the tools hidden", 147, kM, 2, ANNOVEX_SELECT, kFloat, kWire, 1, 1, false,
     S_OK, kOn},
    {"markup button in callout mode", 147, kC, 1, PINNOTE_SELECT, kFloat, kWire, 1, 1, false, S_OK,
     kOn},
    {"callout button checked in callout mode", 239, kC, 1, PINNOTE_SELECT, kFloat, kWire, 1, 1,
     false, S_OK, kOnChecked},
    {"part report always", 1030, kM, 0, ANNOVEX_SELECT, kFloat, kWire, 0, 0, false, S_OK, kOn},
    {"delete without a selection", 57632, kM, 0, ANNOVEX_SELECT, kFloat, kWire, 1, 1, false, S_OK,
     0},
    {"copy with a selection, tools hidden", 57634, kM, 0, ANNOVEX_SELECT, kFloat, kWire, 1, 1, true,
     S_OK, kOn},
    {"cut with a selection in callout mode", 57635, kC, 0, PINNOTE_SELECT, kFloat, kWire, 1, 1,
     true, S_OK, kOn},
    {"paste with an empty clipboard", 57637, kM, 1, ANNOVEX_SELECT, kFloat, kWire, 1, 1, true, S_OK,
     0},
    // The markup tool set.
    {"line while the tools are hidden", 148, kM, 2, ANNOVEX_LINE, kFloat, kWire, 1, 1, false,
     E_UNEXPECTED, 0},
    {"line chosen", 148, kM, 1, ANNOVEX_LINE, kFloat, kWire, 1, 1, false, S_OK, kOnChecked},
    {"line chosen without edit", 148, kM, 1, ANNOVEX_LINE, kFloat, kWire, 0, 1, false, S_OK,
     kCommandChecked},
    {"polyline not chosen", 149, kM, 1, ANNOVEX_LINE, kFloat, kWire, 1, 1, false, S_OK, kOn},
    {"freehand", 150, kM, 1, ANNOVEX_FREEHAND_LINE, kFloat, kWire, 1, 1, false, S_OK, kOnChecked},
    {"rectangle", 151, kM, 1, ANNOVEX_RECTANGLE, kFloat, kWire, 1, 1, false, S_OK, kOnChecked},
    {"polygon", 152, kM, 1, ANNOVEX_POLYGON, kFloat, kWire, 1, 1, false, S_OK, kOnChecked},
    {"ellipse", 153, kM, 1, ANNOVEX_ELLIPSE, kFloat, kWire, 1, 1, false, S_OK, kOnChecked},
    {"select", 154, kM, 1, ANNOVEX_SELECT, kFloat, kWire, 1, 1, false, S_OK, kOnChecked},
    {"text", 159, kM, 1, ANNOVEX_TEXT, kFloat, kWire, 1, 1, false, S_OK, kOnChecked},
    {"inset image", 200, kM, 1, ANNOVEX_INSET_IMAGE, kFloat, kWire, 1, 1, false, S_OK, kOnChecked},
    {"remove all with an empty list", 155, kM, 1, ANNOVEX_SELECT, kFloat, kWire, 1, 1, false, S_OK,
     0},
    {"remove all with markups", 155, kM, 3, ANNOVEX_SELECT, kFloat, kWire, 1, 1, false, S_OK, kOn},
    {"preferences", 156, kM, 1, ANNOVEX_SELECT, kFloat, kWire, 1, 1, false, S_OK, kOn},
    {"fill checked", 157, kM, 1, ANNOVEX_SELECT, kFloat, kFilled, 1, 1, false, S_OK, kOnChecked},
    {"anchor checked", 158, kM, 1, ANNOVEX_SELECT, kAnchored, kWire, 1, 1, false, S_OK, kOnChecked},
    {"new layer without create", 205, kM, 1, ANNOVEX_SELECT, kFloat, kWire, 1, 0, false, S_OK, 0},
    {"new layer without edit", 205, kM, 1, ANNOVEX_SELECT, kFloat, kWire, 0, 1, false, S_OK, kOn},
    {"a markup tool in callout mode", 148, kC, 1, ANNOVEX_LINE, kFloat, kWire, 1, 1, false,
     E_UNEXPECTED, 0},
    // The callout tool set.
    {"creation mode", 1000, kC, 1, PINNOTE_CALLOUT, kFloat, kWire, 1, 1, false, S_OK, kOnChecked},
    {"creation mode in markup mode", 1000, kM, 1, PINNOTE_CALLOUT, kFloat, kWire, 1, 1, false,
     E_UNEXPECTED, 0},
    {"callout anchor", 1001, kC, 1, PINNOTE_CALLOUT, kAnchored, kWire, 1, 1, false, S_OK,
     kOnChecked},
    {"resequence with an empty list", 1003, kC, 1, PINNOTE_CALLOUT, kFloat, kWire, 1, 1, false,
     S_OK, 0},
    {"delete all with callouts", 1004, kC, 3, PINNOTE_CALLOUT, kFloat, kWire, 1, 1, false, S_OK,
     kOn},
    {"manage symbols without edit", 1005, kC, 1, PINNOTE_CALLOUT, kFloat, kWire, 0, 1, false, S_OK,
     kOn},
    {"callout preferences", 1006, kC, 1, PINNOTE_CALLOUT, kFloat, kWire, 1, 1, false, S_OK, kOn},
    {"callout fill", 1023, kC, 1, PINNOTE_CALLOUT, kFloat, kFilled, 1, 1, false, S_OK, kOnChecked},
    {"callout select is shape 0", 1024, kC, 1, ANNOVEX_SELECT, kFloat, kWire, 1, 1, false, S_OK,
     kOnChecked},
    {"callout new layer", 1025, kC, 1, PINNOTE_CALLOUT, kFloat, kWire, 1, 1, false, S_OK, kOn},
    {"callout tools hidden", 1000, kC, 0, PINNOTE_CALLOUT, kFloat, kWire, 1, 1, false, E_UNEXPECTED,
     0},
    // Layer authoring, in either tool set (the stand-in host runs an authoring service).
    {"author legend", 1027, kM, 1, ANNOVEX_SELECT, kFloat, kWire, 1, 1, false, S_OK, kOn},
    {"authoring report in callout mode", 1029, kC, 1, PINNOTE_SELECT, kFloat, kWire, 1, 1, false,
     S_OK, kOn},
    {"author control with the tools hidden", 1028, kM, 0, ANNOVEX_SELECT, kFloat, kWire, 1, 1,
     false, E_UNEXPECTED, 0},
};

TEST_P(ModuleManagerCommandTests, CommandStatesByModeToolStateAndPermission) {
    // The markup double the selection rows report.
    MarkupDouble markup(host_->Context(), "Markup", GUID_NULL, {1});
    for (const StateCase& row : kStateCases) {
        SCOPED_TRACE(row.name);
        const ULONG id = Id(row.id);
        // The earlier edition has no callouts, no authoring and no layer permissions.
        if (id == 0 || (!Current() && (row.mode == kC || !row.edit || !row.create))) {
            continue;
        }
        MarkupManagerDouble& manager = Manager();
        manager.mode = row.mode;
        manager.Current() = {row.gui, row.shape, row.anchor, row.fill};
        manager.canEdit = row.edit;
        manager.canCreate = row.create;
        manager.selected = row.selected ? &markup : nullptr;
        ULONG flags = 0x100;  // what the caller had is kept
        EXPECT_EQ(State(id, &flags), row.result);
        EXPECT_EQ(flags, 0x100 | row.flags);
        manager.contexts[0] = manager.contexts[1] = {};
    }
    Manager().selected.Release();
}

TEST_P(ModuleManagerCommandTests, IdsThatAreNotTheModulesAreUnexpected) {
    Manager().Current().gui = 3;
    const ULONG other = Current() ? 32776 : 148;  // the other edition's line tool
    for (ULONG id : std::vector<ULONG>{0, 1, 146, 238, 999, 57633, 65535, 0xFFFFFFFFu, other}) {
        SCOPED_TRACE(id);
        ULONG flags = 0x100;
        EXPECT_EQ(State(id, &flags), E_UNEXPECTED);
        EXPECT_EQ(flags, 0x100u);
        host_->Log().Clear();
        // The view's manager still sees the id (another part of the module may know it), and
        // the module's tool state stays as it was.
        EXPECT_EQ(host_->RouterOf(view_).RouteCommand(id), E_UNEXPECTED);
        EXPECT_TRUE(Forwarded(id));
        EXPECT_EQ(StatusWritten(), std::nullopt);
    }
    EXPECT_EQ(ToolFlag(ANNOVEX_LINE), 0u);
}

TEST_P(ModuleManagerCommandTests, WithoutAnActiveManagerNothingIsAnswered) {
    link_->ViewClosed(view_);
    ULONG flags = 0;
    auto frameModule = As<IQDFrameModule>();
    EXPECT_EQ(frameModule->GetCommandState(Id(147), &flags), E_UNEXPECTED);
    auto moduleManager = As<IAnnovexModuleManager>();
    LONG enabled = 0;
    annotationAnchorType anchor{};
    annotationFillType fill{};
    annotationType shape{};
    ULONG state = 0;
    EXPECT_EQ(moduleManager->GetAnnovexMode(&enabled, &anchor, &fill, &shape), E_FAIL);
    EXPECT_EQ(moduleManager->GetAnchor(&state), E_FAIL);
    EXPECT_EQ(moduleManager->GetFill(&state), E_FAIL);
    EXPECT_EQ(moduleManager->GetAnnovexMode(nullptr, &anchor, &fill, &shape), E_POINTER);
    EXPECT_EQ(moduleManager->GetAnchor(nullptr), E_POINTER);
    LONG handled = 7;
    LONG code = 16;
    LONG codeFlags = 0;
    EXPECT_EQ(As<ICommandServiceSink>()->QueryHandledCodes(&code, 1, &codeFlags, &handled), E_FAIL);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(As<ICommandServiceSink>()->QueryHandledCodes(&code, 1, &codeFlags, nullptr),
              E_POINTER);
}

// One row: commands run first to set the module's tool state, the manager's mode and tool
// set, the permissions; then the command and what it did.
struct ExecuteCase {
    const char* name;
    std::vector<ULONG> before;
    ULONG id;
    MARKUP_MODE mode;
    ULONG gui;
    BOOL edit;
    BOOL create;
    HRESULT result;
    std::optional<const char*> status;  // nullopt: the status line is not written
    bool forwarded;
    const char* hostCall;  // a call of the host or the manager it makes, or nullptr
};

const char* const kLinePrompt = "Select beginning point of the line (hold shift for straight line)";
const char* const kSelectPrompt = "Select markup";
const char* const kShapeAnchored = "Position cursor where shape is to be anchored and click";
const char* const kCalloutPlaced = "Position cursor where Callout is to be placed and click";
const char* const kCalloutAnchored =
    "Position cursor where leader line is to be anchored and click";
const char* const kSelectCallout = "Select callout";

const ExecuteCase kExecuteCases[] = {
    {"a tool's first choice shows its prompt",
     {},
     148,
     kM,
     1,
     1,
     1,
     S_OK,
     kLinePrompt,
     true,
     nullptr},
    {"the same tool again only hands over",
     {148},
     148,
     kM,
     1,
     1,
     1,
     S_OK,
     std::nullopt,
     true,
     nullptr},
    {"rectangle with fill",
     {157},
     151,
     kM,
     1,
     1,
     1,
     S_OK,
     "Select beginning point of the filled rectangle (hold shift for filled square)",
     true,
     nullptr},
    {"rectangle anchored", {158}, 151, kM, 1, 1, 1, S_OK, kShapeAnchored, true, nullptr},
    {"text anchored",
     {158},
     159,
     kM,
     1,
     1,
     1,
     S_OK,
     "Position cursor where leader line is to be anchored and click",
     true,
     nullptr},
    {"polygon",
     {},
     152,
     kM,
     1,
     1,
     1,
     S_OK,
     "Select beginning point of the polygon (hold shift for straight line segment)",
     true,
     nullptr},
    {"freehand", {}, 150, kM, 1, 1, 1, S_OK, "Select starting point for freehand", true, nullptr},
    {"inset image",
     {},
     200,
     kM,
     1,
     1,
     1,
     S_OK,
     "Select beginning point of the inset image",
     true,
     nullptr},
    {"fill with a line: no prompt", {148}, 157, kM, 1, 1, 1, S_OK, std::nullopt, true, nullptr},
    {"fill turned on for an ellipse",
     {153},
     157,
     kM,
     1,
     1,
     1,
     S_OK,
     "Select beginning point of the filled ellipse (hold shift for filled circle)",
     true,
     nullptr},
    {"fill turned off for an ellipse",
     {153, 157},
     157,
     kM,
     1,
     1,
     1,
     S_OK,
     "Select beginning point of the ellipse (hold shift for circle)",
     true,
     nullptr},
    {"anchor with select: no prompt", {}, 158, kM, 1, 1, 1, S_OK, std::nullopt, true, nullptr},
    {"anchor turned off for a filled polygon",
     {152, 157, 158},
     158,
     kM,
     1,
     1,
     1,
     S_OK,
     "Select beginning point of the filled polygon (hold shift for straight line segment)",
     true,
     nullptr},
    {"anchor turned on for a line", {148}, 158, kM, 1, 1, 1, S_OK, kShapeAnchored, true, nullptr},
    {"select after a tool", {148}, 154, kM, 1, 1, 1, S_OK, kSelectPrompt, true, nullptr},
    {"select while selected", {}, 154, kM, 1, 1, 1, S_OK, std::nullopt, true, nullptr},
    {"remove all hands over", {}, 155, kM, 3, 1, 1, S_OK, std::nullopt, true, nullptr},
    {"markup tools shown", {}, 147, kM, 0, 1, 1, S_OK, kSelectPrompt, true, nullptr},
    {"markup tools shown with a line chosen",
     {148},
     147,
     kM,
     2,
     1,
     1,
     S_OK,
     kLinePrompt,
     true,
     nullptr},
    {"markup tools hidden", {}, 147, kM, 1, 1, 1, S_OK, "", true, nullptr},
    {"markup tools without edit",
     {},
     147,
     kM,
     0,
     0,
     1,
     S_OK,
     kSelectPrompt,
     true,
     "Manager1.NotifyEditDenied()"},
    {"markup tools without create",
     {},
     147,
     kM,
     0,
     1,
     0,
     S_OK,
     std::nullopt,
     false,
     "Manager1.NotifyCreateDenied()"},
    {"callout tools from markup mode",
     {},
     239,
     kM,
     0,
     1,
     1,
     S_OK,
     kSelectCallout,
     true,
     "Manager1.SetActiveMode(1)"},
    {"markup tools from callout mode",
     {},
     147,
     kC,
     0,
     1,
     1,
     S_OK,
     kSelectPrompt,
     true,
     "Manager1.SetActiveMode(0)"},
    {"creation mode", {}, 1000, kC, 1, 1, 1, S_OK, kCalloutPlaced, true, nullptr},
    {"creation mode anchored", {1001}, 1000, kC, 1, 1, 1, S_OK, kCalloutAnchored, true, nullptr},
    {"callout anchor with select", {}, 1001, kC, 1, 1, 1, S_OK, kSelectCallout, true, nullptr},
    {"callout anchor off for creation",
     {1000, 1001},
     1001,
     kC,
     1,
     1,
     1,
     S_OK,
     kCalloutPlaced,
     true,
     nullptr},
    {"callout fill", {}, 1023, kC, 1, 1, 1, S_OK, kCalloutPlaced, true, nullptr},
    {"callout select after creation",
     {1000},
     1024,
     kC,
     1,
     1,
     1,
     S_OK,
     kSelectCallout,
     true,
     nullptr},
    {"a markup tool in callout mode does nothing",
     {},
     148,
     kC,
     1,
     1,
     1,
     E_UNEXPECTED,
     std::nullopt,
     false,
     nullptr},
    {"a callout tool in markup mode does nothing",
     {},
     1000,
     kM,
     1,
     1,
     1,
     E_UNEXPECTED,
     std::nullopt,
     false,
     nullptr},
    {"part report runs in the manager",
     {},
     1030,
     kM,
     0,
     1,
     1,
     E_UNEXPECTED,
     std::nullopt,
     true,
     nullptr},
    {"new layer", {}, 205, kM, 1, 1, 1, S_OK, std::nullopt, false, "Manager1.NewLayer()"},
    {"callout new layer", {}, 1025, kC, 1, 1, 1, S_OK, std::nullopt, false, "Manager1.NewLayer()"},
    {"author legend",
     {},
     1027,
     kM,
     1,
     1,
     1,
     S_OK,
     std::nullopt,
     true,
     "AuthoringObject.AuthorLegend()"},
    {"author control",
     {},
     1028,
     kC,
     1,
     1,
     1,
     S_OK,
     std::nullopt,
     true,
     "AuthoringObject.AuthorControl()"},
    {"authoring report",
     {},
     1029,
     kM,
     1,
     1,
     1,
     S_OK,
     std::nullopt,
     true,
     "AuthoringObject.GenerateReport()"},
    {"delete without edit does nothing",
     {},
     57632,
     kM,
     1,
     0,
     1,
     S_OK,
     std::nullopt,
     false,
     nullptr},
};

TEST_P(ModuleManagerCommandTests, CommandsShowPromptsKeepToolStateAndHandOver) {
    for (const ExecuteCase& row : kExecuteCases) {
        SCOPED_TRACE(row.name);
        const ULONG id = Id(row.id);
        if (id == 0 ||
            (!Current() && (row.mode == kC || !row.edit || !row.create || row.id == 239))) {
            continue;
        }
        // A fresh module manager and view for every row.
        MarkupManagerDouble& manager = FreshModule();
        manager.mode = row.mode;
        manager.Current().gui = row.gui;
        for (ULONG first : row.before) {
            ASSERT_EQ(host_->RouterOf(view_).RouteCommand(Id(first)), S_OK);
        }
        manager.canEdit = row.edit;
        manager.canCreate = row.create;
        host_->Log().Clear();
        host_->Frame().SetStatusLineText("unchanged");
        host_->Log().Clear();

        EXPECT_EQ(host_->RouterOf(view_).RouteCommand(id), row.result);
        EXPECT_EQ(StatusWritten(),
                  row.status ? std::optional<std::string>(*row.status) : std::nullopt);
        EXPECT_EQ(host_->Log().Contains(manager.Name() + ".HandleMenuCommand(" +
                                        std::to_string(id) + ")"),
                  row.forwarded);
        if (row.hostCall != nullptr) {
            std::string call = row.hostCall;
            if (call.rfind("Manager1.", 0) == 0) {
                call = manager.Name() + call.substr(8);
            }
            EXPECT_TRUE(host_->Log().Contains(call)) << call;
        }
    }
}

TEST_P(ModuleManagerCommandTests, LeavingAToolClearsItsFlagSoItsPromptShowsAgain) {
    Manager().Current().gui = 1;
    ASSERT_EQ(Execute(148), S_OK);
    EXPECT_EQ(ToolFlag(ANNOVEX_LINE), 1u);
    ASSERT_EQ(Execute(149), S_OK);
    EXPECT_EQ(ToolFlag(ANNOVEX_LINE), 0u);
    EXPECT_EQ(ToolFlag(ANNOVEX_POLYLINE), 1u);
    host_->Log().Clear();
    ASSERT_EQ(Execute(148), S_OK);
    EXPECT_EQ(StatusWritten(), kLinePrompt);

    // Hiding and showing the tool set again clears the drawing tools' flags, anchor and fill.
    ASSERT_EQ(Execute(158), S_OK);
    ASSERT_EQ(Execute(147), S_OK);  // hidden
    ASSERT_EQ(Execute(147), S_OK);  // shown
    EXPECT_EQ(ToolFlag(ANNOVEX_LINE), 0u);
    ULONG anchor = 1;
    ASSERT_EQ(As<IAnnovexModuleManager>()->GetAnchor(&anchor), S_OK);
    EXPECT_EQ(anchor, 0u);
    host_->Log().Clear();
    ASSERT_EQ(Execute(148), S_OK);
    EXPECT_EQ(StatusWritten(), kLinePrompt);
}

TEST_P(ModuleManagerCommandTests, FailuresOfTheManagerAreReturned) {
    Manager().Current().gui = 1;
    host_->Faults().Fail("Manager1.HandleMenuCommand(" + std::to_string(Id(148)) + ")", E_FAIL);
    EXPECT_EQ(Execute(148), E_FAIL);
    if (Current()) {
        Manager().missing = {"IMarkupPermissions"};
        EXPECT_EQ(Execute(149), E_NOINTERFACE);
        ULONG flags = 0;
        EXPECT_EQ(State(149, &flags), E_NOINTERFACE);
        Manager().missing = {"IAnnovexLayer"};
        EXPECT_EQ(Execute(205), E_NOINTERFACE);
        Manager().missing.clear();
        host_->Faults().Fail("AuthoringObject.AuthorLegend()", E_ACCESSDENIED);
        host_->Log().Clear();
        EXPECT_EQ(Execute(1027), E_ACCESSDENIED);
        EXPECT_FALSE(Forwarded(1027));
    }
}

TEST_P(ModuleManagerCommandTests, EditPermissionChangesReachTheToolsOnce) {
    if (!Current()) {
        GTEST_SKIP() << "the earlier edition's layers have no permissions";
    }
    ULONG flags = 0;
    Manager().canEdit = FALSE;
    EXPECT_EQ(State(1030, &flags), S_OK);
    EXPECT_EQ(State(1030, &flags), S_OK);
    Manager().canEdit = TRUE;
    EXPECT_EQ(State(1030, &flags), S_OK);
    EXPECT_THAT(
        CallsOf("Manager1.SetEditEnabled"),
        ElementsAre("Manager1.SetEditEnabled(0, 1, 0)", "Manager1.SetEditEnabled(0, 1, 1)"));
}

TEST_P(ModuleManagerCommandTests, ModeAnchorAndFillOfTheActiveView) {
    auto moduleManager = As<IAnnovexModuleManager>();
    MarkupManagerDouble& manager = Manager();
    manager.Current() = {2, ANNOVEX_ELLIPSE, ANNOVEX_ANCHOR, ANNOVEX_FILL};
    LONG enabled = 0;
    annotationAnchorType anchor{};
    annotationFillType fill{};
    annotationType shape{};
    ASSERT_EQ(moduleManager->GetAnnovexMode(&enabled, &anchor, &fill, &shape), S_OK);
    // Any bit of the GUI state counts as enabled, also with the tool set hidden.
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(anchor, ANNOVEX_ANCHOR);
    EXPECT_EQ(fill, ANNOVEX_FILL);
    EXPECT_EQ(shape, ANNOVEX_ELLIPSE);

    // GetAnchor and GetFill are the module's flags of the active mode.
    manager.Current().gui = 1;
    ASSERT_EQ(Execute(157), S_OK);
    ULONG state = 7;
    ASSERT_EQ(moduleManager->GetFill(&state), S_OK);
    EXPECT_EQ(state, 1u);
    ASSERT_EQ(moduleManager->GetAnchor(&state), S_OK);
    EXPECT_EQ(state, 0u);
    if (Current()) {
        manager.mode = PINNOTE_MODE;
        ASSERT_EQ(moduleManager->GetFill(&state), S_OK);
        EXPECT_EQ(state, 0u);
    }
}

TEST_P(ModuleManagerCommandTests, ToolMenusFollowTheModeWithOneCommandCallback) {
    const std::string markupMenu = "Mar&kup";
    const std::string calloutsMenu = "&Callouts and Symbols";
    const ULONG frame = host_->FrameHandle();
    auto sinks = [this] { return host_->Interaction().CommandSinkCount(); };
    ASSERT_EQ(host_->Frame().MenuShown(frame, markupMenu), false);

    ASSERT_EQ(Execute(147), S_OK);
    EXPECT_EQ(host_->Frame().MenuShown(frame, markupMenu), true);
    EXPECT_EQ(sinks(), 1u);
    if (Current()) {
        ASSERT_EQ(Execute(239), S_OK);
        EXPECT_EQ(host_->Frame().MenuShown(frame, markupMenu), false);
        EXPECT_EQ(host_->Frame().MenuShown(frame, calloutsMenu), true);
        EXPECT_EQ(sinks(), 1u);
        // Back to markup mode, whose tool set the view's manager still had shown: the button
        // toggles it, so both menus end hidden and the callback goes.
        ASSERT_EQ(Execute(147), S_OK);
        EXPECT_EQ(host_->Frame().MenuShown(frame, markupMenu), false);
        EXPECT_EQ(host_->Frame().MenuShown(frame, calloutsMenu), false);
        EXPECT_EQ(sinks(), 0u);
        ASSERT_EQ(Execute(147), S_OK);
        EXPECT_EQ(host_->Frame().MenuShown(frame, markupMenu), true);
        EXPECT_EQ(sinks(), 1u);
    }
    // Never advised twice: every advise but the live one was withdrawn.
    EXPECT_EQ(CallsOf("InteractionService.AdviseCommandSink").size(),
              CallsOf("InteractionService.UnadviseCommandSink").size() + 1);
    // The callback claims the tool set's code while the tools are shown.
    LONG codes[] = {3, 16};
    LONG flags[] = {9, 9};
    LONG handled = 0;
    ASSERT_EQ(host_->Interaction().ToggleActiveMode(), S_OK);  // hides the markup tools
    EXPECT_EQ(host_->Frame().MenuShown(frame, markupMenu), false);
    EXPECT_EQ(sinks(), 0u);
    ASSERT_EQ(Execute(147), S_OK);
    ASSERT_EQ(As<ICommandServiceSink>()->QueryHandledCodes(codes, 2, flags, &handled), S_OK);
    EXPECT_EQ(handled, 1);
    EXPECT_THAT(flags, ElementsAre(0, 1));
    EXPECT_THAT(host_->Interaction().ClaimedCodes(), ElementsAre(16));

    // While a text source is registered the host's menus stay as they are; the module's own
    // flags follow all the same, and so does the callback.
    MarkupDouble source(host_->Context(), "TextSource", GUID_NULL, {});
    ASSERT_EQ(As<ITextSourceRegistration>()->RegisterTextSource(source.Identity()), S_OK);
    host_->Log().Clear();
    ASSERT_EQ(Execute(147), S_OK);
    EXPECT_THAT(CallsOf("FrameBroker.ShowMenu"), IsEmpty());
    EXPECT_EQ(host_->Frame().MenuShown(frame, markupMenu), true);
    EXPECT_EQ(sinks(), 0u);
    ASSERT_EQ(As<ITextSourceRegistration>()->UnregisterTextSource(source.Identity()), S_OK);

    // The stop withdraws the callback when it is advised, and only then.
    ASSERT_EQ(Execute(147), S_OK);
    EXPECT_EQ(sinks(), 1u);
    Stop();
    EXPECT_EQ(sinks(), 0u);
}

// Replay (notification 5), as the host sends it after a session load: the tool set is shown
// first when it is hidden, and a tool set shown anew gets its view's shape, anchor and fill.
// A view that draws anchored when its tool set is shown is handed the anchor command at once,
// to float as the module does; the replay's own anchor command then anchors both again.
TEST_P(ModuleManagerCommandTests, ReplayRestoresTheToolSetOfALoadedSession) {
    struct ReplayCase {
        const char* name;
        ULONG id;
        MARKUP_MODE mode;
        MarkupManagerDouble::ContextState context;
        std::vector<ULONG> handed;  // the ids the view's manager gets, in order
    };
    const ReplayCase cases[] = {
        {"markup tools with an anchored line",
         147,
         kM,
         {0, ANNOVEX_LINE, kAnchored, kWire},
         {147, 158, 148, 158}},
        {"markup tools with a filled rectangle",
         147,
         kM,
         {0, ANNOVEX_RECTANGLE, kFloat, kFilled},
         {147, 151, 157}},
        {"a tool while the tools are hidden",
         149,
         kM,
         {0, ANNOVEX_SELECT, kFloat, kWire},
         {147, 149}},
        // The view holds markups but its tools are hidden: they are still shown first.
        {"a tool while hidden tools hold markups",
         149,
         kM,
         {2, ANNOVEX_SELECT, kFloat, kWire},
         {147, 149}},
        {"a tool while the tools show", 149, kM, {1, ANNOVEX_SELECT, kFloat, kWire}, {149}},
        {"callout tools with an anchored filled callout",
         239,
         kC,
         {0, PINNOTE_CALLOUT, kAnchored, kFilled},
         {239, 1001, 1000, 1001, 1023}},
        // A callout command brings up the callout tools, not the markup ones.
        {"a callout command while hidden",
         1000,
         kC,
         {0, PINNOTE_SELECT, kFloat, kWire},
         {239, 1000}},
    };
    for (const ReplayCase& row : cases) {
        SCOPED_TRACE(row.name);
        if (!Current() && row.mode == kC) {
            continue;
        }
        MarkupManagerDouble& manager = FreshModule();
        manager.mode = row.mode;
        manager.Current() = row.context;
        host_->Log().Clear();
        link_->ReplayCommand(Id(row.id));
        std::vector<std::string> expected;
        for (ULONG id : row.handed) {
            expected.push_back(manager.Name() + ".HandleMenuCommand(" + std::to_string(Id(id)) +
                               ")");
        }
        EXPECT_THAT(CallsOf(manager.Name() + ".HandleMenuCommand"), ElementsAreArray(expected));
        EXPECT_EQ(manager.Current().anchor, row.context.anchor);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, ModuleManagerCommandTests,
                         ::testing::Values(&kCurrentEdition, &kEarlierEdition), EditionName);

// The frame's menu bar as the host builds it from the module's menu resources, with every item
// greyed and checked as the view's router answers: the tool menus appear and go with the mode,
// and an item is found by the path a person reads.
TEST_P(ModuleManagerCommandTests, MenuBarAsAPersonSeesIt) {
    host::CommandRouter& router = host_->RouterOf(view_);
    host::FrameMenuBar bar;
    auto build = [&] {
        EXPECT_EQ(bar.Build(host::FrameMenuBar::OwnerResources(host_->Broker()), host_->Frame(),
                            host_->FrameHandle(),
                            [&router](ULONG id, ULONG* flags) {
                                return router.RouteCommandState(id, flags);
                            }),
                  0u);
    };
    auto shownMenus = [&bar] {
        std::vector<std::string> shown;
        for (const host::TopMenuView& menu : bar.Menus()) {
            shown.push_back(host::PlainMenuText(menu.text) + (menu.shown ? "" : " (hidden)"));
        }
        return shown;
    };
    // An item by its path; a missing one fails the test and reads as an empty item.
    auto item = [&bar](const std::string& path) -> const host::MenuItemView& {
        static const host::MenuItemView kMissing{};
        bool shown = false;
        const host::MenuItemView* found = bar.FindItem(path, shown);
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr ? *found : kMissing;
    };
    build();
    if (Current()) {
        EXPECT_THAT(shownMenus(), ElementsAre("Tools", "Markup (hidden)",
                                              "Callouts and Symbols (hidden)", "Edit", "Actions"));
    } else {
        EXPECT_THAT(shownMenus(), ElementsAre("Markup (hidden)", "Tools", "Edit", "Publish"));
    }
    bool shown = false;
    const host::MenuItemView* markupButton = bar.FindItem("tools/markup", shown);
    ASSERT_NE(markupButton, nullptr);
    EXPECT_TRUE(shown);
    EXPECT_EQ(markupButton->id, Id(147));
    EXPECT_TRUE(markupButton->enabled);
    EXPECT_FALSE(markupButton->checked);
    const host::MenuItemView* cut = bar.FindItem("Edit/Cut", shown);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->shortcut, "Ctrl+X");
    EXPECT_FALSE(cut->enabled);  // nothing selected

    ASSERT_EQ(router.RouteCommand(markupButton->id), S_OK);
    ASSERT_EQ(Execute(153), S_OK);
    build();
    const host::MenuItemView* ellipse = bar.FindItem("Markup/Draw/Ellipse", shown);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ellipse->checked);
    EXPECT_TRUE(item("Markup/Draw/Line/Line").enabled);
    EXPECT_FALSE(item("Markup/Draw/Line/Line").checked);
    EXPECT_FALSE(item("Markup/Remove All").enabled);         // the list is empty
    EXPECT_EQ(item("Markup/Draw/Inset Image").id, Id(200));  // "..." may go
    EXPECT_TRUE(item("Tools/Markup").checked);
    EXPECT_EQ(bar.FindItem("Markup/Draw/Circle", shown), nullptr);
    if (Current()) {
        // Layer authoring is there while the stand-in host runs its authoring service.
        EXPECT_TRUE(item("Markup/Layer Authoring/Author Legend").enabled);
        ASSERT_EQ(router.RouteCommand(item("Tools/Callouts and Symbols").id), S_OK);
        build();
        EXPECT_THAT(shownMenus(), ElementsAre("Tools", "Markup (hidden)", "Callouts and Symbols",
                                              "Edit", "Actions"));
        EXPECT_TRUE(item("Callouts and Symbols/Select").checked);
        EXPECT_TRUE(item("Tools/Callouts and Symbols").checked);
    }
}

// The module clipboard over the double's markup list: copy and paste round trips, cut, paste
// twice, and the deletion recorded by the view's undo bridge first.
class ModuleManagerClipboardTests : public ModuleManagerCommandTests {
protected:
    void SetUp() override {
        ModuleManagerCommandTests::SetUp();
        owned_ = std::make_unique<MarkupDouble>(host_->Context(), "Markup", kLineClass,
                                                std::vector<BYTE>{1, 2, 3, 4, 5, 6});
        Manager().listed.push_back({&Markup(), 7});
        Manager().selected = &Markup();
    }
    void TearDown() override {
        for (const auto& made : managers_->Made()) {
            made->listed.clear();
            made->selected.Release();
        }
        owned_.reset();  // before the host it reports to
        ModuleManagerCommandTests::TearDown();
    }
    // The markup the view's manager lists in layer 7, selected.
    const CLSID kLineClass = {0x11111111, 0x2222, 0x3333, {4, 5, 6, 7, 8, 9, 10, 11}};
    std::unique_ptr<MarkupDouble> owned_;
    MarkupDouble& Markup() { return *owned_; }
    bool PasteEnabled() {
        ULONG flags = 0;
        EXPECT_EQ(State(57637, &flags), S_OK);
        return (flags & kCommandEnabled) != 0;
    }
};

TEST_P(ModuleManagerClipboardTests, CopyPasteAndCutRoundTrips) {
    // Nothing was copied yet: paste is greyed and does nothing.
    EXPECT_FALSE(PasteEnabled());
    EXPECT_EQ(Execute(57637), S_OK);
    EXPECT_THAT(CallsOf("Manager1.AddMarkupFromBytes"), IsEmpty());

    ASSERT_EQ(Execute(57634), S_OK);
    EXPECT_TRUE(PasteEnabled());
    ASSERT_EQ(Execute(57637), S_OK);
    ASSERT_EQ(Execute(57637), S_OK);  // the clipboard keeps its content
    MarkupManagerDouble& manager = Manager();
    ASSERT_THAT(manager.pasted, SizeIs(2));
    for (const auto& copy : manager.pasted) {
        EXPECT_EQ(copy->ClassId(), kLineClass);
        EXPECT_EQ(copy->state, Markup().state);
    }
    EXPECT_THAT(CallsOf("Manager1.AddMarkupFromBytes"), SizeIs(2));
    EXPECT_EQ(manager.listed.back().layerId, 7u);  // into the layer it was copied from
    EXPECT_EQ(manager.selected, manager.pasted.back().get());
    EXPECT_THAT(CallsOf("Manager1.Redraw"), SizeIs(2));

    // Cut: copied, then deleted; a paste brings it back.
    manager.selected = &Markup();
    ASSERT_EQ(Execute(57635), S_OK);
    EXPECT_TRUE(host_->Log().Contains("Manager1.DeleteMarkup(ptr)"));
    EXPECT_EQ(manager.listed.size(), 2u);  // the two pasted copies
    ASSERT_EQ(Execute(57637), S_OK);
    EXPECT_EQ(manager.pasted.back()->state, Markup().state);
}

TEST_P(ModuleManagerClipboardTests, AFailedCopyLeavesTheClipboardEmpty) {
    ASSERT_EQ(Execute(57634), S_OK);
    // A second copy that fails on the way leaves nothing behind, not the first copy and not a
    // size without bytes.
    for (const char* failing :
         {"Markup.Save", "Markup.GetSizeMax", "Markup.GetClassID", "Manager1.GetMarkupLayer"}) {
        SCOPED_TRACE(failing);
        ASSERT_EQ(Execute(57634), S_OK);
        host_->Faults().Fail(failing, E_FAIL);
        EXPECT_EQ(Execute(57634), E_FAIL);
        EXPECT_FALSE(PasteEnabled());
        EXPECT_EQ(Execute(57637), S_OK);
    }
    EXPECT_THAT(Manager().pasted, IsEmpty());
    MarkupManagerDouble& manager = Manager();
    // Bytes a markup leaves unwritten are zeros, never what the heap held.
    Markup().sizeMax = 64;
    Markup().savedBytes = 2;
    ASSERT_EQ(Execute(57634), S_OK);
    ASSERT_EQ(Execute(57637), S_OK);
    ASSERT_THAT(manager.pasted, SizeIs(1));
    std::vector<BYTE> expected(64, 0);
    expected[0] = 1;
    expected[1] = 2;
    EXPECT_EQ(manager.pasted[0]->state, expected);
}

TEST_P(ModuleManagerClipboardTests, DeleteIsRecordedByTheUndoBridgeFirst) {
    // Without the view's bridge nothing is deleted.
    EXPECT_EQ(Execute(57632), E_FAIL);
    EXPECT_EQ(Manager().listed.size(), 1u);

    ASSERT_EQ(host_->Annotation().ReportViewSupportCreated(view_), S_OK);
    host_->Log().Clear();
    ASSERT_EQ(Execute(57632), S_OK);
    const std::vector<std::string> lines = host_->Log().Lines();
    auto recorded = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("Bridge1.OnAnnotationEvent(2, ptr, 7)", 0) == 0;
    });
    auto deleted = std::find(lines.begin(), lines.end(), "Manager1.DeleteMarkup(ptr)");
    ASSERT_NE(recorded, lines.end());
    ASSERT_NE(deleted, lines.end());
    EXPECT_LT(recorded, deleted);
    EXPECT_THAT(Manager().listed, IsEmpty());
    // Nothing selected: nothing to delete, copy or cut.
    EXPECT_EQ(Execute(57632), S_OK);
    EXPECT_EQ(Execute(57635), S_OK);
    EXPECT_FALSE(PasteEnabled());

    // Without edit and create permission the clipboard commands do nothing.
    if (Current()) {
        Manager().listed.push_back({&Markup(), 3});
        Manager().selected = &Markup();
        Manager().canCreate = FALSE;
        host_->Log().Clear();
        EXPECT_EQ(Execute(57632), S_OK);
        EXPECT_EQ(Execute(57634), S_OK);
        EXPECT_THAT(CallsOf("Manager1.GetSelectedMarkup"), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, ModuleManagerClipboardTests,
                         ::testing::Values(&kCurrentEdition, &kEarlierEdition), EditionName);

}  // namespace
}  // namespace module_testing

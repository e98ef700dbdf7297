// The current edition's settings.
#include <iterator>

#include "hostapi/UserFilters.h"
#include "module/Edition.h"
#include "res/resource.h"

namespace {

// "Mar&kup", "&Callouts and Symbols", "&Edit" and "&Actions".
const UINT kStartMenus[] = {IDM_MARKUP_MENU, IDM_CALLOUT_MENU, IDM_EDIT_MENU, IDM_ACTIONS_MENU};
// The settings take this array's length through std::size, so a text added here is counted with no
// other edit.
const UINT kToolMenuTexts[] = {IDS_MARKUP_MENU_TEXT, IDS_CALLOUT_MENU_TEXT};

// In ModuleCommand order.
const UINT kCommandIds[] = {147,  239,  148,  149,  150,  151,  152,   153,   154,   155,   156,
                            157,  158,  159,  200,  205,  1027, 1028,  1029,  1000,  1001,  1003,
                            1004, 1005, 1006, 1023, 1024, 1025, 57632, 57634, 57635, 57637, 1030};
// The array is sized by its initialisers, so a missing or extra id stops the build here. Only the
// count is checked: two swapped ids still compile and exchange their commands. Index 16 holds
// 1027, so ModuleCommandOf(1027) returns AuthorLegend.
static_assert(std::size(kCommandIds) == kModuleCommandCount);

// In ToolPrompt order.
const UINT kPromptIds[] = {IDS_PROMPT_LINE,           IDS_PROMPT_SELECT,
                           IDS_PROMPT_POLYLINE,       IDS_PROMPT_FREEHAND,
                           IDS_PROMPT_POLYGON,        IDS_PROMPT_TEXT,
                           IDS_PROMPT_ELLIPSE,        IDS_PROMPT_RECTANGLE,
                           IDS_PROMPT_TEXT_ANCHORED,  IDS_PROMPT_FILLED_POLYGON,
                           IDS_PROMPT_FILLED_ELLIPSE, IDS_PROMPT_FILLED_RECTANGLE,
                           IDS_PROMPT_SHAPE_ANCHORED, IDS_PROMPT_INSET_IMAGE,
                           IDS_PROMPT_CALLOUT_PLACED, IDS_PROMPT_CALLOUT_ANCHORED,
                           IDS_PROMPT_SELECT_CALLOUT};
static_assert(std::size(kPromptIds) == kToolPromptCount);

EditionSettings CurrentSettings() {
    // The braces zero every field first. drawingPromptIds and drawingPromptCount are not set
    // below, so they stay null and 0, which means this edition's prompt ids need no translation.
    EditionSettings settings{};
    settings.name = "current";
    settings.symbolManagerScript = IDR_SYMBOLMANAGER;
    settings.partScript = IDR_ANNOVEXPART;
    settings.undoStepScript = IDR_UNDOREDOOBJ;
    settings.undoBridgeScript = IDR_ANNOVEXUNDOREDO;
    settings.moduleManagerScript = IDR_ANNOVEXMODULEMANAGER;
    settings.markupManagerScript = IDR_ANNOVEXMANAGER;
    // With this source InitInstance also points _Module.m_hInstResource at the loaded module, so
    // the script ids above are looked up there.
    settings.resourceModuleSource = ResourceModuleSource::ResPathVariable;
    settings.currentManagerInterfaces = true;
    settings.bindsAuthoring = true;
    settings.startMenus = kStartMenus;
    settings.startMenuCount = static_cast<UINT>(std::size(kStartMenus));
    settings.hiddenToolMenuTexts = kToolMenuTexts;
    settings.hiddenToolMenuTextCount = static_cast<UINT>(std::size(kToolMenuTexts));
    // Registers item types 0 to 10.
    settings.layerItemTypeCount = 11;
    settings.commandIds = kCommandIds;
    settings.promptIds = kPromptIds;
    settings.activeModes = true;
    settings.layerPermissions = true;
    // Style 7 is still accepted; 8 would be stored as 0.
    settings.lastLineEndStyle = 7;
    settings.filterRootVariable = hostapi::user_filters::kCurrentRootVariable;
    settings.filterDefaultRoot = hostapi::user_filters::kCurrentDefaultRoot;
    settings.partInstanceMethods = false;
    settings.removeAllDialog = IDD_REMOVE_ALL_DIALOG;
    settings.registryPreferences = false;
    settings.markupsLostMessage = IDS_SESSION_MARKUPS_LOST;
    settings.anchorsUnverifiedMessage = IDS_SESSION_ANCHORS_UNVERIFIED;
    return settings;
}

}  // namespace

// Built on the first call and shared by all later ones. The pointers inside stay valid because the
// tables are static. A library links this definition or the other edition's, not both.
const EditionSettings& Edition() {
    static const EditionSettings settings = CurrentSettings();
    return settings;
}

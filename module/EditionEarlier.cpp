// The earlier edition's settings: its own script ids, no symbol manager, and the resource
// module named by the installation, its own menus, command ids and prompts, and no
// current-only manager interfaces.
#include <iterator>

#include "hostapi/UserFilters.h"
#include "module/Edition.h"
#include "res/resource.h"

namespace {

// "Mar&kup", "&Tools", "&Edit" and "&Publish"; the older host has no callout menu.
const UINT kStartMenus[] = {IDM_MARKUP_MENU_EARLIER, IDM_TOOLS_MENU_EARLIER, IDM_EDIT_MENU_EARLIER,
                            IDM_PUBLISH_MENU_EARLIER};
// One text where the current edition hides two, as there is no callout menu here. The string id is
// the one the current edition uses too, without a separate number for this edition.
const UINT kToolMenuTexts[] = {IDS_MARKUP_MENU_TEXT};

// In ModuleCommand order; the earlier edition has no callouts and no layer authoring.
const UINT kCommandIds[] = {32768, 0,     32776, 32777, 32778, 32779, 32782, 32784, 32788,
                            32793, 32801, 32805, 32806, 32807, 32873, 32888, 0,     0,
                            0,     0,     0,     0,     0,     0,     0,     0,     0,
                            0,     57632, 57634, 57635, 57637, 32872};
// An absent command must keep its place as a 0, because the position is the ModuleCommand value.
// Dropping the 0 at index 1 would move every later id down by one, and this check would then fail
// on 32 entries instead of 33. ModuleCommandOf skips zeros, so a command id of 0 gives None and
// not CalloutTools.
static_assert(std::size(kCommandIds) == kModuleCommandCount);

// In ToolPrompt order; no callout prompts.
const UINT kPromptIds[] = {IDS_PROMPT_LINE_EARLIER,
                           IDS_PROMPT_SELECT_EARLIER,
                           IDS_PROMPT_POLYLINE_EARLIER,
                           IDS_PROMPT_FREEHAND_EARLIER,
                           IDS_PROMPT_POLYGON_EARLIER,
                           IDS_PROMPT_TEXT_EARLIER,
                           IDS_PROMPT_ELLIPSE_EARLIER,
                           IDS_PROMPT_RECTANGLE_EARLIER,
                           IDS_PROMPT_TEXT_ANCHORED_EARLIER,
                           IDS_PROMPT_FILLED_POLYGON_EARLIER,
                           IDS_PROMPT_FILLED_ELLIPSE_EARLIER,
                           IDS_PROMPT_FILLED_RECTANGLE_EARLIER,
                           IDS_PROMPT_SHAPE_ANCHORED_EARLIER,
                           IDS_PROMPT_INSET_IMAGE_EARLIER,
                           0,
                           0,
                           0};
// The three closing zeros hold the places of CalloutPlaced, CalloutAnchored and SelectCallout,
// indexes 14 to 16. Without them the array would have 14 entries and reading those prompts would
// run past its end.
static_assert(std::size(kPromptIds) == kToolPromptCount);

// The drawing tools' prompts, numbered apart in this edition's string table.
const UINT kDrawingPromptIds[][2] = {
    {IDS_PROMPT_LINE, IDS_PROMPT_LINE_EARLIER},
    {IDS_PROMPT_SELECT, IDS_PROMPT_SELECT_EARLIER},
    {IDS_PROMPT_POLYLINE, IDS_PROMPT_POLYLINE_EARLIER},
    {IDS_PROMPT_FREEHAND, IDS_PROMPT_FREEHAND_EARLIER},
    {IDS_PROMPT_POLYGON, IDS_PROMPT_POLYGON_EARLIER},
    {IDS_PROMPT_TEXT, IDS_PROMPT_TEXT_EARLIER},
    {IDS_PROMPT_ELLIPSE, IDS_PROMPT_ELLIPSE_EARLIER},
    {IDS_PROMPT_RECTANGLE, IDS_PROMPT_RECTANGLE_EARLIER},
    {IDS_PROMPT_TEXT_ANCHORED, IDS_PROMPT_TEXT_ANCHORED_EARLIER},
    {IDS_PROMPT_LINE_END, IDS_PROMPT_LINE_END_EARLIER},
    {IDS_PROMPT_STRAIGHT_LINE_END, IDS_PROMPT_STRAIGHT_LINE_END_EARLIER},
    {IDS_PROMPT_STRAIGHT_LINE, IDS_PROMPT_STRAIGHT_LINE_EARLIER},
    {IDS_PROMPT_POLYLINE_NEXT, IDS_PROMPT_POLYLINE_NEXT_EARLIER},
    {IDS_PROMPT_STRAIGHT_POLYLINE, IDS_PROMPT_STRAIGHT_POLYLINE_EARLIER},
    {IDS_PROMPT_STRAIGHT_POLYLINE_NEXT, IDS_PROMPT_STRAIGHT_POLYLINE_NEXT_EARLIER},
    {IDS_PROMPT_FREEHAND_DRAG, IDS_PROMPT_FREEHAND_DRAG_EARLIER},
    {IDS_PROMPT_POLYGON_NEXT, IDS_PROMPT_POLYGON_NEXT_EARLIER},
    {IDS_PROMPT_FILLED_POLYGON, IDS_PROMPT_FILLED_POLYGON_EARLIER},
    {IDS_PROMPT_FILLED_POLYGON_NEXT, IDS_PROMPT_FILLED_POLYGON_NEXT_EARLIER},
    {IDS_PROMPT_STRAIGHT_POLYGON, IDS_PROMPT_STRAIGHT_POLYGON_EARLIER},
    {IDS_PROMPT_STRAIGHT_POLYGON_NEXT, IDS_PROMPT_STRAIGHT_POLYGON_NEXT_EARLIER},
    {IDS_PROMPT_STRAIGHT_FILLED_POLYGON, IDS_PROMPT_STRAIGHT_FILLED_POLYGON_EARLIER},
    {IDS_PROMPT_STRAIGHT_FILLED_POLYGON_NEXT, IDS_PROMPT_STRAIGHT_FILLED_POLYGON_NEXT_EARLIER},
    {IDS_PROMPT_ELLIPSE_END, IDS_PROMPT_ELLIPSE_END_EARLIER},
    {IDS_PROMPT_FILLED_ELLIPSE, IDS_PROMPT_FILLED_ELLIPSE_EARLIER},
    {IDS_PROMPT_FILLED_ELLIPSE_END, IDS_PROMPT_FILLED_ELLIPSE_END_EARLIER},
    {IDS_PROMPT_CIRCLE, IDS_PROMPT_CIRCLE_EARLIER},
    {IDS_PROMPT_CIRCLE_END, IDS_PROMPT_CIRCLE_END_EARLIER},
    {IDS_PROMPT_FILLED_CIRCLE, IDS_PROMPT_FILLED_CIRCLE_EARLIER},
    {IDS_PROMPT_FILLED_CIRCLE_END, IDS_PROMPT_FILLED_CIRCLE_END_EARLIER},
    {IDS_PROMPT_RECTANGLE_END, IDS_PROMPT_RECTANGLE_END_EARLIER},
    {IDS_PROMPT_FILLED_RECTANGLE, IDS_PROMPT_FILLED_RECTANGLE_EARLIER},
    {IDS_PROMPT_FILLED_RECTANGLE_END, IDS_PROMPT_FILLED_RECTANGLE_END_EARLIER},
    {IDS_PROMPT_SQUARE, IDS_PROMPT_SQUARE_EARLIER},
    {IDS_PROMPT_SQUARE_END, IDS_PROMPT_SQUARE_END_EARLIER},
    {IDS_PROMPT_FILLED_SQUARE, IDS_PROMPT_FILLED_SQUARE_EARLIER},
    {IDS_PROMPT_FILLED_SQUARE_END, IDS_PROMPT_FILLED_SQUARE_END_EARLIER},
    {IDS_PROMPT_SHAPE_ANCHORED, IDS_PROMPT_SHAPE_ANCHORED_EARLIER},
    {IDS_PROMPT_INSET_IMAGE, IDS_PROMPT_INSET_IMAGE_EARLIER},
    {IDS_PROMPT_INSET_IMAGE_END, IDS_PROMPT_INSET_IMAGE_END_EARLIER},
};

// Fills every field of EditionSettings, including the drawing prompt pairs that the current
// edition leaves empty. A field added to the struct starts as zero, false or null here until it is
// given a value, with no error from the compiler.
EditionSettings EarlierSettings() {
    EditionSettings settings{};
    settings.name = "earlier";
    // 0 marks a class this edition doesn't have, so there is no registry script to name for it.
    settings.symbolManagerScript = 0;  // no symbol manager
    settings.partScript = IDR_ANNOVEXPART_EARLIER;
    settings.undoStepScript = IDR_UNDOREDOOBJ_EARLIER;
    settings.undoBridgeScript = IDR_ANNOVEXUNDOREDO_EARLIER;
    settings.moduleManagerScript = IDR_ANNOVEXMODULEMANAGER_EARLIER;
    settings.markupManagerScript = IDR_ANNOVEXMANAGER_EARLIER;
    // InitInstance gives a module loaded this way to MFC only and leaves _Module.m_hInstResource
    // alone, so the script ids above are not looked up in it. ExitInstance then finds the module
    // to free through AfxGetResourceHandle.
    settings.resourceModuleSource = ResourceModuleSource::ResModuleFileName;
    settings.currentManagerInterfaces = false;
    settings.bindsAuthoring = false;
    settings.startMenus = kStartMenus;
    settings.startMenuCount = static_cast<UINT>(std::size(kStartMenus));
    // The count is one past the last type, so types 0 to 8 are registered, two fewer than in the
    // current edition.
    settings.hiddenToolMenuTexts = kToolMenuTexts;
    settings.hiddenToolMenuTextCount = static_cast<UINT>(std::size(kToolMenuTexts));
    settings.layerItemTypeCount = 9;
    settings.commandIds = kCommandIds;
    // These ids are already this edition's own and need no translation.
    settings.promptIds = kPromptIds;
    // The pairs serve prompts that are named by the current edition's id: the first column is the
    // id to look for, the second the one to load. IDS_PROMPT_LINE, for example, becomes
    // IDS_PROMPT_LINE_EARLIER. Swapping the columns would still compile, since both are plain UINT
    // values.
    settings.drawingPromptIds = kDrawingPromptIds;
    settings.drawingPromptCount = static_cast<UINT>(std::size(kDrawingPromptIds));
    settings.activeModes = false;
    settings.layerPermissions = false;
    // Styles up to 2 are kept; 3, which the current edition accepts, is stored as 0 here.
    settings.lastLineEndStyle = 2;
    settings.filterRootVariable = hostapi::user_filters::kEarlierRootVariable;
    settings.filterDefaultRoot = hostapi::user_filters::kEarlierDefaultRoot;
    settings.partInstanceMethods = true;
    settings.removeAllDialog = IDD_REMOVE_ALL_DIALOG_EARLIER;
    settings.registryPreferences = true;
    settings.markupsLostMessage = IDS_SESSION_MARKUPS_LOST_EARLIER;
    settings.anchorsUnverifiedMessage = IDS_SESSION_ANCHORS_UNVERIFIED_EARLIER;
    return settings;
}

}  // namespace

// The settings are a local static, so they are built when first asked for, even if that happens
// while another file's globals are being constructed. Callers get a const reference to the one
// object and may keep it or the table pointers in it while the module stays loaded. The signature
// must match the declaration in module/Edition.h, as this is the definition that the earlier
// edition's library links.
const EditionSettings& Edition() {
    static const EditionSettings settings = EarlierSettings();
    return settings;
}

// The module manager's commands: the module-wide tool state and its getters, the command
// target's states and execution with the tool prompts on the host's status line, and command
// replay. Menus are in ModuleManagerMenus.cpp, the clipboard in ModuleManagerClipboard.cpp.
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/common/ModuleStrings.h"
#include "module/objects/AnnovexModuleManager.h"

using module_common::LoadModuleString;
using module_common::QueryFor;

namespace {

ULONG IdOf(ModuleCommand command) {
    return Edition().commandIds[static_cast<UINT>(command)];
}

bool IsMarkupToolSetCommand(ModuleCommand command) {
    switch (command) {
        case ModuleCommand::Line:
        case ModuleCommand::Polyline:
        case ModuleCommand::Freehand:
        case ModuleCommand::Rectangle:
        case ModuleCommand::Polygon:
        case ModuleCommand::Ellipse:
        case ModuleCommand::Select:
        case ModuleCommand::RemoveAll:
        case ModuleCommand::Preferences:
        case ModuleCommand::Fill:
        case ModuleCommand::Anchor:
        case ModuleCommand::Text:
        case ModuleCommand::InsetImage:
        case ModuleCommand::NewLayer:
            return true;
        default:
            return false;
    }
}

bool IsCalloutToolSetCommand(ModuleCommand command) {
    switch (command) {
        case ModuleCommand::CalloutCreate:
        case ModuleCommand::CalloutAnchor:
        case ModuleCommand::CalloutResequence:
        case ModuleCommand::CalloutDeleteAll:
        case ModuleCommand::ManageSymbols:
        case ModuleCommand::CalloutPreferences:
        case ModuleCommand::CalloutFill:
        case ModuleCommand::CalloutSelect:
        case ModuleCommand::CalloutNewLayer:
            return true;
        default:
            return false;
    }
}

// The markup shapes with the command that chooses each and its prompt, plain and filled; the
// inset image's command is not replayed.
struct MarkupShapeRow {
    ModuleCommand command;
    annotationType shape;
    ToolPrompt prompt;
    ToolPrompt filledPrompt;
    bool replayed;
};
constexpr MarkupShapeRow kMarkupShapes[] = {
    {ModuleCommand::Text, ANNOVEX_TEXT, ToolPrompt::Text, ToolPrompt::Text, true},
    {ModuleCommand::Line, ANNOVEX_LINE, ToolPrompt::Line, ToolPrompt::Line, true},
    {ModuleCommand::Polyline, ANNOVEX_POLYLINE, ToolPrompt::Polyline, ToolPrompt::Polyline, true},
    {ModuleCommand::Freehand, ANNOVEX_FREEHAND_LINE, ToolPrompt::Freehand, ToolPrompt::Freehand,
     true},
    {ModuleCommand::Rectangle, ANNOVEX_RECTANGLE, ToolPrompt::Rectangle,
     ToolPrompt::FilledRectangle, true},
    {ModuleCommand::Polygon, ANNOVEX_POLYGON, ToolPrompt::Polygon, ToolPrompt::FilledPolygon, true},
    {ModuleCommand::Ellipse, ANNOVEX_ELLIPSE, ToolPrompt::Ellipse, ToolPrompt::FilledEllipse, true},
    {ModuleCommand::InsetImage, ANNOVEX_INSET_IMAGE, ToolPrompt::InsetImage, ToolPrompt::InsetImage,
     false},
};

const MarkupShapeRow* RowOfShape(annotationType shape) {
    for (const MarkupShapeRow& row : kMarkupShapes) {
        if (row.shape == shape) {
            return &row;
        }
    }
    return nullptr;
}

// The shape a markup drawing command chooses.
annotationType MarkupShapeOf(ModuleCommand command) {
    for (const MarkupShapeRow& row : kMarkupShapes) {
        if (row.command == command) {
            return row.shape;
        }
    }
    return ANNOVEX_SELECT;
}

// The shape the view draws while a tool command is checked. The callout set's select tool is
// checked on the select shape, which is what the view's callout context keeps for it.
annotationType ShapeCheckedBy(ModuleCommand command) {
    return command == ModuleCommand::CalloutCreate ? PINNOTE_CALLOUT : MarkupShapeOf(command);
}

// The command that chooses a markup shape again (replay), None for shapes no command chooses.
ModuleCommand MarkupCommandOf(annotationType shape) {
    if (shape == ANNOVEX_SELECT) {
        return ModuleCommand::Select;
    }
    const MarkupShapeRow* row = RowOfShape(shape);
    return row != nullptr && row->replayed ? row->command : ModuleCommand::None;
}

// The command that chooses a callout shape again (replay), None for the others.
ModuleCommand CalloutCommandOf(annotationType shape) {
    if (shape == PINNOTE_SELECT) {
        return ModuleCommand::CalloutSelect;
    }
    return shape == PINNOTE_CALLOUT ? ModuleCommand::CalloutCreate : ModuleCommand::None;
}

// The prompt of a floating markup shape, filled or not.
ToolPrompt DrawingPrompt(annotationType shape, BOOL fill) {
    const MarkupShapeRow* row = RowOfShape(shape);
    if (row == nullptr) {
        return ToolPrompt::Select;
    }
    return fill ? row->filledPrompt : row->prompt;
}

bool IsFilledShape(annotationType shape) {
    const MarkupShapeRow* row = RowOfShape(shape);
    return row != nullptr && row->filledPrompt != row->prompt;
}

// A markup drawing shape, text to inset image: one of the tools with a flag of its own.
bool IsMarkupShape(annotationType shape) {
    return shape >= ANNOVEX_TEXT && shape <= ANNOVEX_INSET_IMAGE;
}

// The prompt of a markup shape's tool under the module's markup anchor and fill.
ToolPrompt MarkupToolPrompt(annotationType shape, const ModuleToolState& tools) {
    if (tools.markupAnchor) {
        return shape == ANNOVEX_TEXT ? ToolPrompt::TextAnchored : ToolPrompt::ShapeAnchored;
    }
    return DrawingPrompt(shape, tools.markupFill);
}

// The callout tool's prompt under the module's callout anchor.
ToolPrompt CalloutToolPrompt(const ModuleToolState& tools) {
    return tools.calloutAnchor ? ToolPrompt::CalloutAnchored : ToolPrompt::CalloutPlaced;
}

// The host's two mode buttons, which show or hide a tool set rather than choose a tool.
bool IsModeCommand(ModuleCommand command) {
    return command == ModuleCommand::MarkupTools || command == ModuleCommand::CalloutTools;
}

}  // namespace

// What the active view's manager reports of its current context, and the edit permission of
// its current layer. Presets are those of the commands: anchor 0, fill 1, both permissions 1.
struct AnnovexModuleManager::ViewToolState {
    ULONG gui = 0;
    MARKUP_MODE mode = ANNOVEX_MODE;
    annotationType shape = ANNOVEX_SELECT;
    annotationAnchorType anchor = ANNOVEX_FLOAT;
    annotationFillType fill = ANNOVEX_FILL;
    bool ToolSetShown() const { return (gui & 1) != 0; }
    bool ListHoldsMarkups() const { return (gui & 2) != 0; }
};

struct AnnovexModuleManager::EditPermission {
    BOOL edit = TRUE;
    BOOL create = TRUE;
    CComPtr<IMarkupPermissions> permissions;  // null in an edition without layer permissions
};

HRESULT AnnovexModuleManager::ReadViewToolState(IAnnovexManager* manager, ViewToolState& state) {
    manager->GetGUIState(&state.gui);
    if (Edition().activeModes) {
        manager->GetActiveMode(&state.mode);
    }
    manager->GetShapeToDrawMode(&state.shape);
    manager->GetAnchorMode(&state.anchor);
    manager->GetFillMode(&state.fill);
    return S_OK;
}

HRESULT AnnovexModuleManager::ReadActiveToolState(CComPtr<IAnnovexManager>& manager,
                                                  ViewToolState& state) {
    if (FAILED(GetViewManager(0, &manager))) {
        return E_FAIL;
    }
    return ReadViewToolState(manager, state);
}

HRESULT AnnovexModuleManager::ReadPermissions(IAnnovexManager* manager,
                                              EditPermission& permission) {
    permission = EditPermission{};
    if (!Edition().layerPermissions) {
        return S_OK;  // the earlier edition's layers have no permissions: all is allowed
    }
    const HRESULT result = QueryFor(manager, &permission.permissions);
    if (FAILED(result)) {
        return result;
    }
    permission.permissions->CanEdit(0, kMarkupPermissionKind, &permission.edit);
    permission.permissions->CanCreate(kMarkupPermissionKind, &permission.create);
    return S_OK;
}

// IAnnovexModuleManager

HRESULT AnnovexModuleManager::GetState(annotationType type, ULONG* state) {
    ANNOVEX_MODULE_STATE();
    if (state == nullptr) {
        return E_POINTER;
    }
    if (IsMarkupShape(type)) {
        *state = static_cast<ULONG>(tools_.markupToolFlags[type - ANNOVEX_TEXT]);
    } else if (type == PINNOTE_CALLOUT && Edition().currentManagerInterfaces) {
        *state = static_cast<ULONG>(tools_.calloutToolFlag);
    }
    // The select tools and unknown types leave the caller's value as it was.
    return S_OK;
}

HRESULT AnnovexModuleManager::GetAnnovexMode(LONG* p_bMarkupEnabled_o,
                                             annotationAnchorType* p_bAnchorEnabled_o,
                                             annotationFillType* p_bFillEnabled_o,
                                             annotationType* p_MarkupType_o) {
    ANNOVEX_MODULE_STATE();
    if (p_bMarkupEnabled_o == nullptr || p_bAnchorEnabled_o == nullptr ||
        p_bFillEnabled_o == nullptr || p_MarkupType_o == nullptr) {
        return E_POINTER;
    }
    CComPtr<IAnnovexManager> manager;
    ULONG gui = 0;
    if (FAILED(ActiveGuiState(manager, gui))) {
        return E_FAIL;
    }
    // Any bit counts here: a view whose hidden tool set holds markups is reported enabled.
    *p_bMarkupEnabled_o = gui != 0 ? 1 : 0;
    *p_MarkupType_o = ANNOVEX_SELECT;
    *p_bAnchorEnabled_o = ANNOVEX_FLOAT;
    *p_bFillEnabled_o = ANNOVEX_WIREFRAME;
    manager->GetShapeToDrawMode(p_MarkupType_o);
    manager->GetAnchorMode(p_bAnchorEnabled_o);
    manager->GetFillMode(p_bFillEnabled_o);
    return S_OK;
}

HRESULT AnnovexModuleManager::ActiveModeFlag(BOOL ModuleToolState::*markup,
                                             BOOL ModuleToolState::*callout, ULONG* state) {
    if (state == nullptr) {
        return E_POINTER;
    }
    CComPtr<IAnnovexManager> manager;
    ViewToolState view;
    if (FAILED(ReadActiveToolState(manager, view))) {
        return E_FAIL;
    }
    *state = static_cast<ULONG>(tools_.*(view.mode == PINNOTE_MODE ? callout : markup));
    return S_OK;
}

HRESULT AnnovexModuleManager::GetAnchor(ULONG* state) {
    ANNOVEX_MODULE_STATE();
    return ActiveModeFlag(&ModuleToolState::markupAnchor, &ModuleToolState::calloutAnchor, state);
}

HRESULT AnnovexModuleManager::GetFill(ULONG* state) {
    ANNOVEX_MODULE_STATE();
    return ActiveModeFlag(&ModuleToolState::markupFill, &ModuleToolState::calloutFill, state);
}

// ICommandTarget

HRESULT AnnovexModuleManager::GetCommandState(ULONG commandId, ULONG* flags) {
    ANNOVEX_MODULE_STATE();
    if (flags == nullptr) {
        return E_POINTER;
    }
    CComPtr<IAnnovexManager> manager;
    ViewToolState view;
    if (FAILED(ReadActiveToolState(manager, view))) {
        return E_UNEXPECTED;
    }
    CComPtr<IAnnotationObject3D> selected;
    manager->GetSelectedMarkup(&selected);
    EditPermission permission;
    const HRESULT result = ReadPermissions(manager, permission);
    if (FAILED(result)) {
        return result;
    }
    if (permission.permissions && permission.edit != cachedEditPermission_) {
        permission.permissions->SetEditEnabled(0, kMarkupPermissionKind, permission.edit);
        cachedEditPermission_ = permission.edit;
    }

    const ModuleCommand command = ModuleCommandOf(commandId);
    // A tool set's commands are there only while that set is shown in its own mode.
    const bool markupTools = view.ToolSetShown() && view.mode == ANNOVEX_MODE;
    const bool calloutTools = view.ToolSetShown() && view.mode == PINNOTE_MODE;
    if ((IsMarkupToolSetCommand(command) && !markupTools) ||
        (IsCalloutToolSetCommand(command) && !calloutTools)) {
        return E_UNEXPECTED;
    }
    bool enabled = false;
    bool checked = false;
    const bool edit = permission.edit != FALSE;
    switch (command) {
        // Valid in every state.
        case ModuleCommand::MarkupTools:
            enabled = true;
            checked = markupTools;
            break;
        case ModuleCommand::CalloutTools:
            enabled = true;
            checked = calloutTools;
            break;
        case ModuleCommand::PartReport:
            enabled = true;
            break;
        case ModuleCommand::EditDelete:
        case ModuleCommand::EditCopy:
        case ModuleCommand::EditCut:
            enabled = selected != nullptr;
            break;
        case ModuleCommand::EditPaste:
            enabled = !clipboard_.Empty();
            break;
        // The tools of either set: checked while the view draws their shape.
        case ModuleCommand::Line:
        case ModuleCommand::Polyline:
        case ModuleCommand::Freehand:
        case ModuleCommand::Rectangle:
        case ModuleCommand::Polygon:
        case ModuleCommand::Ellipse:
        case ModuleCommand::Text:
        case ModuleCommand::InsetImage:
        case ModuleCommand::Select:
        case ModuleCommand::CalloutCreate:
        case ModuleCommand::CalloutSelect:
            enabled = edit;
            checked = view.shape == ShapeCheckedBy(command);
            break;
        case ModuleCommand::RemoveAll:
        case ModuleCommand::CalloutResequence:
        case ModuleCommand::CalloutDeleteAll:
            enabled = edit && view.ListHoldsMarkups();
            break;
        case ModuleCommand::Preferences:
        case ModuleCommand::CalloutPreferences:
            enabled = edit;
            break;
        case ModuleCommand::Fill:
        case ModuleCommand::CalloutFill:
            enabled = edit;
            checked = view.fill == ANNOVEX_FILL;
            break;
        case ModuleCommand::Anchor:
        case ModuleCommand::CalloutAnchor:
            enabled = edit;
            checked = view.anchor == ANNOVEX_ANCHOR;
            break;
        case ModuleCommand::NewLayer:
        case ModuleCommand::CalloutNewLayer:
            enabled = permission.create != FALSE;
            break;
        case ModuleCommand::ManageSymbols:
            enabled = true;
            break;
        // Layer authoring, in either tool set.
        case ModuleCommand::AuthorLegend:
        case ModuleCommand::AuthorControl:
        case ModuleCommand::AuthoringReport:
            if (!view.ToolSetShown()) {
                return E_UNEXPECTED;
            }
            enabled = static_cast<bool>(authoringObject_);
            break;
        case ModuleCommand::None:
            return E_UNEXPECTED;
    }
    *flags |= (enabled ? kCommandEnabled : 0) | (checked ? kCommandChecked : 0);
    return S_OK;
}

HRESULT AnnovexModuleManager::ExecuteCommand(ULONG commandId) {
    ANNOVEX_MODULE_STATE();
    CComPtr<IAnnovexManager> manager;
    if (FAILED(GetViewManager(0, &manager))) {
        return E_UNEXPECTED;
    }
    const ModuleCommand command = ModuleCommandOf(commandId);
    MARKUP_MODE mode = ANNOVEX_MODE;
    if (Edition().activeModes) {
        manager->GetActiveMode(&mode);
    }
    // A tool of the other mode's set is not available, as its command state says: taking it
    // would commit one mode's shape into the other's.
    if ((mode == PINNOTE_MODE && IsMarkupToolSetCommand(command)) ||
        (mode == ANNOVEX_MODE && IsCalloutToolSetCommand(command))) {
        return E_UNEXPECTED;
    }
    annotationType shape = mode == PINNOTE_MODE && command != ModuleCommand::MarkupTools
                               ? tools_.calloutShape
                               : tools_.markupShape;
    bool ends = false;
    const HRESULT result = RunCommandStep(manager, command, mode, shape, ends);
    if (ends) {
        return result;
    }

    // The tail: the shape is committed to the mode's slots and the view's manager does its part.
    const bool modeCommand = IsModeCommand(command);
    if (!modeCommand) {
        CommitShape(mode, shape);
    }
    const HRESULT handled = manager->HandleMenuCommand(commandId);
    if (FAILED(handled)) {
        return handled;
    }
    if (modeCommand) {
        UpdateModuleMenus();
        return S_OK;
    }
    return result;
}

// The step of one command. `shape` is what the tail commits; `ends` set means the command is
// done with the result returned (every failure ends it), else the result is the command's
// unless the tail fails.
HRESULT AnnovexModuleManager::RunCommandStep(IAnnovexManager* manager, ModuleCommand command,
                                             MARKUP_MODE& mode, annotationType& shape, bool& ends) {
    EditPermission permission;
    HRESULT result = ReadPermissions(manager, permission);
    if (FAILED(result)) {
        ends = true;
        return result;
    }
    const bool editAndCreate = permission.edit && permission.create;
    switch (command) {
        case ModuleCommand::MarkupTools:
        case ModuleCommand::CalloutTools: {
            const MARKUP_MODE target =
                command == ModuleCommand::MarkupTools ? ANNOVEX_MODE : PINNOTE_MODE;
            if (Edition().activeModes && mode != target) {
                manager->SetActiveMode(target);
                mode = target;
                UpdateModuleMenus();
                shape = target == ANNOVEX_MODE ? tools_.markupShape : tools_.calloutShape;
            }
            return ShowToolSetPrompt(manager, command, shape, permission, ends);
        }
        case ModuleCommand::Line:
        case ModuleCommand::Polyline:
        case ModuleCommand::Freehand:
        case ModuleCommand::Rectangle:
        case ModuleCommand::Polygon:
        case ModuleCommand::Ellipse:
        case ModuleCommand::Text:
        case ModuleCommand::InsetImage: {
            const annotationType type = MarkupShapeOf(command);
            ChooseTool(tools_.markupToolFlags[type - ANNOVEX_TEXT], type,
                       MarkupToolPrompt(type, tools_), shape);
            return S_OK;
        }
        case ModuleCommand::Select:
            ChooseTool(tools_.selectToolFlag, ANNOVEX_SELECT, ToolPrompt::Select, shape);
            return S_OK;
        case ModuleCommand::RemoveAll:
        case ModuleCommand::Preferences:
            shape = tools_.markupShape;
            return S_OK;
        case ModuleCommand::Fill:
            tools_.markupFill = !tools_.markupFill;
            if (IsFilledShape(shape)) {
                ShowStatus(DrawingPrompt(shape, tools_.markupFill));
            }
            return S_OK;
        case ModuleCommand::Anchor:
            tools_.markupAnchor = !tools_.markupAnchor;
            if (shape == ANNOVEX_SELECT) {
                return S_OK;
            }
            if (tools_.markupAnchor || IsMarkupShape(shape)) {
                ShowStatus(MarkupToolPrompt(shape, tools_));
            } else {
                ClearStatus();
            }
            return S_OK;
        case ModuleCommand::CalloutCreate:
            ChooseTool(tools_.calloutToolFlag, PINNOTE_CALLOUT, CalloutToolPrompt(tools_), shape);
            return S_OK;
        case ModuleCommand::CalloutSelect:
            ChooseTool(tools_.calloutSelectToolFlag, PINNOTE_SELECT, ToolPrompt::SelectCallout,
                       shape);
            return S_OK;
        case ModuleCommand::CalloutAnchor:
            tools_.calloutAnchor = !tools_.calloutAnchor;
            ShowStatus(shape == PINNOTE_CALLOUT ? CalloutToolPrompt(tools_)
                                                : ToolPrompt::SelectCallout);
            return S_OK;
        case ModuleCommand::CalloutFill:
            tools_.calloutFill = !tools_.calloutFill;
            if (shape != ANNOVEX_SELECT) {
                ShowStatus(CalloutToolPrompt(tools_));
            }
            return S_OK;
        case ModuleCommand::CalloutResequence:
        case ModuleCommand::CalloutDeleteAll:
        case ModuleCommand::ManageSymbols:
        case ModuleCommand::CalloutPreferences:
            shape = tools_.calloutShape;
            return S_OK;
        case ModuleCommand::NewLayer:
        case ModuleCommand::CalloutNewLayer: {
            ends = true;
            CComPtr<IAnnovexLayer> layer;
            result = QueryFor(manager, &layer);
            if (SUCCEEDED(result)) {
                result = layer->NewLayer();
            }
            return FAILED(result) ? result : S_OK;
        }
        case ModuleCommand::AuthorLegend:
        case ModuleCommand::AuthorControl:
            if (authoringObject_) {
                result = command == ModuleCommand::AuthorLegend ? authoringObject_->AuthorLegend()
                                                                : authoringObject_->AuthorControl();
                ends = FAILED(result);
            }
            return FAILED(result) ? result : S_OK;
        case ModuleCommand::AuthoringReport:
            if (authoringObject_) {
                CComPtr<ILayerAuthoring> authoring;
                result = QueryFor(authoringObject_, &authoring);
                if (SUCCEEDED(result)) {
                    result = authoring->GenerateReport();
                }
                ends = FAILED(result);
            }
            return FAILED(result) ? result : S_OK;
        case ModuleCommand::EditDelete:
            ends = true;
            return editAndCreate ? DeleteSelectedMarkup(manager) : S_OK;
        case ModuleCommand::EditCopy:
        case ModuleCommand::EditCut:
            ends = true;
            return editAndCreate ? CopyMarkup(manager, command == ModuleCommand::EditCut) : S_OK;
        case ModuleCommand::EditPaste:
            ends = true;
            return editAndCreate ? PasteMarkup(manager) : S_OK;
        case ModuleCommand::PartReport:
        case ModuleCommand::None:
            break;
    }
    // The view's manager does the rest; the module does not call it its own.
    return E_UNEXPECTED;
}

// Choosing a tool: the first choice sets the tool's flag, takes its shape and shows its prompt;
// while the flag is set, choosing it again only passes the command on.
void AnnovexModuleManager::ChooseTool(BOOL& flag, annotationType type, ToolPrompt prompt,
                                      annotationType& shape) {
    if (!flag) {
        flag = TRUE;
        shape = type;
        ShowStatus(prompt);
    }
}

// Showing or hiding a mode's tool set: the prompt of the mode's tool when it is being shown and
// creating is allowed, or the layer manager's notice of what is denied.
HRESULT AnnovexModuleManager::ShowToolSetPrompt(IAnnovexManager* manager, ModuleCommand command,
                                                annotationType shape,
                                                const EditPermission& permission, bool& ends) {
    ViewToolState view;
    ReadViewToolState(manager, view);
    if (view.ToolSetShown()) {
        ClearStatus();  // being hidden
        return S_OK;
    }
    EditPermission fresh;
    const EditPermission* allowed = &permission;
    if (command == ModuleCommand::CalloutTools) {
        // Switching the mode may have changed the current layer: ask again.
        const HRESULT result = ReadPermissions(manager, fresh);
        if (FAILED(result)) {
            ends = true;
            return result;
        }
        allowed = &fresh;
    }
    ToolPrompt prompt = ToolPrompt::Select;
    if (command == ModuleCommand::CalloutTools) {
        prompt = shape == PINNOTE_CALLOUT ? ToolPrompt::CalloutPlaced : ToolPrompt::SelectCallout;
    } else if (IsMarkupShape(shape)) {
        prompt = DrawingPrompt(shape, FALSE);
    }
    if (!allowed->create) {
        if (allowed->permissions) {
            allowed->permissions->NotifyCreateDenied();
        }
        ends = true;
        return S_OK;
    }
    if (!allowed->edit && allowed->permissions) {
        allowed->permissions->NotifyEditDenied();
    }
    ShowStatus(prompt);
    return S_OK;
}

// The shape taken into the slots of the mode in force; the tool that is left loses its flag,
// so that choosing it again shows its prompt again.
void AnnovexModuleManager::CommitShape(MARKUP_MODE mode, annotationType shape) {
    if (mode == PINNOTE_MODE) {
        if (tools_.calloutShape != shape) {
            if (tools_.calloutShape == PINNOTE_CALLOUT) {
                tools_.calloutToolFlag = FALSE;
            } else if (tools_.calloutShape == PINNOTE_SELECT) {
                tools_.calloutSelectToolFlag = FALSE;
            }
            tools_.calloutShape = shape;
        }
        return;
    }
    if (tools_.markupShape != shape) {
        if (tools_.markupShape == ANNOVEX_SELECT) {
            tools_.selectToolFlag = FALSE;
        } else if (IsMarkupShape(tools_.markupShape)) {
            tools_.markupToolFlags[tools_.markupShape - ANNOVEX_TEXT] = FALSE;
        }
        tools_.markupShape = shape;
    }
}

void AnnovexModuleManager::ShowStatus(ToolPrompt prompt) {
    const UINT id = Edition().promptIds[static_cast<UINT>(prompt)];
    if (frameBroker_ && id != 0) {
        const CZELString text = LoadModuleString(id);
        frameBroker_->SetStatusLineText(text);
    }
}

void AnnovexModuleManager::ClearStatus() {
    if (frameBroker_) {
        frameBroker_->SetStatusLineText("");
    }
}

// Notification 5: the host replays a command, for instance after a session load; the tool set
// is shown first when it is hidden, and a mode's tool set that is shown anew gets back the
// shape, anchor and fill its view's manager had.
HRESULT AnnovexModuleManager::ReplayCommand(ULONG commandId) {
    LONG reported = 0;
    annotationAnchorType anchor = ANNOVEX_FLOAT;
    annotationFillType fill = ANNOVEX_WIREFRAME;
    annotationType shape = ANNOVEX_SELECT;
    if (FAILED(GetAnnovexMode(&reported, &anchor, &fill, &shape))) {
        ExecuteCommand(commandId);
        return S_OK;
    }
    // Whether the tool set is shown, not whether the view reports anything at all: a view
    // with hidden tools that holds markups still needs its tool set shown first.
    CComPtr<IAnnovexManager> manager;
    ULONG gui = 0;
    ActiveGuiState(manager, gui);
    const bool shown = (gui & 1) != 0;
    const ModuleCommand command = ModuleCommandOf(commandId);
    const bool modeCommand = IsModeCommand(command);
    if (!modeCommand && !shown) {
        // A callout command needs the callout tool set, not the markup one.
        ExecuteCommand(IdOf(IsCalloutToolSetCommand(command) ? ModuleCommand::CalloutTools
                                                             : ModuleCommand::MarkupTools));
    }
    ExecuteCommand(commandId);
    if (shown || !modeCommand) {
        return S_OK;
    }
    const bool markup = command == ModuleCommand::MarkupTools;
    const ModuleCommand shapeCommand = markup ? MarkupCommandOf(shape) : CalloutCommandOf(shape);
    if (shapeCommand != ModuleCommand::None) {
        ExecuteCommand(IdOf(shapeCommand));
    }
    if (anchor == ANNOVEX_ANCHOR) {
        ExecuteCommand(IdOf(markup ? ModuleCommand::Anchor : ModuleCommand::CalloutAnchor));
    }
    if (fill == ANNOVEX_FILL) {
        ExecuteCommand(IdOf(markup ? ModuleCommand::Fill : ModuleCommand::CalloutFill));
    }
    return S_OK;
}

// The module manager's menu commands and tool prompts by what they do. Each edition gives every
// one its own command id or string id (0 where the edition has none), in module/Edition*.cpp.
#pragma once

#include "platform/base/Types.h"

enum class ModuleCommand : UINT {
    MarkupTools,  // the host's button that shows or hides the markup tool set
    CalloutTools,
    Line,
    Polyline,
    Freehand,
    Rectangle,
    Polygon,
    Ellipse,
    Select,
    RemoveAll,
    Preferences,
    Fill,
    Anchor,
    Text,
    InsetImage,
    NewLayer,
    AuthorLegend,
    AuthorControl,
    AuthoringReport,
    CalloutCreate,
    CalloutAnchor,
    CalloutResequence,
    CalloutDeleteAll,
    ManageSymbols,
    CalloutPreferences,
    CalloutFill,
    CalloutSelect,
    CalloutNewLayer,
    EditDelete,
    EditCopy,
    EditCut,
    EditPaste,
    PartReport,
    Count,
    None = Count,  // an id that is not the module's
};

enum class ToolPrompt : UINT {
    Line,
    Select,
    Polyline,
    Freehand,
    Polygon,
    Text,
    Ellipse,
    Rectangle,
    TextAnchored,
    FilledPolygon,
    FilledEllipse,
    FilledRectangle,
    ShapeAnchored,
    InsetImage,
    CalloutPlaced,
    CalloutAnchored,
    SelectCallout,
    Count,
};

inline constexpr UINT kModuleCommandCount = static_cast<UINT>(ModuleCommand::Count);
inline constexpr UINT kToolPromptCount = static_cast<UINT>(ToolPrompt::Count);

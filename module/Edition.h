// The edition settings object: everything in which the current and the earlier edition of
// the module differ, chosen per library target (each links one definition of Edition()).
#pragma once

#include "module/ModuleCommands.h"
#include "platform/base/Types.h"

enum class ResourceModuleSource {
    ResPathVariable,    // ZEL_RESPATH followed by "Annovex_res.dll"
    ResModuleFileName,  // the installation's GetResModuleFileName for the module
};

struct EditionSettings {
    const char* name;  // "current" or "earlier"
    // Registry script ids of the classes; 0 for a class the edition doesn't have.
    UINT symbolManagerScript;
    UINT partScript;
    UINT undoStepScript;
    UINT undoBridgeScript;
    UINT moduleManagerScript;
    UINT markupManagerScript;
    ResourceModuleSource resourceModuleSource;

    // The module and markup managers. The current edition alone answers the host-mode sink,
    // the view-session sink, the load state, preference sync, text-frame style and part-instance
    // building, and binds the host's authoring service to each view's manager; its markup
    // managers alone answer the authoring binding, the remove-all prompt and the view-settings
    // sink, and bind the view's settings.
    bool currentManagerInterfaces;
    bool bindsAuthoring;
    // Menus added to the host's menu page at start, in order, and the string ids of the
    // tool menus' texts hidden right after.
    const UINT* startMenus;
    UINT startMenuCount;
    const UINT* hiddenToolMenuTexts;
    UINT hiddenToolMenuTextCount;
    // The markup item types registered with the host's layer service: 0 to count - 1.
    ULONG layerItemTypeCount;

    // The menu commands: each one's id (kModuleCommandCount of them, 0 where the edition has
    // none) and the string ids of the tool prompts (kToolPromptCount). Only the current edition's
    // markup managers have an active mode (markup or callout) and answer layer permissions.
    const UINT* commandIds;
    const UINT* promptIds;
    // The drawing tools' prompts: pairs of the current edition's string id and this edition's
    // own (none: the current edition's ids are this edition's).
    const UINT (*drawingPromptIds)[2];
    UINT drawingPromptCount;
    bool activeModes;
    bool layerPermissions;
    // The highest line-end decoration style the settings accept; a higher one is stored as 0.
    // The earlier edition draws the two arrows only.
    LONG lastLineEndStyle;
    // The part object: the variable that names the product root of the user's attribute
    // filters and the root without it, and whether it keeps the earlier host's picked part
    // instance (BindPartInstance, GetInstAttributeValue, toolkit names for families and
    // assemblies; the earlier edition's part object answers IAnnovexPart alone).
    const char* filterRootVariable;
    const char* filterDefaultRoot;
    bool partInstanceMethods;

    // The markup manager: the template of the remove-all confirmation, and whether the
    // drawing preferences come from the registry (the earlier edition) instead of the host's
    // preference store.
    UINT removeAllDialog;
    bool registryPreferences;
    // The session loader's messages: markups that cannot be restored, and anchors whose
    // locations cannot be verified.
    UINT markupsLostMessage;
    UINT anchorsUnverifiedMessage;
};

const EditionSettings& Edition();

// The module's command of an id in this edition's table; None for an id that is not the module's.
inline ModuleCommand ModuleCommandOf(ULONG commandId) {
    const UINT* ids = Edition().commandIds;
    for (UINT i = 0; i < kModuleCommandCount; ++i) {
        if (ids[i] != 0 && ids[i] == commandId) {
            return static_cast<ModuleCommand>(i);
        }
    }
    return ModuleCommand::None;
}

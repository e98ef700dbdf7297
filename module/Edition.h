// The edition settings object: everything in which the current and the earlier edition of
// the module differ, chosen per library target (each links one definition of Edition()).
#pragma once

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
};

const EditionSettings& Edition();

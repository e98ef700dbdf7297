// The current edition's settings.
#include "module/Edition.h"
#include "res/resource.h"

namespace {

// "Mar&kup", "&Callouts and Symbols", "&Edit" and "&Actions".
const UINT kStartMenus[] = {IDM_MARKUP_MENU, IDM_CALLOUT_MENU, IDM_EDIT_MENU, IDM_ACTIONS_MENU};
const UINT kToolMenuTexts[] = {IDS_MARKUP_MENU_TEXT, IDS_CALLOUT_MENU_TEXT};

}  // namespace

const EditionSettings& Edition() {
    static const EditionSettings settings = {
        "current",
        IDR_SYMBOLMANAGER,
        IDR_ANNOVEXPART,
        IDR_UNDOREDOOBJ,
        IDR_ANNOVEXUNDOREDO,
        IDR_ANNOVEXMODULEMANAGER,
        IDR_ANNOVEXMANAGER,
        ResourceModuleSource::ResPathVariable,
        true,
        true,
        kStartMenus,
        4,
        kToolMenuTexts,
        2,
        11,
    };
    return settings;
}

// The earlier edition's settings: its own script ids, no symbol manager, and the resource
// module named by the installation, its own menus, and no current-only manager interfaces.
#include "module/Edition.h"
#include "res/resource.h"

namespace {

// "Mar&kup", "&Tools", "&Edit" and "&Publish"; the older host has no callout menu.
const UINT kStartMenus[] = {IDM_MARKUP_MENU_EARLIER, IDM_TOOLS_MENU_EARLIER, IDM_EDIT_MENU_EARLIER,
                            IDM_PUBLISH_MENU_EARLIER};
const UINT kToolMenuTexts[] = {IDS_MARKUP_MENU_TEXT};

}  // namespace

const EditionSettings& Edition() {
    static const EditionSettings settings = {
        "earlier",
        0,
        IDR_ANNOVEXPART_EARLIER,
        IDR_UNDOREDOOBJ_EARLIER,
        IDR_ANNOVEXUNDOREDO_EARLIER,
        IDR_ANNOVEXMODULEMANAGER_EARLIER,
        IDR_ANNOVEXMANAGER_EARLIER,
        ResourceModuleSource::ResModuleFileName,
        false,
        false,
        kStartMenus,
        4,
        kToolMenuTexts,
        1,
        9,
    };
    return settings;
}

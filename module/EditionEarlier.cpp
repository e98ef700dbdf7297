// The earlier edition's settings: its own script ids, no symbol manager, and the resource
// module named by the installation, its own menus, and no current-only manager interfaces.
#include <iterator>

#include "module/Edition.h"
#include "res/resource.h"

namespace {

// "Mar&kup", "&Tools", "&Edit" and "&Publish"; the older host has no callout menu.
const UINT kStartMenus[] = {IDM_MARKUP_MENU_EARLIER, IDM_TOOLS_MENU_EARLIER, IDM_EDIT_MENU_EARLIER,
                            IDM_PUBLISH_MENU_EARLIER};
const UINT kToolMenuTexts[] = {IDS_MARKUP_MENU_TEXT};

EditionSettings EarlierSettings() {
    EditionSettings settings{};
    settings.name = "earlier";
    settings.symbolManagerScript = 0;  // no symbol manager
    settings.partScript = IDR_ANNOVEXPART_EARLIER;
    settings.undoStepScript = IDR_UNDOREDOOBJ_EARLIER;
    settings.undoBridgeScript = IDR_ANNOVEXUNDOREDO_EARLIER;
    settings.moduleManagerScript = IDR_ANNOVEXMODULEMANAGER_EARLIER;
    settings.markupManagerScript = IDR_ANNOVEXMANAGER_EARLIER;
    settings.resourceModuleSource = ResourceModuleSource::ResModuleFileName;
    settings.currentManagerInterfaces = false;
    settings.bindsAuthoring = false;
    settings.startMenus = kStartMenus;
    settings.startMenuCount = static_cast<UINT>(std::size(kStartMenus));
    settings.hiddenToolMenuTexts = kToolMenuTexts;
    settings.hiddenToolMenuTextCount = static_cast<UINT>(std::size(kToolMenuTexts));
    settings.layerItemTypeCount = 9;
    return settings;
}

}  // namespace

const EditionSettings& Edition() {
    static const EditionSettings settings = EarlierSettings();
    return settings;
}

// The current edition's settings.
#include <iterator>

#include "module/Edition.h"
#include "res/resource.h"

namespace {

// "Mar&kup", "&Callouts and Symbols", "&Edit" and "&Actions".
const UINT kStartMenus[] = {IDM_MARKUP_MENU, IDM_CALLOUT_MENU, IDM_EDIT_MENU, IDM_ACTIONS_MENU};
const UINT kToolMenuTexts[] = {IDS_MARKUP_MENU_TEXT, IDS_CALLOUT_MENU_TEXT};

EditionSettings CurrentSettings() {
    EditionSettings settings{};
    settings.name = "current";
    settings.symbolManagerScript = IDR_SYMBOLMANAGER;
    settings.partScript = IDR_ANNOVEXPART;
    settings.undoStepScript = IDR_UNDOREDOOBJ;
    settings.undoBridgeScript = IDR_ANNOVEXUNDOREDO;
    settings.moduleManagerScript = IDR_ANNOVEXMODULEMANAGER;
    settings.markupManagerScript = IDR_ANNOVEXMANAGER;
    settings.resourceModuleSource = ResourceModuleSource::ResPathVariable;
    settings.currentManagerInterfaces = true;
    settings.bindsAuthoring = true;
    settings.startMenus = kStartMenus;
    settings.startMenuCount = static_cast<UINT>(std::size(kStartMenus));
    settings.hiddenToolMenuTexts = kToolMenuTexts;
    settings.hiddenToolMenuTextCount = static_cast<UINT>(std::size(kToolMenuTexts));
    settings.layerItemTypeCount = 11;
    return settings;
}

}  // namespace

const EditionSettings& Edition() {
    static const EditionSettings settings = CurrentSettings();
    return settings;
}

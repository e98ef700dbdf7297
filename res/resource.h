// Resource ids of the module, shared by both editions' resource scripts and the code.
#pragma once

// Registry scripts of the current edition.
#define IDR_ANNOVEXPART 100
#define IDR_ANNOVEXMODULEMANAGER 102
#define IDR_ANNOVEXMANAGER 104
#define IDR_ANNOVEXUNDOREDO 106
#define IDR_UNDOREDOOBJ 108
#define IDR_SYMBOLMANAGER 254

// Registry scripts of the earlier edition.
#define IDR_ANNOVEXMODULEMANAGER_EARLIER 103
#define IDR_ANNOVEXMANAGER_EARLIER 105
#define IDR_ANNOVEXUNDOREDO_EARLIER 106
#define IDR_UNDOREDOOBJ_EARLIER 107
#define IDR_ANNOVEXPART_EARLIER 108

// Strings of the earlier edition.
#define IDS_PROJNAME 100
#define IDS_ANNOVEXMODULEMANAGER_DESC 102
#define IDS_ANNOVEXMANAGER_DESC 104

// Menus the module manager adds to the host's menu page (their items come with the commands).
#define IDM_EDIT_MENU 116
#define IDM_MODE_MENU 143
#define IDM_MARKUP_MENU 146
#define IDM_CALLOUT_MENU 238
#define IDM_ACTIONS_MENU 263
#define IDM_EDIT_MENU_EARLIER 202
#define IDM_TOOLS_MENU_EARLIER 210
#define IDM_PUBLISH_MENU_EARLIER 241
#define IDM_MARKUP_MENU_EARLIER 279

// Strings of the module manager: the layer provider's item-type names and its own name, and
// the texts by which the tool menus are shown and hidden.
#define IDS_LAYER_ITEM_TYPES 229
#define IDS_LAYER_PROVIDER_NAME 230
#define IDS_MARKUP_MENU_TEXT 231
#define IDS_CALLOUT_MENU_TEXT 1017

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

// Tool prompts the module manager writes to the host's status line.
#define IDS_PROMPT_LINE 160
#define IDS_PROMPT_SELECT 161
#define IDS_PROMPT_POLYLINE 162
#define IDS_PROMPT_FREEHAND 163
#define IDS_PROMPT_POLYGON 164
#define IDS_PROMPT_TEXT 165
#define IDS_PROMPT_ELLIPSE 166
#define IDS_PROMPT_RECTANGLE 167
#define IDS_PROMPT_TEXT_ANCHORED 168
#define IDS_PROMPT_FILLED_POLYGON 177
#define IDS_PROMPT_FILLED_ELLIPSE 184
#define IDS_PROMPT_FILLED_RECTANGLE 191
#define IDS_PROMPT_SHAPE_ANCHORED 197
#define IDS_PROMPT_INSET_IMAGE 201
#define IDS_PROMPT_CALLOUT_PLACED 240
#define IDS_PROMPT_CALLOUT_ANCHORED 241
#define IDS_PROMPT_SELECT_CALLOUT 2066

// The earlier edition's tool prompts (the drawing tools use the ones between).
#define IDS_PROMPT_LINE_EARLIER 32808
#define IDS_PROMPT_SELECT_EARLIER 32809
#define IDS_PROMPT_POLYLINE_EARLIER 32810
#define IDS_PROMPT_FREEHAND_EARLIER 32811
#define IDS_PROMPT_POLYGON_EARLIER 32812
#define IDS_PROMPT_TEXT_EARLIER 32813
#define IDS_PROMPT_ELLIPSE_EARLIER 32814
#define IDS_PROMPT_RECTANGLE_EARLIER 32815
#define IDS_PROMPT_TEXT_ANCHORED_EARLIER 32816
#define IDS_PROMPT_FILLED_POLYGON_EARLIER 32825
#define IDS_PROMPT_FILLED_ELLIPSE_EARLIER 32832
#define IDS_PROMPT_FILLED_RECTANGLE_EARLIER 32839
#define IDS_PROMPT_SHAPE_ANCHORED_EARLIER 32845
#define IDS_PROMPT_INSET_IMAGE_EARLIER 32874

// Context menus of the symbol manager dialog.
#define IDM_SYMBOL_CONTEXT_MENU 264
#define IDM_CATEGORY_CONTEXT_MENU 265

// Dialogs: the text dialogs and the remove-all confirmation, the symbol manager, its new-category
// and copy-to-category dialogs.
#define IDD_TEXT_DIALOG 114
#define IDD_REMOVE_ALL_DIALOG 120
#define IDD_FLOAT_TEXT_DIALOG 131
#define IDD_SYMBOL_MANAGER_DIALOG 242
#define IDD_NEW_CATEGORY_DIALOG 247
#define IDD_COPY_SYMBOLS_DIALOG 266

// The tools' cursors (group-cursor resources), by the shape each shows.
#define IDC_TOOL_LINE 122
#define IDC_TOOL_RECTANGLE 124
#define IDC_TOOL_FILLED_RECTANGLE 126
#define IDC_TOOL_ELLIPSE 128
#define IDC_TOOL_FILLED_ELLIPSE 130
#define IDC_TOOL_POLYLINE 133
#define IDC_TOOL_POLYGON 134
#define IDC_TOOL_FREEHAND 135
#define IDC_TOOL_TEXT 136
#define IDC_TOOL_CIRCLE 137
#define IDC_TOOL_FILLED_CIRCLE 138
#define IDC_TOOL_SQUARE 139
#define IDC_TOOL_FILLED_SQUARE 140
#define IDC_TOOL_FILLED_POLYGON 141
#define IDC_TOOL_ANCHOR 142
#define IDC_TOOL_INSET_IMAGE 145

// The picture of a new symbol category that has none of its own.
#define IDB_DEFAULT_CATEGORY 259
// The white picture with a one-pixel black frame every symbol picture is drawn into.
#define IDB_SYMBOL_FRAME 244

// The messages of a symbol picture that cannot be made.
#define IDS_BITMAP_NOT_LOADED 249
#define IDS_IMAGE_TYPE_UNKNOWN 250
#define IDS_IMAGE_FORMAT_UNSUPPORTED 252

// The symbol library: its index files' names, the built-in category and its messages.
#define IDS_NO_QAS_SERVICE 246
#define IDS_SYMBOL_INDEX_FILE 255
#define IDS_CATEGORY_INDEX_FILE 256
#define IDS_CATTOSYMBOL_INDEX_FILE 257
#define IDS_ALL_SYMBOLS 2057
#define IDS_THUMBNAILER_NOT_STARTED 2068
#define IDS_SYMBOL_INDEX_DAMAGED 2090
#define IDS_SYMBOL_INDEX_UNREADABLE 2091

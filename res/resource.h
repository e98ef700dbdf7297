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

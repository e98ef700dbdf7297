// The enumerations of the module's type library that its interfaces carry: the shape types of
// both modes, anchor and fill modes, the active mode, and the undo step types. COM enumerations
// are 32-bit.
#pragma once

#include "platform/base/Types.h"

enum annotationType : LONG {
    ANNOVEX_SELECT = 0,
    ANNOVEX_TEXT = 1,
    ANNOVEX_LINE = 2,
    ANNOVEX_POLYLINE = 3,
    ANNOVEX_FREEHAND_LINE = 4,
    ANNOVEX_RECTANGLE = 5,
    ANNOVEX_POLYGON = 6,
    ANNOVEX_ELLIPSE = 7,
    ANNOVEX_INSET_IMAGE = 8,
    PINNOTE_CALLOUT = 9,
    PINNOTE_SELECT = 10,
};

// 0 floats on the view; 1 is anchored to a part.
enum annotationAnchorType : LONG {
    ANNOVEX_FLOAT = 0,
    ANNOVEX_ANCHOR = 1,
};

// 0 draws outlines only; 1 is filled.
enum annotationFillType : LONG {
    ANNOVEX_WIREFRAME = 0,
    ANNOVEX_FILL = 1,
};

enum MARKUP_MODE : LONG {
    ANNOVEX_MODE = 0,
    PINNOTE_MODE = 1,
};

enum AnnovexUndoRedoType : LONG {
    ID_ANNOVEX_UNDOREDO_CHANGE = 0,
    ID_ANNOVEX_UNDOREDO_CREATE = 1,
    ID_ANNOVEX_UNDOREDO_DELETE = 2,
};

static_assert(sizeof(annotationType) == 4 && sizeof(MARKUP_MODE) == 4);

// The part of the image-list API the module's list views use: a row of same-sized pictures, each
// a copy of the bitmap it was added from (the caller keeps and frees its own), drawn onto device
// contexts. Handles are checked, so destroying a list twice fails instead of freeing twice.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Types.h"
#include "platform/controls/CommonControls.h"
#include "platform/gdi/GdiHandles.h"

inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;
inline constexpr UINT ILD_MASK = 0x0010;

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
// Grows (with empty pictures) or shrinks the list to a count.
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height);
// Adds the picture (cut or padded to the list's size); the index, or -1.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour);
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// Removes one picture, or every picture for -1.
BOOL ImageList_Remove(HIMAGELIST list, int index);
inline BOOL ImageList_RemoveAll(HIMAGELIST list) {
    return ImageList_Remove(list, -1);
}
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC target, int x, int y, UINT style);
// A new bitmap holding a copy of one picture, for tests and callers that read pixels.
HBITMAP ImageList_CopyBitmap(HIMAGELIST list, int index);

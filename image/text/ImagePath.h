// Path helpers of the image library: existence, absolute form, and the conversion of the
// Windows-form paths the module passes around to the separators of the file system.
#pragma once

#include <string>

#include "image/text/ImageString.h"

// True when a file or folder of that name exists.
bool PathExists(LPCSTR path);

// The path made absolute against the current directory; a path beginning with "/" or "\" or
// with ":" as its second character is kept as it is; a null path gives the current directory.
ImageString AbsolutePathString(LPCSTR path);

// The path as the file system takes it, through the platform's conversion: both separators
// become "/" and a drive letter names the one root (C:\img\a.bmp is /img/a.bmp).
std::string NativeFilePath(LPCSTR path);

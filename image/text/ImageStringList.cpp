// Assignment and indexed access of ImageStringList.
#include "image/text/ImageStringList.h"

// Replaces the list's contents or reads one entry; self-assignment must return before Clear, which
// would otherwise empty the very list being copied.
ImageStringList& ImageStringList::operator=(const ImageStringList& other) {
    if (&other == this)
        return *this;
    Clear();
    for (const ImageString& text : other.strings_)
        Append(text);
    return *this;
}

ImageString ImageStringList::GetAt(int index) const {
    if (index < 0 || index >= GetCount())
        return ImageString();
    // std::list has no random access, so reaching index takes that many steps.
    auto it = strings_.begin();
    for (int i = 0; i < index; ++i)
        ++it;
    return *it;
}

// A list of ImageStrings in order of appending; the metadata keys and values of an image are
// two such lists of equal length.
#pragma once

#include <list>

#include "image/text/ImageString.h"

class ImageStringList {
public:
    using const_iterator = std::list<ImageString>::const_iterator;

    ImageStringList() = default;
    ImageStringList(const ImageStringList& other) = default;
    // Clears this list, then appends a copy (sharing the text) of every string of the other.
    ImageStringList& operator=(const ImageStringList& other);
    ~ImageStringList() = default;

    void Append(const ImageString& text) { strings_.push_back(text); }
    void Clear() { strings_.clear(); }
    int GetCount() const { return static_cast<int>(strings_.size()); }
    // The string at index, or an empty string beyond the list.
    ImageString GetAt(int index) const;

    const_iterator begin() const { return strings_.begin(); }
    const_iterator end() const { return strings_.end(); }

private:
    std::list<ImageString> strings_;
};

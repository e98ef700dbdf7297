// The entries of a combo box or list box: texts with item data and selection flags, kept in
// insertion order or sorted without regard to case, and searched as the two classes search
// (a prefix or a whole text, without regard to case, from after a start index, wrapping).
#pragma once

#include <strings.h>

#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace controls {

struct Entry {
    std::string text;
    LPARAM data = 0;
    bool selected = false;
};

class EntryList {
public:
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Valid(WPARAM index) const { return static_cast<std::size_t>(index) < entries_.size(); }
    Entry& At(WPARAM index) { return entries_[static_cast<std::size_t>(index)]; }
    const Entry& At(WPARAM index) const { return entries_[static_cast<std::size_t>(index)]; }
    std::vector<Entry>& All() { return entries_; }
    const std::vector<Entry>& All() const { return entries_; }

    // Adds at the end, or in order for a sorted list (after entries that compare equal).
    int Add(const std::string& text, bool sorted) {
        std::size_t at = entries_.size();
        if (sorted) {
            at = 0;
            while (at < entries_.size() && strcasecmp(entries_[at].text.c_str(), text.c_str()) <= 0)
                ++at;
        }
        return Insert(static_cast<int>(at), text);
    }
    // Inserts before an index; -1 appends. The index, or -1 when invalid.
    int Insert(int index, const std::string& text) {
        if (index < -1 || index > Count())
            return -1;
        if (index == -1)
            index = Count();
        entries_.insert(entries_.begin() + index, Entry{text, 0, false});
        return index;
    }
    bool Delete(WPARAM index) {
        if (!Valid(index))
            return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }
    void Clear() { entries_.clear(); }

    // The first entry after `start` (-1: from the beginning) whose text begins with (or, exact,
    // equals) the text, without regard to case; -1 when none.
    int Find(WPARAM start, const char* text, bool exact) const {
        if (text == nullptr || entries_.empty())
            return -1;
        const int count = Count();
        const int first = Valid(start) ? static_cast<int>(start) + 1 : 0;
        const std::size_t length = std::char_traits<char>::length(text);
        for (int step = 0; step < count; ++step) {
            const Entry& entry = entries_[static_cast<std::size_t>((first + step) % count)];
            const bool match = exact ? strcasecmp(entry.text.c_str(), text) == 0
                                     : strncasecmp(entry.text.c_str(), text, length) == 0;
            if (match)
                return (first + step) % count;
        }
        return -1;
    }

    // Copies an entry's text with its terminator into a caller's buffer (sized by its length).
    LRESULT CopyText(WPARAM index, LPARAM buffer) const {
        if (!Valid(index))
            return -1;
        const std::string& text = At(index).text;
        if (buffer != 0) {
            char* out = reinterpret_cast<char*>(buffer);
            text.copy(out, text.size());
            out[text.size()] = '\0';
        }
        return static_cast<LRESULT>(text.size());
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace controls

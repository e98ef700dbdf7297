// The MFC 8-bit string on a standard string, with MFC's clamping of indices and counts.
#include "platform/mfc/CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/base/NameCompare.h"
#include "platform/kernel/FormatMessage.h"

namespace {

// Implements an 8-bit string whose text lives in one std::string, text_. Null pointers mostly pass
// through OrEmpty and negative numbers through ToIndex, so the editing and slicing methods work on
// clamped values. Comparisons and searches use C string functions and stop at the first 0, while
// lengths and slices count the characters stored. Callers who write through GetBuffer must call
// ReleaseBuffer afterwards to settle the length again.
bool IsTrimSpace(char ch) {
    // The C locale's isspace: blank, tab, line feed, vertical tab, form feed, carriage return.
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

const char* OrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

int CompareBytes(const std::string& a, const char* b) {
    // strcmp compares as unsigned char.
    return std::strcmp(a.c_str(), OrEmpty(b));
}

// Clamps before the cast, since -1 turned straight into size_t would become the largest value.
size_t ToIndex(int value) {
    return static_cast<size_t>(std::max(value, 0));
}

}  // namespace

CString::CString(const char* text) : text_(OrEmpty(text)) {}

// Copies exactly length characters, zeros included, so the source must have that many readable. A
// null text or a length of 0 or less gives an empty string.
CString::CString(const char* text, int length) {
    if (text != nullptr && length > 0) {
        text_.assign(text, ToIndex(length));
    }
}

CString::CString(char ch, int repeat) : text_(ToIndex(repeat), ch) {}

CString& CString::operator=(const char* text) {
    text_ = OrEmpty(text);
    return *this;
}

CString& CString::operator=(char ch) {
    text_.assign(1, ch);
    return *this;
}

// Appends the stored characters, embedded zeros included; the overload for a plain pointer stops
// at the first 0.
CString& CString::operator+=(const CString& text) {
    text_ += text.text_;
    return *this;
}

CString& CString::operator+=(const char* text) {
    text_ += OrEmpty(text);
    return *this;
}

CString& CString::operator+=(char ch) {
    text_ += ch;
    return *this;
}

// An index outside the text reads as 0, the same as the terminator would, and SetAt ignores such
// an index.
char CString::GetAt(int index) const {
    if (index < 0 || index >= GetLength()) {
        return '\0';
    }
    return text_[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
    if (index >= 0 && index < GetLength()) {
        text_[static_cast<size_t>(index)] = ch;
    }
}

int CString::Compare(const char* text) const {
    return CompareBytes(text_, text);
}

// Reading past the end of text_ yields 0, so the shorter string sorts first: "ab" against "ABC" is
// equal for two places, then 0 meets 'c' and the result is -1. Both reaching 0 together means
// equal.
int CString::CompareNoCase(const char* text) const {
    const char* other = OrEmpty(text);
    for (size_t i = 0;; ++i) {
        const auto a = static_cast<unsigned char>(AsciiLower(i < text_.size() ? text_[i] : '\0'));
        const auto b = static_cast<unsigned char>(AsciiLower(other[i]));
        if (a != b) {
            return a < b ? -1 : 1;
        }
        if (a == 0) {
            return 0;
        }
    }
}

// The searches are the C library's, as MFC's are: they end at the first 0, and a search for
// the character 0 finds the terminator.
int CString::Find(char ch, int start) const {
    if (start < 0 || start >= GetLength()) {
        return -1;
    }
    return IndexOf(std::strchr(text_.c_str() + start, ch));
}

int CString::Find(const char* sub, int start) const {
    // A start equal to the length is allowed here, unlike in the character search: it points at
    // the terminator, where an empty sub still matches.
    if (sub == nullptr || start < 0 || start > GetLength()) {
        return -1;
    }
    return IndexOf(std::strstr(text_.c_str() + start, sub));
}

int CString::ReverseFind(char ch) const {
    return IndexOf(std::strrchr(text_.c_str(), ch));
}

int CString::FindOneOf(const char* set) const {
    return IndexOf(std::strpbrk(text_.c_str(), OrEmpty(set)));
}

CString CString::Left(int count) const {
    return Mid(0, count);
}

// The full length is more than can remain after first, and substr cuts it: "hello" from 2 asks for
// 5 characters and gets "llo".
CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    // substr throws when the start lies beyond the size, so the start is capped: "abc" from 7
    // starts at 3 and gives an empty string. A negative first becomes 0 without shortening count,
    // so Mid(-2, 3) of "abcdef" is "abc".
    const size_t from = std::min(ToIndex(first), text_.size());
    CString result;
    result.text_ = text_.substr(from, ToIndex(count));
    return result;
}

CString CString::Right(int count) const {
    // Capping keeps the subtraction below from wrapping: Right(10) of "abcdef" takes 6 and starts
    // at 0.
    const size_t take = std::min(ToIndex(count), text_.size());
    CString result;
    result.text_ = text_.substr(text_.size() - take);
    return result;
}

// Keeps the text before the first character found in set: "key=1" with "=" gives "key". A null set
// excludes nothing.
CString CString::SpanExcluding(const char* set) const {
    return Left(static_cast<int>(std::strcspn(text_.c_str(), OrEmpty(set))));
}

// A null set matches no character and so gives an empty string.
CString CString::SpanIncluding(const char* set) const {
    return Left(static_cast<int>(std::strspn(text_.c_str(), OrEmpty(set))));
}

CString& CString::MakeLower() {
    std::transform(text_.begin(), text_.end(), text_.begin(), AsciiLower<char>);
    return *this;
}

CString& CString::MakeUpper() {
    std::transform(text_.begin(), text_.end(), text_.begin(), AsciiUpper<char>);
    return *this;
}

CString& CString::TrimLeft() {
    const auto first = std::find_if_not(text_.begin(), text_.end(), IsTrimSpace);
    text_.erase(text_.begin(), first);
    return *this;
}

CString& CString::TrimLeft(char target) {
    // When the text consists of target alone the search returns npos, which min turns into the
    // size, so everything is erased.
    text_.erase(0, std::min(text_.find_first_not_of(target), text_.size()));
    return *this;
}

CString& CString::TrimLeft(const char* targets) {
    text_.erase(0, std::min(text_.find_first_not_of(OrEmpty(targets)), text_.size()));
    return *this;
}

CString& CString::TrimRight() {
    const auto last = std::find_if_not(text_.rbegin(), text_.rend(), IsTrimSpace);
    // The base of a reverse iterator lies one past the character it refers to: for "ab  " it
    // refers to 'b' and the erase starts at index 2. For blank text it is the beginning, which
    // empties the string.
    text_.erase(last.base(), text_.end());
    return *this;
}

CString& CString::TrimRight(char target) {
    const size_t keep = text_.find_last_not_of(target);
    // For "abxx" trimmed of 'x', keep is 1 and the erase starts at 2. npos means there is nothing
    // to keep.
    text_.erase(keep == std::string::npos ? 0 : keep + 1);
    return *this;
}

CString& CString::TrimRight(const char* targets) {
    const size_t keep = text_.find_last_not_of(OrEmpty(targets));
    text_.erase(keep == std::string::npos ? 0 : keep + 1);
    return *this;
}

CString& CString::Trim() {
    // Cutting the tail first leaves TrimLeft fewer characters to shift; the text comes out the
    // same either way.
    TrimRight();
    return TrimLeft();
}

int CString::Replace(char oldChar, char newChar) {
    int replaced = 0;
    if (oldChar == newChar) {
        return replaced;  // nothing changes, so nothing counts as replaced
    }
    for (char& ch : text_) {
        if (ch == oldChar) {
            ch = newChar;
            ++replaced;
        }
    }
    return replaced;
}

int CString::Replace(const char* oldText, const char* newText) {
    // An empty search text would match at pos without moving it on, and the loop below would not
    // end.
    if (oldText == nullptr || *oldText == '\0') {
        return 0;
    }
    const std::string from(oldText);
    const std::string to(OrEmpty(newText));
    std::string result;
    int replaced = 0;
    size_t pos = 0;
    // Scans the old text while the new one grows apart from it, so inserted text is not searched
    // again and matches do not overlap. Replacing "aa" by "b" in "aaa" matches at 0, moves pos to
    // 2, and the leftover "a" makes "ba" with a count of 1.
    for (size_t at = text_.find(from); at != std::string::npos; at = text_.find(from, pos)) {
        result.append(text_, pos, at - pos);
        result += to;
        pos = at + from.size();
        ++replaced;
    }
    result.append(text_, pos, std::string::npos);
    text_ = std::move(result);
    return replaced;
}

// Grows the text with zeros to minLength but does not shrink it, so GetLength reports the padded
// size until ReleaseBuffer. "abc" with 10 has length 10, and ReleaseBuffer(-1) brings it back to
// 3. The pointer belongs to text_ and may become invalid once the string is changed.
char* CString::GetBuffer(int minLength) {
    if (ToIndex(minLength) > text_.size()) {
        text_.resize(ToIndex(minLength), '\0');
    }
    return text_.data();
}

char* CString::GetBufferSetLength(int length) {
    text_.resize(ToIndex(length), '\0');
    return text_.data();
}

// A negative length means up to the first 0 in the buffer. A larger length than the buffer holds
// is cut to its size, so the text does not grow here.
void CString::ReleaseBuffer(int newLength) {
    // The buffer has text_.size() characters and the standard string's terminator behind them.
    const size_t length = newLength < 0 ? std::strlen(text_.c_str())
                                        : std::min(static_cast<size_t>(newLength), text_.size());
    text_.resize(length);
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatMessageV(format, &args);
    va_end(args);
}

void CString::FormatMessageV(const char* format, va_list* arguments) {
    std::string text;
    platform_kernel::FormatMessageInserts(format, arguments, text);
    // The result is built apart from text_, so an insert may point at this string's own
    // characters.
    text_ = std::move(text);
}

void CString::FormatV(const char* format, va_list args) {
    if (format == nullptr) {
        text_.clear();
        return;
    }
    va_list measure;
    // Measuring consumes its argument list, so it gets a copy and args stays fresh for the second
    // pass.
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A negative count reports a formatting error, and the string is left empty.
    if (needed < 0) {
        text_.clear();
        return;
    }
    std::string result(static_cast<size_t>(needed), '\0');
    // The extra 1 is room for the terminator, which falls on the string's own. "%d items" with 12
    // needs 8 characters, and the call may write 9.
    std::vsnprintf(result.data(), result.size() + 1, format, args);
    text_ = std::move(result);
}

CString operator+(const CString& a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const char* b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(char a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

bool operator==(const CString& a, const CString& b) {
    return a.Compare(b) == 0;
}
bool operator==(const CString& a, const char* b) {
    return a.Compare(b) == 0;
}
// With the plain text on the left the operands are swapped, which does not matter for equality but
// turns the sign round in the ordering operators below.
bool operator==(const char* a, const CString& b) {
    return b.Compare(a) == 0;
}
bool operator!=(const CString& a, const CString& b) {
    return !(a == b);
}
bool operator!=(const CString& a, const char* b) {
    return !(a == b);
}
bool operator!=(const char* a, const CString& b) {
    return !(a == b);
}
bool operator<(const CString& a, const CString& b) {
    return a.Compare(b) < 0;
}
bool operator<(const CString& a, const char* b) {
    return a.Compare(b) < 0;
}
// a < b holds when b compares greater than a: for "a" and "b", Compare is called on "b" and
// returns a positive value, so the result is true.
bool operator<(const char* a, const CString& b) {
    return b.Compare(a) > 0;
}
bool operator>(const CString& a, const CString& b) {
    return a.Compare(b) > 0;
}
bool operator>(const CString& a, const char* b) {
    return a.Compare(b) > 0;
}
bool operator>(const char* a, const CString& b) {
    return b.Compare(a) < 0;
}
bool operator<=(const CString& a, const CString& b) {
    return a.Compare(b) <= 0;
}
bool operator<=(const CString& a, const char* b) {
    return a.Compare(b) <= 0;
}
bool operator<=(const char* a, const CString& b) {
    return b.Compare(a) >= 0;
}
bool operator>=(const CString& a, const CString& b) {
    return a.Compare(b) >= 0;
}
bool operator>=(const CString& a, const char* b) {
    return a.Compare(b) >= 0;
}
bool operator>=(const char* a, const CString& b) {
    return b.Compare(a) <= 0;
}

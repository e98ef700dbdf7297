// The MFC 8-bit string the module and the host's string class stand on: the operations the
// module calls, with MFC's results for out-of-range indices and counts (clamped, never an error).
#pragma once

#include <cstdarg>
#include <string>

#include "platform/base/Types.h"

class CString {
public:
    CString() = default;
    CString(const char* text);  // NOLINT: implicit as in MFC; a null text is empty
    CString(const char* text, int length);
    explicit CString(char ch, int repeat = 1);
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* text);
    CString& operator=(char ch);

    CString& operator+=(const CString& text);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }
    // The character at an index; an index outside the string gives 0, as reading the terminator.
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);
    operator const char*() const { return text_.c_str(); }  // NOLINT: MFC's LPCTSTR conversion

    // strcmp and _stricmp order: negative, 0 or positive. The case-blind form folds ASCII only.
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;

    // Index or -1. A start outside the string gives -1; an empty substring is found at the start,
    // and the character 0 at the terminator.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    // Counts below 0 count as 0, counts past the end stop at the end.
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanExcluding(const char* set) const;
    CString SpanIncluding(const char* set) const;

    // ASCII letters only, as the C locale's _strlwr and _strupr.
    CString& MakeLower();
    CString& MakeUpper();

    CString& TrimLeft();
    CString& TrimLeft(char target);
    CString& TrimLeft(const char* targets);
    CString& TrimRight();
    CString& TrimRight(char target);
    CString& TrimRight(const char* targets);
    CString& Trim();

    // Returns the number of replacements; an empty or null old text, or a character replaced by
    // itself, replaces nothing.
    int Replace(char oldChar, char newChar);
    int Replace(const char* oldText, const char* newText);

    // A writable buffer of at least minLength characters and a terminator, holding the text;
    // ReleaseBuffer(-1) takes the length up to the first 0, another length is used as given
    // (up to the buffer's size).
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    // FormatMessage's numbered inserts ("%1!d!", "%1!s!": platform/kernel/FormatMessage.h), the
    // arguments in insert-number order; a malformed format leaves the string empty.
    void FormatMessage(const char* format, ...);
    void FormatMessageV(const char* format, va_list* arguments);

    // The text as a standard string, for the platform's own layers.
    const std::string& str() const { return text_; }

private:
    // The index of a character of this string found by a C search, or -1 for none.
    int IndexOf(const char* found) const {
        return found == nullptr ? -1 : static_cast<int>(found - text_.c_str());
    }

    std::string text_;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const char* b);
bool operator<(const char* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, const char* b);
bool operator>(const char* a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, const char* b);
bool operator<=(const char* a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, const char* b);
bool operator>=(const char* a, const CString& b);

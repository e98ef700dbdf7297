// The host installation's 8-bit string class: the MFC string with its semantics, plus a count of
// characters. Text is in the ANSI code page (Windows-1252), one byte per character.
#pragma once

#include "platform/mfc/CString.h"

class CZELString : public CString {
public:
    CZELString() = default;
    CZELString(const char* text) : CString(text) {}     // NOLINT: implicit as the MFC string
    CZELString(const CString& text) : CString(text) {}  // NOLINT
    CZELString(const CZELString&) = default;
    CZELString(CZELString&&) noexcept = default;
    ~CZELString() = default;

    CZELString& operator=(const CZELString&) = default;
    CZELString& operator=(CZELString&&) noexcept = default;
    CZELString& operator=(const CString& text);
    CZELString& operator=(const char* text);

    // Characters, not bytes; in Windows-1252 every byte is one character.
    int GetCharCount() const { return GetLength(); }

    CZELString Left(int count) const { return CString::Left(count); }
    CZELString Mid(int first) const { return CString::Mid(first); }
    CZELString Mid(int first, int count) const { return CString::Mid(first, count); }
    CZELString Right(int count) const { return CString::Right(count); }
    CZELString SpanExcluding(const char* set) const { return CString::SpanExcluding(set); }
    CZELString& MakeLower();
};

CZELString operator+(const CZELString& a, const CZELString& b);
CZELString operator+(const CZELString& a, const char* b);
CZELString operator+(const char* a, const CZELString& b);
CZELString operator+(const CZELString& a, const CString& b);
CZELString operator+(const CString& a, const CZELString& b);

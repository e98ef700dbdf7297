// The host installation's string class over the MFC string.
#include "hostapi/ZELString.h"

// Assignment, lower-casing and concatenation are handed to the MFC string, and the results come
// back as CZELString so that chained expressions keep the derived type.
CZELString& CZELString::operator=(const CString& text) {
    CString::operator=(text);
    return *this;
}

CZELString& CZELString::operator=(const char* text) {
    CString::operator=(text);
    return *this;
}

// Lowers this string in place; the returned reference is the same object, not a copy.
CZELString& CZELString::MakeLower() {
    CString::MakeLower();
    return *this;
}

// The casts select CString's own operator+; without them the call would resolve to this overload
// again and recurse endlessly. The CString sum becomes a CZELString through the implicit
// constructor.
CZELString operator+(const CZELString& a, const CZELString& b) {
    return static_cast<const CString&>(a) + static_cast<const CString&>(b);
}

CZELString operator+(const CZELString& a, const char* b) {
    return static_cast<const CString&>(a) + b;
}

CZELString operator+(const char* a, const CZELString& b) {
    return a + static_cast<const CString&>(b);
}

CZELString operator+(const CZELString& a, const CString& b) {
    return static_cast<const CString&>(a) + b;
}

// Only b needs the cast, since a is already a plain CString.
CZELString operator+(const CString& a, const CZELString& b) {
    return a + static_cast<const CString&>(b);
}

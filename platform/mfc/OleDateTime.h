// The part of MFC's COleDateTime the module calls: a date and time built from its fields, its
// validity, and its text in the user's default locale. The user's locale here is English
// (United States): "M/d/yyyy" and "h:mm:ss AM" or "PM", the time left out at midnight, as
// COleDateTime::Format(0, LANG_USER_DEFAULT) writes it there.
#pragma once

#include "platform/base/Types.h"
#include "platform/mfc/CString.h"

using LCID = DWORD;
inline constexpr LCID LANG_USER_DEFAULT = 0x0400;

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    // Invalid unless year is 100 to 9999, month 1 to 12, day within the month, hour below 24
    // and minute and second below 60.
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    DateTimeStatus GetStatus() const { return status_; }
    // "Invalid DateTime" for a value that is not valid; flags and locale beyond the default
    // ones are not offered.
    CString Format(DWORD flags = 0, LCID locale = LANG_USER_DEFAULT) const;

private:
    DateTimeStatus status_ = null;
    int year_ = 1899, month_ = 12, day_ = 30, hour_ = 0, minute_ = 0, second_ = 0;
};

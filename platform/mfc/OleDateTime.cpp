// Date and time fields checked as the OLE date conversion checks them, written in the
// user's default locale.
#include "platform/mfc/OleDateTime.h"

#include <cstdio>

namespace {

// Builds a date and time from separate fields and writes it as text; the constructor sets the
// status that Format obeys, and the fields keep their defaults unless all the arguments pass.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table unchecked, so it must be 1 to 12. February 2000 gives 29,
    // February 1900 gives 28.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    const bool fields = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                        hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
                        second < 60;
    // The && calls DaysInMonth only once the month is known to be in range.
    status_ = fields && day <= DaysInMonth(year, month) ? valid : invalid;
    if (status_ == valid) {
        year_ = year;
        month_ = month;
        day_ = day;
        hour_ = hour;
        minute_ = minute;
        second_ = second;
    }
}

CString COleDateTime::Format(DWORD, LCID) const {
    if (status_ == null)
        return CString();
    if (status_ != valid)
        return CString("Invalid DateTime");
    char text[64];
    int length = std::snprintf(text, sizeof text, "%d/%d/%d", month_, day_, year_);
    if (hour_ != 0 || minute_ != 0 || second_ != 0) {
        // Hours 0 and 12 both show as 12: 0:05:00 becomes 12:05:00 AM, and 13:05:00 becomes
        // 1:05:00 PM.
        const int hour12 = hour_ % 12 == 0 ? 12 : hour_ % 12;
        std::snprintf(text + length, sizeof text - static_cast<size_t>(length), " %d:%02d:%02d %s",
                      hour12, minute_, second_, hour_ < 12 ? "AM" : "PM");
    }
    return CString(text);
}

// COleDateTime's fields checked as OLE dates check them, and written in the user's default
// locale: the date alone at midnight, a 12-hour time otherwise, "Invalid DateTime" for a
// value that is no date.
#include "platform/mfc/OleDateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OleDateTimeTests, FormatsInTheUsersLocale) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* text;
    };
    const Case cases[] = {
        {2005, 8, 25, 0, 0, 0, "8/25/2005"},
        {2005, 8, 25, 13, 5, 9, "8/25/2005 1:05:09 PM"},
        {2005, 8, 25, 0, 0, 1, "8/25/2005 12:00:01 AM"},
        {2005, 12, 31, 12, 0, 0, "12/31/2005 12:00:00 PM"},
        {2004, 2, 29, 0, 0, 0, "2/29/2004"},
        {2005, 0, 25, 0, 0, 0, "Invalid DateTime"},
        {2005, 13, 1, 0, 0, 0, "Invalid DateTime"},
        {2005, 2, 29, 0, 0, 0, "Invalid DateTime"},
        {1900, 2, 29, 0, 0, 0, "Invalid DateTime"},
        {2005, 8, 25, 24, 0, 0, "Invalid DateTime"},
        {99, 1, 1, 0, 0, 0, "Invalid DateTime"},
    };
    for (const Case& c : cases) {
        const COleDateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(std::string(date.Format(0, LANG_USER_DEFAULT)), c.text) << c.text;
        EXPECT_EQ(date.GetStatus() == COleDateTime::valid,
                  std::string(c.text) != "Invalid DateTime");
    }
}

}  // namespace

// FormatMessage's inserts as the module's messages use them: typed and untyped inserts in any
// order and repeated, printf layouts, the escapes, and formats that must read no argument at
// all (malformed, a gap in the numbers, one number with two types); the buffer of the kernel
// call, and CString::FormatMessage over the same expansion.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/HResult.h"
#include "platform/kernel/FormatMessage.h"
#include "platform/kernel/LastError.h"
#include "platform/mfc/CString.h"

namespace {

std::string Expanded(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = "untouched";
    const bool ok = platform_kernel::FormatMessageInserts(format, &args, out);
    va_end(args);
    return ok ? out : "<refused>";
}

TEST(FormatMessageTest, InsertsAndEscapes) {
    struct Case {
        std::string got;
        const char* expected;
    };
    const Case cases[] = {
        {Expanded("greater than %1!d! parts.", 500), "greater than 500 parts."},
        {Expanded("Unable to write file\n%1!s!.\nCheck", "C:\\out.htm"),
         "Unable to write file\nC:\\out.htm.\nCheck"},
        {Expanded("%1!s! %2!s!", "Part", "Attributes"), "Part Attributes"},
        {Expanded("%2 before %1", "one", "two"), "two before one"},
        {Expanded("%1!d!/%1!d!", -7), "-7/-7"},
        {Expanded("[%1!5d!][%1!-5d!][%1!05d!][%1!+d!]", 42), "[   42][42   ][00042][+42]"},
        {Expanded("%1!x! %1!X! %1!#x! %1!o! %1!u!", 255), "ff FF 0xff 377 255"},
        {Expanded("%1!u!", -1), "4294967295"},
        {Expanded("%1!ld! %2!hd!", 70000, 12), "70000 12"},
        {Expanded("%1!.3s!|%1!6s!|%1!c!", "abcdef", 'x'), "<refused>"},  // %1 has two types
        {Expanded("%1!.3s!|%1!6s!", "abcdef"), "abc|abcdef"},
        {Expanded("%1!c!%2!s!", 'Z', "!"), "Z!"},
        {Expanded("100%% sure%.%!% %tok%n", 0), "100% sure.! \tok\r\n"},
        {Expanded("kept%0 and cut"), "kept"},
        {Expanded("a null text: [%1]", static_cast<const char*>(nullptr)), "a null text: []"},
        {Expanded("a text with %1!s! stays text", "%2!s! %n"), "a text with %2!s! %n stays text"},
        {Expanded("no inserts"), "no inserts"},
        // Formats that read no argument: malformed, a gap in the numbers, an unknown type.
        {Expanded("%2!s! without one", "x", "y"), "<refused>"},
        {Expanded("%1!q!", 1), "<refused>"},
        {Expanded("%1!d", 1), "<refused>"},
        {Expanded("%1!*d!", 1, 2), "<refused>"},
        {Expanded("%1!99999d!", 1), "<refused>"},
        {Expanded("%1!I64d!", 1), "<refused>"},
        {Expanded("ends with %"), "<refused>"},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(row.got, row.expected);
    }
}

TEST(FormatMessageTest, KernelCallWritesWithinItsBuffer) {
    char buffer[8];
    const DWORD_PTR values[] = {12, reinterpret_cast<DWORD_PTR>("abc")};
    va_list* array = reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(values));
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, "%1!d!:%2",
                             0, 0, buffer, sizeof(buffer), array),
              6u);
    EXPECT_STREQ(buffer, "12:abc");
    // One character too many for the buffer: nothing but the terminator.
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                             "%1!d!:%2!s!!", 0, 0, buffer, 6, array),
              0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS, "%1 as", 0,
                             0, buffer, sizeof(buffer), nullptr),
              5u);
    EXPECT_STREQ(buffer, "%1 as");
    // Message tables are not among the sources.
    EXPECT_EQ(FormatMessageA(0, "x", 0, 0, buffer, sizeof(buffer), nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(FormatMessageTest, CStringFormatMessage) {
    CString text("old");
    text.FormatMessage("%1!d! of %2!s!", 3, "four");
    EXPECT_EQ(text, "3 of four");
    text.FormatMessage("%3!s!", "gap");
    EXPECT_EQ(text, "");
}

}  // namespace

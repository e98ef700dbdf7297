// The MFC string's results for the operations the module calls, including MFC's clamping of
// indices and counts that the callers rely on instead of checking.
#include "platform/mfc/CString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A null pointer makes an empty string, and the fill constructor takes the character first and the
// repeat count second.
TEST(CStringTests, ConstructsAndConcatenates) {
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_EQ(CString("abcdef", 3), "abc");
    EXPECT_EQ(CString('x', 3), "xxx");
    CString text = "ab";
    text += "cd";
    text += 'e';
    text += CString("f");
    EXPECT_EQ(text, "abcdef");
    EXPECT_EQ(text.GetLength(), 6);
    EXPECT_EQ(CString("a") + "b" + 'c', "abc");
    // With a plain literal on the left, the operator cannot be a member of CString, so this covers
    // the form that takes the string as its right operand.
    EXPECT_EQ("x" + CString("y"), "xy");
    EXPECT_STREQ(static_cast<const char*>(text), "abcdef");
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringTests, ComparesAsStrcmpAndStricmp) {
    // The expected numbers are signs only: -1, 0 or 1 for less, equal or greater.
    struct Case {
        const char* a;
        const char* b;
        int compare;
        int compareNoCase;
    };
    // The underscore is 0x5F, above "A" at 0x41 but below "a" at 0x61, so folding to lower case
    // turns the result from 1 to -1.
    const Case cases[] = {
        {"abc", "abc", 0, 0},     {"abc", "ABC", 1, 0}, {"abc", "abd", -1, -1},
        {"ab", "abc", -1, -1},    {"", "", 0, 0},       {"\xE9", "e", 1, 1},  // bytes are unsigned
        {"_", "A", 1, -1},         // _stricmp folds to lower case before comparing
        {"\xC9", "\xE9", -1, -1},  // only ASCII letters fold
    };
    // Comparison functions in the strcmp family promise only the sign of their result, so it is
    // reduced to -1, 0 or 1 before the check.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(CString(c.a).Compare(c.b)), c.compare) << c.a << " " << c.b;
        EXPECT_EQ(sign(CString(c.a).CompareNoCase(c.b)), c.compareNoCase) << c.a << " " << c.b;
    }
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE("b" > CString("a"));
    EXPECT_TRUE(CString("a") != "b");
    EXPECT_TRUE(CString("a") <= "a");
    // A null argument is accepted and sorts before the text.
    EXPECT_EQ(CString("x").CompareNoCase(nullptr), 1);
}

TEST(CStringTests, FindsFromAnIndex) {
    const CString text = "abcabc";
    struct Case {
        const char* sub;
        int start;
        int found;
    };
    // A start equal to the length, 6, is still valid for a string search, so the empty string is
    // found there; 7 and -1 lie outside and give -1. Searching "b" from 2 skips the one at index 1
    // and finds index 4.
    const Case cases[] = {
        {"b", 0, 1}, {"b", 2, 4}, {"b", 5, -1}, {"bc", 4, 4},  {"x", 0, -1},
        {"", 3, 3},  {"", 6, 6},  {"a", 7, -1}, {"a", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text.Find(c.sub, c.start), c.found) << c.sub << " from " << c.start;
    }
    EXPECT_EQ(text.Find('c'), 2);
    EXPECT_EQ(text.Find('c', 3), 5);
    EXPECT_EQ(text.Find('c', 6), -1);  // a character search needs a start inside the text
    EXPECT_EQ(text.Find('a', -2), -1);
    EXPECT_EQ(text.ReverseFind('a'), 3);
    EXPECT_EQ(text.ReverseFind('z'), -1);
    EXPECT_EQ(text.Find(static_cast<const char*>(nullptr)), -1);
    // The argument is a set of characters, not a substring: "x" does not occur, so the first "c"
    // decides.
    EXPECT_EQ(text.FindOneOf("xc"), 2);
}

TEST(CStringTests, ExtractsWithClampedCounts) {
    const CString text = "abcdef";
    struct Case {
        const char* what;
        CString result;
        const char* expected;
    };
    // In Mid(-2, 3) the start is raised to 0 and the count stays 3, giving "abc" and not the
    // single character that would remain if the count shrank with it.
    const Case cases[] = {
        {"Left 2", text.Left(2), "ab"},
        {"Left negative", text.Left(-3), ""},
        {"Left past the end", text.Left(10), "abcdef"},
        {"Mid 2", text.Mid(2), "cdef"},
        {"Mid at the end", text.Mid(6), ""},
        {"Mid past the end", text.Mid(9), ""},
        {"Mid negative start", text.Mid(-2, 3), "abc"},
        {"Mid 1,3", text.Mid(1, 3), "bcd"},
        {"Mid count past the end", text.Mid(4, 10), "ef"},
        {"Mid negative count", text.Mid(1, -1), ""},
        {"Right 2", text.Right(2), "ef"},
        {"Right negative", text.Right(-1), ""},
        {"Right past the end", text.Right(7), "abcdef"},
        {"SpanExcluding", CString("key=value").SpanExcluding("=;"), "key"},
        {"SpanExcluding none", CString("plain").SpanExcluding("=;"), "plain"},
        {"SpanIncluding", CString("123abc").SpanIncluding("0123456789"), "123"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.what;
    }
    EXPECT_EQ(text.GetAt(0), 'a');
    // The index equal to the length reads the terminator, and an index below zero gives the same
    // zero character.
    EXPECT_EQ(text.GetAt(6), '\0');
    EXPECT_EQ(text.GetAt(-1), '\0');
}

TEST(CStringTests, ChangesCaseOfAsciiOnly) {
    CString text = "MiXeD \xC9t\xE9";
    // Both calls change the text in place, so MakeUpper starts from the lowered text; the bytes C9
    // and E9 pass through both unchanged.
    EXPECT_EQ(text.MakeLower(), "mixed \xC9t\xE9");
    EXPECT_EQ(text.MakeUpper(), "MIXED \xC9T\xE9");
}

TEST(CStringTests, TrimsAndReplaces) {
    struct Case {
        CString result;
        const char* expected;
    };
    // A string argument to the trims is a set in which order does not matter: "xyaxy" trimmed on
    // the right by "yx" loses y, then x, and stops at a. A text made up only of trimmed characters
    // becomes empty.
    const Case cases[] = {
        {CString(" \t a b \r\n").TrimLeft(), "a b \r\n"},
        {CString(" \t a b \r\n").TrimRight(), " \t a b"},
        {CString("  a  ").Trim(), "a"},
        {CString("   ").TrimRight(), ""},
        {CString("xxaxx").TrimLeft('x'), "axx"},
        {CString("xxaxx").TrimRight('x'), "xxa"},
        {CString("xyaxy").TrimRight("yx"), "xya"},
        {CString("xyxy").TrimLeft("yx"), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, c.expected);
    }
    CString path = "a/b/c";
    // Replace returns the number of replacements, not the new length.
    EXPECT_EQ(path.Replace('/', '\\'), 2);
    EXPECT_EQ(path, "a\\b\\c");
    CString text = "one two one";
    EXPECT_EQ(text.Replace("one", "1"), 2);
    EXPECT_EQ(text, "1 two 1");
    // An empty search text matches nothing, so the text stays as it was.
    EXPECT_EQ(text.Replace("", "x"), 0);
    // A null replacement deletes each match: "1 two 1" keeps only the middle part with its two
    // spaces.
    EXPECT_EQ(text.Replace("1", nullptr), 2);
    EXPECT_EQ(text, " two ");
    CString overlapping = "aaa";
    // The search goes on after each match, so "aaa" yields one "b" and the last "a" is left over.
    EXPECT_EQ(overlapping.Replace("aa", "b"), 1);
    EXPECT_EQ(overlapping, "ba");
}

TEST(CStringTests, BufferRoundTrip) {
    CString text = "abc";
    // Asking for 16 characters makes room for the 11 of "longer text" and its terminator, and
    // keeps the old text in the buffer.
    char* buffer = text.GetBuffer(16);
    EXPECT_STREQ(buffer, "abc");
    std::strcpy(buffer, "longer text");
    // Without a length, ReleaseBuffer measures up to the terminator, so whoever wrote to the
    // buffer must have left one.
    text.ReleaseBuffer();
    EXPECT_EQ(text, "longer text");

    // A request of 0 still gives the whole present text, and a zero written at index 3 cuts it
    // there.
    buffer = text.GetBuffer(0);
    buffer[3] = '\0';
    text.ReleaseBuffer();
    EXPECT_EQ(text, "lon");

    buffer = text.GetBufferSetLength(5);
    std::memcpy(buffer, "12345", 5);
    // The memcpy writes no terminator of its own; the explicit length sets the end instead.
    text.ReleaseBuffer(2);
    EXPECT_EQ(text, "12");
    text.GetBuffer(4);
    text.ReleaseBuffer(100);  // a length beyond the buffer stops at the buffer
    EXPECT_EQ(text.GetLength(), 4);
}

TEST(CStringTests, FormatsWithPrintfArguments) {
    CString text;
    // "%5.2f" pads 1.50 to five characters, which puts the space after the bracket.
    text.Format("%s=%d (%5.2f) %c%%", "width", -3, 1.5, 'x');
    EXPECT_EQ(text, "width=-3 ( 1.50) x%");
    const std::string longText(5000, 'q');
    text.Format("[%s]", longText.c_str());
    // 5000 characters and two brackets: the result is not limited by a small fixed buffer.
    EXPECT_EQ(text.GetLength(), 5002);
    // A text that looks like a format is only ever an argument.
    text.Format("%s", "%s%n%d");
    EXPECT_EQ(text, "%s%n%d");
}

}  // namespace

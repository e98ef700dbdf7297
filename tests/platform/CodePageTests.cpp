// The ANSI code page is Windows-1252 and UTF-8 converts losslessly; the size and error rules are
// Windows' own, because callers size their buffers by them.
#include "platform/codepage/CodePage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"

namespace {

// Converts in the two passes callers use: the first call, without a buffer, returns the size, and
// the second fills exactly that many units. The explicit length means no terminator is counted or
// written. The input must not be empty, since a zero length is an error.
std::u16string ToWide(UINT codePage, const std::string& bytes) {
    const int needed =
        MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(needed), u'\0');
    const int written = MultiByteToWideChar(codePage, 0, bytes.data(),
                                            static_cast<int>(bytes.size()), out.data(), needed);
    EXPECT_EQ(written, needed);
    return out;
}

// The reverse of ToWide, with the same two passes. The flag goes to both calls and must stay null
// for UTF-8, which refuses it as an invalid parameter.
std::string ToBytes(UINT codePage, const std::u16string& text, BOOL* usedDefault = nullptr) {
    const int needed = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, usedDefault);
    std::string out(static_cast<size_t>(needed), '\0');
    const int written = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                            out.data(), needed, nullptr, usedDefault);
    EXPECT_EQ(written, needed);
    return out;
}

TEST(CodePageTests, AnsiIsWindows1252) {
    struct Case {
        unsigned char byte;
        char16_t unit;
    };
    // The bytes 81, 8D, 8F, 90 and 9D have no printable character in Windows-1252 and map to the
    // control of the same number, while 80 becomes the euro sign. From A0 upwards, byte and unit
    // are equal.
    const Case cases[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, 0x2019}, {0x99, 0x2122}, {0x9D, 0x009D},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x00, 0x0000},
    };
    for (const UINT codePage : {CP_ACP, CP_THREAD_ACP}) {
        for (const Case& c : cases) {
            const std::string byte(1, static_cast<char>(c.byte));
            // The braces turn the byte into a number, so a failure prints its value and not an
            // unreadable character.
            EXPECT_EQ(ToWide(codePage, byte), std::u16string(1, c.unit)) << int{c.byte};
            EXPECT_EQ(ToBytes(codePage, std::u16string(1, c.unit)), byte) << int{c.byte};
        }
    }
}

TEST(CodePageTests, EveryAnsiByteRoundTrips) {
    std::string all;
    // The counter is an int because a byte could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const std::u16string wide = ToWide(CP_ACP, all);
    ASSERT_EQ(wide.size(), 256u);
    // Starting from TRUE shows that the call clears the flag when every character has a byte.
    BOOL usedDefault = TRUE;
    EXPECT_EQ(ToBytes(CP_ACP, wide, &usedDefault), all);
    EXPECT_EQ(usedDefault, FALSE);
}

TEST(CodePageTests, CharactersOutsideAnsiBecomeTheDefaultCharacter) {
    struct Case {
        std::u16string text;
        std::string expected;
    };
    const Case cases[] = {
        {u"\u0100", "?"},      // no best fit to "A"
        {u"a\u4E2Db", "a?b"},  // CJK
        {u"\u0080", "?"},      // a C1 control whose byte holds the euro sign
        {u"\U0001F600", "?"},  // a surrogate pair is one character
        {std::u16string(1, static_cast<char16_t>(0xD800)), "?"},  // a lone surrogate half
    };
    for (const Case& c : cases) {
        // Starting from FALSE shows that the call sets the flag; the test above checks the other
        // direction.
        BOOL usedDefault = FALSE;
        EXPECT_EQ(ToBytes(CP_ACP, c.text, &usedDefault), c.expected);
        EXPECT_EQ(usedDefault, TRUE);
    }
    char out[4] = {};
    // The caller's default character takes the place of the question mark, and the flag pointer
    // may be null.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u4E2D", 1, out, 4, "*", nullptr), 1);
    EXPECT_EQ(out[0], '*');
}

TEST(CodePageTests, Utf8RoundTrips) {
    const std::u16string samples[] = {u"plain", u"caf\u00E9 \u20AC", u"\u4E2D\u6587",
                                      u"\U0001F600 and \U0010FFFF"};
    for (const std::u16string& text : samples) {
        const std::string bytes = ToBytes(CP_UTF8, text);
        EXPECT_EQ(ToWide(CP_UTF8, bytes), text);
    }
    // U+20AC splits into the bit groups 0010, 000010 and 101100; with the UTF-8 lead bits these
    // become E2 82 AC.
    EXPECT_EQ(ToBytes(CP_UTF8, u"\u20AC"), "\xE2\x82\xAC");
    // The surrogate pair is joined into one code point and written as four bytes, not as two
    // sequences of three.
    EXPECT_EQ(ToBytes(CP_UTF8, u"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(CodePageTests, IllFormedUtf8IsReplacedOrRefused) {
    struct Case {
        std::string bytes;
        std::u16string replaced;
    };
    // The number of replacements differs by fault. E2 82 is a valid start of a three-byte
    // sequence, so the cut-off pair gives one U+FFFD. In the overlong, surrogate and out-of-range
    // cases the second byte is not allowed after the first, so each byte gives its own.
    const Case cases[] = {
        {"a\xFFz", u"a\uFFFDz"},                            // a byte that never starts a sequence
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // an overlong "/"
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate half
        {"ab\xE2\x82", u"ab\uFFFD"},                        // a sequence cut off at the end
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWide(CP_UTF8, c.bytes), c.replaced) << c.bytes;
        char16_t out[16];
        // Clearing the error first makes sure the code checked below comes from this call and not
        // from the case before.
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes.data(),
                                      static_cast<int>(c.bytes.size()), out, 16),
                  0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    }
    const char16_t lone[] = {u'a', 0xDC00};
    // EF BF BD is U+FFFD in UTF-8: without the strict flag, the lone half is replaced and the call
    // succeeds.
    EXPECT_EQ(ToBytes(CP_UTF8, std::u16string(lone, 2)), "a\xEF\xBF\xBD");
    char out[8];
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, 2, out, 8, nullptr, nullptr),
              0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(CodePageTests, MinusOneLengthIncludesTheTerminator) {
    // A length of -1 measures the text up to its terminator and counts that too: three letters and
    // one zero give 4.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
    // The filler leaves no zero in the buffer beforehand, so the comparison below holds only if
    // the terminator was written.
    char16_t wide[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 4), 4);
    EXPECT_EQ(std::u16string(wide), u"abc");
    // U+00E9 takes two bytes in UTF-8, and the terminator adds the third.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9", -1, nullptr, 0, nullptr, nullptr), 3);
    char narrow[3] = {'x', 'x', 'x'};
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9", -1, narrow, 3, nullptr, nullptr), 3);
    EXPECT_STREQ(narrow, "\xC3\xA9");
    // An explicit length converts exactly that many units, terminator or not.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 2, nullptr, 0), 2);
}

TEST(CodePageTests, TooSmallBufferFailsAndWritesNothing) {
    char16_t wide[3] = {u'x', u'x', u'x'};
    SetLastError(0);
    // Four units are needed and three fit. The call returns 0, not the needed size, so a caller
    // has to ask for the size separately.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(wide[0], u'x');

    char narrow[2] = {'x', 'x'};
    BOOL usedDefault = 7;
    SetLastError(0);
    // The euro sign needs three bytes, so it does not fit into two, and no part of the sequence is
    // written.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20AC", 1, narrow, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", 3, narrow, 2, nullptr, &usedDefault), 0);
    EXPECT_EQ(narrow[0], 'x');
}

TEST(CodePageTests, BadArgumentsFailWithTheirErrors) {
    char16_t wide[8];
    char narrow[8];
    BOOL used = FALSE;
    // Each call is kept as a function and run later in the loop, so the last error can be cleared
    // right before it. The buffers and the flag are captured by reference and must outlive the
    // table.
    struct Case {
        const char* what;
        std::function<int()> call;
        LONG error;
    };
    const Case cases[] = {
        {"null source", [&] { return MultiByteToWideChar(CP_ACP, 0, nullptr, -1, wide, 8); },
         ERROR_INVALID_PARAMETER},
        {"zero length", [&] { return MultiByteToWideChar(CP_ACP, 0, "a", 0, wide, 8); },
         ERROR_INVALID_PARAMETER},
        {"negative size", [&] { return MultiByteToWideChar(CP_ACP, 0, "a", 1, wide, -2); },
         ERROR_INVALID_PARAMETER},
        {"null target with a size",
         [&] { return MultiByteToWideChar(CP_ACP, 0, "a", 1, nullptr, 8); },
         ERROR_INVALID_PARAMETER},
        {"unknown code page", [&] { return MultiByteToWideChar(437, 0, "a", 1, wide, 8); },
         ERROR_INVALID_PARAMETER},
        {"UTF-8 precomposed",
         [&] { return MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, wide, 8); },
         ERROR_INVALID_FLAGS},
        {"UTF-8 default char",
         [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, narrow, 8, "?", nullptr); },
         ERROR_INVALID_PARAMETER},
        {"UTF-8 used flag",
         [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, narrow, 8, nullptr, &used); },
         ERROR_INVALID_PARAMETER},
        {"wide zero length",
         [&] { return WideCharToMultiByte(CP_ACP, 0, u"a", 0, narrow, 8, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"ANSI refuses UTF-8 flag",
         [&] {
             // This flag is valid for UTF-8 only. The error is the one for bad flags, while the
             // UTF-8 cases above that pass a default character or a used flag get the one for bad
             // parameters.
             return WideCharToMultiByte(CP_ACP, WC_ERR_INVALID_CHARS, u"a", 1, narrow, 8, nullptr,
                                        nullptr);
         },
         ERROR_INVALID_FLAGS},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.error)) << c.what;
    }
}

TEST(CodePageTests, LastErrorBelongsToTheThread) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    // The start value of 1 can only become 0 if the new thread really read its own, still unset
    // error.
    DWORD seenElsewhere = 1;
    std::thread other([&] { seenElsewhere = GetLastError(); });
    // Joining first makes the write to the captured variable visible here and keeps the two
    // threads from touching it at once.
    other.join();
    EXPECT_EQ(seenElsewhere, 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace

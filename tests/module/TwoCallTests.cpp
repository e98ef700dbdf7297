// The module's two-call reads against a scripted host: what the host announces is checked against
// the limit before anything is allocated, and what it writes back is cut to the room it was given.
#include "module/common/TwoCall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr ULONG kLimit = 16;

// One host answer: the length or count the first call announces, what the second writes into the
// room (at most the room) and the count it gives back, and each call's result. The texts are views
// of literals, so the case tables hold nothing to destroy; they are ASCII, and each reader gets
// them in its own character type.
struct Script {
    ULONG announced = 0;
    std::string_view written;
    HRESULT first = S_OK;
    HRESULT second = S_OK;
};

struct TextCase {
    const char* what;
    Script host;
    HRESULT result;
    std::string_view text;
    int calls;
};

// Every case through one text reader, read(call, text, limit), whose host hands out Char text.
template <class Char, class Read, size_t Count>
void CheckTextReader(const char* reader, const TextCase (&cases)[Count], Read read) {
    using Text = std::basic_string<Char>;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(reader) + ": " + c.what);
        const Text written(c.host.written.begin(), c.host.written.end());
        int calls = 0;
        Text text(5, Char{'s'});  // stale text from before the read
        const HRESULT result = read(
            [&](ULONG* length, Char* buffer) {
                ++calls;
                if (buffer == nullptr) {
                    *length = c.host.announced;
                    return c.host.first;
                }
                EXPECT_EQ(*length, c.host.announced + 1) << "room for the text and its NUL";
                written.copy(buffer, std::min<size_t>(*length, written.size()));
                return c.host.second;
            },
            text, kLimit);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(text, Text(c.text.begin(), c.text.end()));
        EXPECT_EQ(calls, c.calls);
    }
}

TEST(TwoCall, TextIsCutAtItsNulOrItsLengthAndChecksTheLimitFirst) {
    const TextCase cases[] = {
        {"a plain text", {4, "Name"}, S_OK, "Name", 2},
        {"an empty text still gets room for its NUL", {0, ""}, S_OK, "", 2},
        {"a text as long as the limit", {kLimit, "0123456789abcdef"}, S_OK, "0123456789abcdef", 2},
        {"a NUL inside ends the text", {5, std::string_view("ab\0cd", 5)}, S_OK, "ab", 2},
        {"a host that fills the whole room", {3, "abcd"}, S_OK, "abc", 2},
        {"a length over the limit", {kLimit + 1, ""}, E_OUTOFMEMORY, "", 1},
        {"the length's failure", {4, "Name", E_ACCESSDENIED}, E_ACCESSDENIED, "", 1},
        {"the text's failure", {4, "Name", S_OK, E_ACCESSDENIED}, E_ACCESSDENIED, "", 2},
    };
    CheckTextReader<WCHAR>("wide", cases, [](auto&& call, std::u16string& text, ULONG limit) {
        return module_common::ReadWideText(call, text, limit);
    });
    CheckTextReader<char>("8-bit", cases, [](auto&& call, std::string& text, ULONG limit) {
        return module_common::ReadAnsiText(call, text, limit);
    });
}

TEST(TwoCall, ValueListKeepsWhatTheSecondAnswerListsWithinTheRoom) {
    struct Case {
        const char* what;
        ULONG announced;
        ULONG given;  // the count the second call gives back
        HRESULT second;
        HRESULT result;
        std::vector<ULONG> values;
        int calls;
    };
    const Case cases[] = {
        {"as announced", 3, 3, S_OK, S_OK, {10, 11, 12}, 2},
        {"fewer than announced", 3, 2, S_OK, S_OK, {10, 11}, 2},
        {"more than the room", 2, 5, S_OK, S_OK, {10, 11}, 2},
        {"none announced: no second call", 0, 0, S_OK, S_OK, {}, 1},
        {"a count over the limit", kLimit + 1, 0, S_OK, E_OUTOFMEMORY, {}, 1},
        {"the list's failure", 3, 3, E_ACCESSDENIED, E_ACCESSDENIED, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        std::vector<ULONG> values = {99};
        const HRESULT result = module_common::ReadValueList(
            [&](ULONG* count, ULONG* out) {
                ++calls;
                if (out == nullptr) {
                    *count = c.announced;
                    return S_OK;
                }
                for (ULONG index = 0; index < *count; ++index) {
                    out[index] = 10 + index;
                }
                *count = c.given;
                return c.second;
            },
            values, kLimit);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(calls, c.calls);
    }
}

}  // namespace

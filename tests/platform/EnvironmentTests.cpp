// GetEnvironmentVariableA answers with Windows' return values, which callers use to size their
// buffers and to tell an unset variable from an empty one.
#include "platform/kernel/Environment.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"

namespace {

// Sets, reads and removes one variable and checks the return value, the buffer and the last error
// together. The tests share kName in the process environment, so the fixture removes it after each
// one.
constexpr const char* kName = "ANNOVEX_TEST_ENVIRONMENT";

class EnvironmentTests : public ::testing::Test {
protected:
    // A null value removes the variable. This runs even when an ASSERT has ended the test early,
    // so a leftover value cannot reach UnsetAndEmptyDiffer, which begins by expecting none.
    void TearDown() override { SetEnvironmentVariableA(kName, nullptr); }
};

TEST_F(EnvironmentTests, ReturnValuesFollowWindows) {
    ASSERT_TRUE(SetEnvironmentVariableA(kName, "C:\\res\\"));  // 7 characters
    struct Case {
        DWORD size;
        DWORD result;
        bool copied;
    };
    const Case cases[] = {
        {0, 8, false},  // size asked
        {7, 8, false},  // no room for the terminator: the size needed
        {8, 7, true},   // fits: the length without the terminator
        {64, 7, true},
    };
    for (const Case& c : cases) {
        char buffer[64];
        // The filler differs from the value's first character, 'C', so a write into a buffer that
        // is too short would show.
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_EQ(GetEnvironmentVariableA(kName, buffer, c.size), c.result) << c.size;
        if (c.copied) {
            EXPECT_STREQ(buffer, "C:\\res\\");
        } else {
            EXPECT_EQ(buffer[0], 'x') << "a short buffer is left alone";
        }
    }
    EXPECT_EQ(GetEnvironmentVariableA(kName, nullptr, 0), 8u);
}

TEST_F(EnvironmentTests, UnsetAndEmptyDiffer) {
    char buffer[8] = "xxxxxxx";
    // Cleared first, so the not-found error below must come from the call itself.
    SetLastError(0);
    EXPECT_EQ(GetEnvironmentVariableA(kName, buffer, 8), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));

    ASSERT_TRUE(SetEnvironmentVariableA(kName, ""));
    // Unset and empty both return 0 here, and only the last error tells them apart. Starting from
    // the not-found error proves that a successful read resets it.
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    EXPECT_EQ(GetEnvironmentVariableA(kName, buffer, 8), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_STREQ(buffer, "");
    // An empty value still needs its terminator, so the size query answers 1, where an unset
    // variable gives 0.
    EXPECT_EQ(GetEnvironmentVariableA(kName, nullptr, 0), 1u);

    ASSERT_TRUE(SetEnvironmentVariableA(kName, nullptr));  // removes it
    EXPECT_EQ(GetEnvironmentVariableA(kName, buffer, 8), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
}

TEST_F(EnvironmentTests, BadNamesAreRefused) {
    // A name holding '=' cannot work because that character separates name from value in the
    // environment.
    for (const char* name : {static_cast<const char*>(nullptr), "", "A=B"}) {
        SetLastError(0);
        EXPECT_FALSE(SetEnvironmentVariableA(name, "v"));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        char buffer[4];
        EXPECT_EQ(GetEnvironmentVariableA(name, buffer, 4), 0u);
    }
}

}  // namespace

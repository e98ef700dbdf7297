// The earlier edition's registry helpers in a temporary hive: the key path, values written
// and read back, and values of another type, damaged or too large for the reader's buffer.
#include "edition2/RegistryPreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/atl/RegKey.h"
#include "tests/support/TempHive.h"

namespace {

constexpr char kKey[] = "Software\\Test\\MarkupAttributes";

class RegistryPreferenceStoreTests : public ::testing::Test {
protected:
    void Put(LPCSTR name, DWORD type, const void* data, DWORD size) {
        CRegKey key;
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
    }
    TempHive hive_;
    RegistryPreferenceStore store_{kKey};
};

TEST_F(RegistryPreferenceStoreTests, TheKeyFollowsZelRegRootOrTheBuiltInRoot) {
    unsetenv("ZEL_REG_ROOT");
    EXPECT_EQ(RegistryPreferenceKeyPath(), "Software\\ZEL\\Panorel\\3.1\\\\MarkupAttributes");
    setenv("ZEL_REG_ROOT", "", 1);
    EXPECT_EQ(RegistryPreferenceKeyPath(), "Software\\ZEL\\Panorel\\3.1\\\\MarkupAttributes");
    setenv("ZEL_REG_ROOT", "Software\\Mine", 1);
    EXPECT_EQ(RegistryPreferenceKeyPath(), "Software\\Mine\\MarkupAttributes");
    unsetenv("ZEL_REG_ROOT");

    // The built-in path, two backslashes and all, is a key the registry keeps and finds again.
    RegistryPreferenceStore builtIn(RegistryPreferenceKeyPath());
    ASSERT_TRUE(builtIn.WritePreferenceDword("AnnovexLineColor", 7));
    DWORD read = 0;
    EXPECT_TRUE(builtIn.ReadPreferenceDword("AnnovexLineColor", &read));
    EXPECT_EQ(read, 7u);
}

TEST_F(RegistryPreferenceStoreTests, ValuesWrittenReadBack) {
    DWORD number = 99;
    FLOAT width = 0;
    const char* text = nullptr;
    EXPECT_FALSE(store_.ReadPreferenceDword("AnnovexLineColor", &number));  // no key yet
    ASSERT_TRUE(store_.WritePreferenceDword("AnnovexLineColor", 0x00112233));
    ASSERT_TRUE(store_.WritePreferenceDword("AnnovexLineWidth", 0x3F800000));
    ASSERT_TRUE(store_.WritePreferenceString("AnnovexFontName", "Courier New"));
    EXPECT_FALSE(store_.ReadPreferenceDword("AnnovexEdgeColor", &number));  // no value
    EXPECT_EQ(number, 99u);
    EXPECT_TRUE(store_.ReadPreferenceDword("AnnovexLineColor", &number));
    EXPECT_EQ(number, 0x00112233u);
    EXPECT_TRUE(store_.ReadPreferenceFloat("AnnovexLineWidth", &width));
    EXPECT_EQ(width, 1.0f);
    EXPECT_TRUE(store_.ReadPreferenceString("AnnovexFontName", &text));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "Courier New");

    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kKey, KEY_READ), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    ASSERT_EQ(RegQueryValueExA(key, "AnnovexFontName", nullptr, &type, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 12u);  // the terminator counted
}

// What a reader makes of a stored value: whether it reports the value present, and whether it
// took anything from it.
TEST_F(RegistryPreferenceStoreTests, OtherTypesDamagedAndOversizedValues) {
    const char shortText[] = "abc";                   // 4 bytes with its terminator
    const char longText[] = "much longer than four";  // does not fit 4 bytes
    const BYTE twoBytes[] = {1, 2};
    Put("ShortText", REG_SZ, shortText, sizeof shortText);
    Put("LongText", REG_SZ, longText, sizeof longText);
    Put("Binary", REG_BINARY, twoBytes, sizeof twoBytes);

    struct Case {
        const char* name;
        bool present;
    };
    for (const Case& c : {Case{"ShortText", true}, Case{"LongText", false}, Case{"Binary", true}}) {
        SCOPED_TRACE(c.name);
        DWORD number = 42;
        FLOAT width = 2.5f;
        EXPECT_EQ(store_.ReadPreferenceDword(c.name, &number), c.present);
        EXPECT_EQ(number, 42u);
        EXPECT_EQ(store_.ReadPreferenceFloat(c.name, &width), c.present);
        EXPECT_EQ(width, 2.5f);
    }
    const char* text = "kept";
    EXPECT_TRUE(store_.ReadPreferenceString("Binary", &text));
    EXPECT_STREQ(text, "kept");
}

TEST_F(RegistryPreferenceStoreTests, TextsUpTo255BytesFitAndComeBackTerminated) {
    const std::string fits(255, 'f');  // stored without a terminator
    const std::string tooLong(255, 'g');
    Put("Fits", REG_SZ, fits.data(), 255);
    Put("TooLong", REG_SZ, tooLong.c_str(), 256);
    const char* text = nullptr;
    ASSERT_TRUE(store_.ReadPreferenceString("Fits", &text));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::strlen(text), 255u);
    text = nullptr;
    EXPECT_FALSE(store_.ReadPreferenceString("TooLong", &text));
    EXPECT_EQ(text, nullptr);
}

}  // namespace

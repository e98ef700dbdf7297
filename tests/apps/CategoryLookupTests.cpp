// Finding the late-loadable classes in a hive: only class keys whose "Implemented Categories"
// hold the category, under "CLSID" and under the product key ZEL_DEVELOPER_ENV names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "apps/annovex-host/CategoryLookup.h"
#include "platform/registry/Registry.h"
#include "tests/support/TempHive.h"

namespace hostapp {
namespace {

// Builds small key trees under HKEY_CLASSES_ROOT and checks which class ids ClassesImplementing
// reads back from them. MakeKey creates a whole path at once, missing parents included, and closes
// the handle straight away, because only the key's presence counts. Each test therefore declares
// its TempHive before it makes or looks up a key.
void MakeKey(const std::string& path) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

constexpr GUID kInCategory = GuidFromText("11111111-2222-3333-4444-555555555555");
constexpr GUID kOtherCategory = GuidFromText("99999999-2222-3333-4444-555555555555");
constexpr GUID kUnderProduct = GuidFromText("AAAAAAAA-2222-3333-4444-555555555555");

TEST(CategoryLookupTests, FindsOnlyTheClassesThatImplementTheCategory) {
    TempHive hive;
    const std::string category = "\\Implemented Categories\\" + FormatGuid(kLateLoadableCategory);
    MakeKey("CLSID\\" + FormatGuid(kInCategory) + category);
    // A class with the right subkey but another category in it; the class id kInCategory merely
    // serves as that other category.
    MakeKey("CLSID\\" + FormatGuid(kOtherCategory) + "\\Implemented Categories\\" +
            FormatGuid(kInCategory));
    MakeKey("CLSID\\" + FormatGuid(kOtherCategory) + "\\InprocServer32");
    // The right category, but under a name that is no GUID, so there is no class id to return.
    MakeKey("CLSID\\NotAClassId" + category);
    MakeKey("ProductKey\\" + FormatGuid(kUnderProduct) + category);

    // Cleared first, since a value inherited from the shell could add a second place to search.
    unsetenv("ZEL_DEVELOPER_ENV");
    EXPECT_THAT(ClassesImplementing(kLateLoadableCategory), ::testing::ElementsAre(kInCategory));

    setenv("ZEL_DEVELOPER_ENV", "ProductKey", 1);
    // ElementsAre checks order too: classes under CLSID come before the product key's.
    EXPECT_THAT(ClassesImplementing(kLateLoadableCategory),
                ::testing::ElementsAre(kInCategory, kUnderProduct));
    unsetenv("ZEL_DEVELOPER_ENV");
}

TEST(CategoryLookupTests, AnEmptyHiveListsNothing) {
    TempHive hive;
    EXPECT_TRUE(ClassesImplementing(kLateLoadableCategory).empty());
}

}  // namespace
}  // namespace hostapp

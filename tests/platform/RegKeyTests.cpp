// CRegKey over a temporary hive: values written are read back with their types checked, a
// buffer too small is told the size it needs, a tree goes whole, and a key is closed exactly
// once whichever object ends up holding it. The walk over a tree sees every key and value.
#include "platform/atl/RegKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/registry/RegistryWalk.h"
#include "tests/support/TempHive.h"

namespace {

// Works on registry keys below HKEY_CURRENT_USER, first through CRegKey and then through the tree
// walk and the subkey listing. Each test declares its TempHive before any key, so the keys are
// closed before the hive goes away. Calls report a status instead of throwing, and ASSERT guards
// the steps that later ones rely on. CRegKey takes 8-bit text, while the walk hands out names and
// string data as UTF-16.
TEST(RegKeyTests, WritesAndReadsValuesCheckingTheirTypes) {
    TempHive hive;
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Annovex\\Filters"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetStringValue("Name", "Plates"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue("Count", 7), ERROR_SUCCESS);
    ASSERT_EQ(key.SetStringValue("Short", "ab"), ERROR_SUCCESS);

    CRegKey reopened;
    // The path is written in another case than at creation, as is the value name below, because
    // lookups ignore case.
    ASSERT_EQ(reopened.Open(HKEY_CURRENT_USER, "software\\annovex\\filters", KEY_READ),
              ERROR_SUCCESS);
    char text[16] = {};
    // The count goes in as the room in the buffer and comes back as the length with its
    // terminator: 6 letters and 1 make 7.
    ULONG chars = sizeof text;
    ASSERT_EQ(reopened.QueryStringValue("name", text, &chars), ERROR_SUCCESS);
    EXPECT_STREQ(text, "Plates");
    EXPECT_EQ(chars, 7u) << "the terminator counted";
    char small[3] = {};
    // The count has to be set again, since the call before it left 7 there. Three characters are
    // too few for "Plates", and the size needed is reported in place of the room given.
    chars = sizeof small;
    EXPECT_EQ(reopened.QueryStringValue("Name", small, &chars), ERROR_MORE_DATA);
    EXPECT_EQ(chars, 7u);
    DWORD count = 0;
    ASSERT_EQ(reopened.QueryDWORDValue("Count", count), ERROR_SUCCESS);
    EXPECT_EQ(count, 7u);

    struct Case {
        const char* what;
        LONG status;
        LONG expected;
    };
    DWORD untouched = 99;
    chars = sizeof text;
    // The calls run while the table is being filled, so the loop only compares stored statuses.
    // Failed number reads must leave the output variable at 99.
    const Case cases[] = {
        {"a string read as a number", reopened.QueryDWORDValue("Short", untouched),
         ERROR_INVALID_DATA},
        {"a number read as a string", reopened.QueryStringValue("Count", text, &chars),
         ERROR_INVALID_DATA},
        {"a missing value", reopened.QueryDWORDValue("Missing", untouched), ERROR_FILE_NOT_FOUND},
        {"a missing key", CRegKey().Open(HKEY_CURRENT_USER, "Software\\Nobody"),
         ERROR_FILE_NOT_FOUND},
        {"no length", reopened.QueryStringValue("Name", text, nullptr), ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.status, c.expected) << c.what;
    }
    EXPECT_EQ(untouched, 99u);
}

TEST(RegKeyTests, DeletesValuesKeysAndTreesAndClosesOnce) {
    TempHive hive;
    CRegKey root;
    ASSERT_EQ(root.Create(HKEY_CURRENT_USER, "Software\\Annovex"), ERROR_SUCCESS);
    {
        CRegKey leaf;
        ASSERT_EQ(leaf.Create(root, "Tree\\Branch\\Leaf"), ERROR_SUCCESS);
        ASSERT_EQ(leaf.SetDWORDValue("Value", 1), ERROR_SUCCESS);
        EXPECT_EQ(leaf.DeleteValue("Value"), ERROR_SUCCESS);
        EXPECT_EQ(leaf.DeleteValue("Value"), ERROR_FILE_NOT_FOUND);
        // The move takes the handle out of leaf, so leaf has nothing left to close when the block
        // ends and the key is closed once, through moved.
        CRegKey moved(std::move(leaf));
        EXPECT_EQ(static_cast<HKEY>(leaf), nullptr);
        EXPECT_EQ(moved.Close(), ERROR_SUCCESS);
        EXPECT_EQ(moved.Close(), ERROR_SUCCESS) << "closing nothing";
    }
    // Tree still holds Branch, which a plain delete refuses to remove; the recursive one takes the
    // whole tree.
    EXPECT_EQ(root.DeleteSubKey("Tree"), ERROR_ACCESS_DENIED) << "it still has subkeys";
    EXPECT_EQ(root.RecurseDeleteKey("Tree"), ERROR_SUCCESS);
    char name[32] = {};
    DWORD chars = sizeof name;
    EXPECT_EQ(root.EnumKey(0, name, &chars), ERROR_NO_MORE_ITEMS);
}

TEST(RegistryWalkTests, VisitsEveryKeyThenItsValuesDepthFirst) {
    TempHive hive;
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "A\\B"), ERROR_SUCCESS);
    // An empty name sets the key's default value, which the visitor below records as @.
    ASSERT_EQ(key.SetDWORDValue("", 5), ERROR_SUCCESS);
    std::string longText(3000, 'x');  // longer than any fixed buffer of the former dumps
    ASSERT_EQ(key.SetStringValue("Long", longText.c_str()), ERROR_SUCCESS);
    ASSERT_EQ(CRegKey().Create(HKEY_CURRENT_USER, "A\\C"), ERROR_SUCCESS);

    std::vector<std::u16string> seen;
    size_t longSize = 0;
    registry::RegistryVisitor visitor;
    visitor.key = [&](const std::u16string& path) { seen.push_back(path); };
    visitor.value = [&](const std::u16string& path, const registry::WalkedValue& value) {
        seen.push_back(path + u" | " + (value.name.empty() ? u"@" : value.name));
        if (value.name == u"Long") {
            longSize = value.data.size();
        }
    };
    registry::WalkRegistry(HKEY_CURRENT_USER, u"HKCU", visitor);
    // A parent comes before its subkeys, and B is finished, values included, before its sibling C
    // begins.
    EXPECT_EQ(seen,
              (std::vector<std::u16string>{u"HKCU", u"HKCU\\A", u"HKCU\\A\\B", u"HKCU\\A\\B | @",
                                           u"HKCU\\A\\B | Long", u"HKCU\\A\\C"}));
    // 3000 characters of two bytes and a two-byte terminator make 6002 bytes.
    EXPECT_EQ(longSize, longText.size() * 2 + 2) << "the whole value, as UTF-16";
}

TEST(RegistryWalkTests, SubkeyNamesListOneLevelAndNothingForAMissingKey) {
    TempHive hive;
    const std::string longest(255, 'n');  // the longest key name
    for (const std::string& path :
         {std::string("P\\One"), std::string("P\\Two\\Deeper"), "P\\" + longest})
        ASSERT_EQ(CRegKey().Create(HKEY_CURRENT_USER, path.c_str()), ERROR_SUCCESS) << path;
    std::vector<std::string> names = registry::SubkeyNames(HKEY_CURRENT_USER, "P");
    // Sorting frees the test from the order of enumeration; capitals sort before the lower-case n.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"One", "Two", longest}));
    // An empty path lists the subkeys of the root key itself, and only the first level, so One and
    // Two do not appear.
    EXPECT_EQ(registry::SubkeyNames(HKEY_CURRENT_USER, ""), std::vector<std::string>{"P"});
    EXPECT_TRUE(registry::SubkeyNames(HKEY_CURRENT_USER, "P\\Missing").empty());
}

}  // namespace

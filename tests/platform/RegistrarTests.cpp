// The registrar over a temporary hive: what a class script writes and removes, NoRemove,
// ForceRemove and Delete, typed values, and replacements that stay literal text whatever
// they hold.
#include "platform/atl/Registrar.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/atl/RegKey.h"
#include "platform/registry/Registry.h"
#include "tests/support/RegistryDump.h"
#include "tests/support/TempHive.h"

namespace {

// Replacements stand in both places a script allows here: %PRODUCT% bare, as a key name, and
// %MODULE% inside a quoted value. The tests run this one text in both directions, so what
// registration writes and what unregistration takes away come from the same source.
constexpr char kClassScript[] = R"(HKCR
{
    Thing.Thing.1 = s 'Thing Class'
    {
        CLSID = s '{11111111-2222-3333-4444-555555555555}'
    }
    NoRemove %PRODUCT%
    {
        ForceRemove {11111111-2222-3333-4444-555555555555} = s 'Thing Class'
        {
            InprocServer32 = s '%MODULE%'
            {
                val ThreadingModel = s 'Apartment'
            }
        }
    }
    NoRemove 'Component Categories'
    {
        NoRemove {E230D110-5FF7-11d5-957E-00105A1AFA07}
        {
            val 409 = s 'Shared Category'
        }
    }
}
)";

using registry_dump::KeyExists;
using registry_dump::TextOf;

// A key that can't be opened gives 0xFFFFFFFF, which no expected count equals, so a failed open
// can't pass for an empty key. An empty path counts the subkeys of the root itself.
DWORD SubkeyCount(HKEY root, const char16_t* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0xFFFFFFFFu;
    DWORD count = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return count;
}

// The length goes along with the pointer, so the script ends at size() and not at a terminator. A
// script given as a char array becomes a temporary string that lives until RunScript returns.
HRESULT RunText(const std::string& script, bool doRegister, const registrar::Replacements& map) {
    return registrar::RunScript(script.data(), script.size(), doRegister, map);
}

class RegistrarTests : public ::testing::Test {
protected:
    TempHive hive_;
    // With PRODUCT set to CLSID, the script's class key lands at CLSID\{11111111-...}, the place
    // where COM looks for it.
    registrar::Replacements map_{{u"MODULE", u"\\opt\\annovex\\Annovex.dll"},
                                 {u"PRODUCT", u"CLSID"}};
};

TEST_F(RegistrarTests, RegisterWritesTheScriptAndUnregisterKeepsNoRemove) {
    // Someone else's class under CLSID must survive our unregistration.
    ASSERT_EQ(CRegKey().Create(HKEY_CLASSES_ROOT, "CLSID\\{OTHER}"), ERROR_SUCCESS);

    // ASSERT and not EXPECT: if registration failed, every check below would fail for the same
    // reason.
    ASSERT_EQ(RunText(kClassScript, true, map_), S_OK);
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT, u"Thing.Thing.1", nullptr), u"Thing Class");
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT, u"Thing.Thing.1\\CLSID", nullptr),
              u"{11111111-2222-3333-4444-555555555555}");
    // The CLSID part isn't spelled out in the script; it comes from the PRODUCT replacement in
    // map_.
    const char16_t* server = u"CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32";
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT, server, nullptr), u"\\opt\\annovex\\Annovex.dll");
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT, server, u"ThreadingModel"), u"Apartment");
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT,
                     u"Component Categories\\{E230D110-5FF7-11d5-957E-00105A1AFA07}", u"409"),
              u"Shared Category");

    // Unregistration needs the same map as registration, since %PRODUCT% decides under which
    // parent the class key is looked for.
    ASSERT_EQ(RunText(kClassScript, false, map_), S_OK);
    // Thing.Thing.1 carries no NoRemove, so it goes as a whole, its CLSID subkey with it.
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"Thing.Thing.1"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"CLSID\\{11111111-2222-3333-4444-555555555555}"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"CLSID\\{OTHER}"));
    // The shared category and its description stay for the other modules that use it.
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT,
                     u"Component Categories\\{E230D110-5FF7-11d5-957E-00105A1AFA07}", u"409"),
              u"Shared Category");
    // Unregistering again finds nothing to remove and is no failure.
    EXPECT_EQ(RunText(kClassScript, false, map_), S_OK);
}

TEST_F(RegistrarTests, ForceRemoveClearsOldContentAndDeleteRemovesOnRegistration) {
    // Both keys get a child first, so the test also proves that ForceRemove and Delete take whole
    // subtrees and not just empty keys.
    ASSERT_EQ(CRegKey().Create(HKEY_CURRENT_USER, "App\\Fresh\\Stale"), ERROR_SUCCESS);
    ASSERT_EQ(CRegKey().Create(HKEY_CURRENT_USER, "App\\Gone\\Child"), ERROR_SUCCESS);
    // The script sits on one line: spaces alone separate its tokens, and statements follow each
    // other without any terminator. Fresh is cleared before its values are written, so N and B
    // must be there afterwards.
    const std::string script =
        "HKCU { NoRemove App { ForceRemove Fresh { val N = d 0x10 val B = b 00ff10 } "
        "Delete Gone } }";
    ASSERT_EQ(RunText(script, true, map_), S_OK);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, u"App\\Fresh\\Stale"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, u"App\\Gone"));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"App\\Fresh", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, number = 0, size = sizeof(number);
    EXPECT_EQ(RegQueryValueExW(key, u"N", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    // The script's d 0x10 is read as hexadecimal, so the stored number is 16.
    EXPECT_EQ(number, 16u);
    BYTE bytes[8] = {};
    // The query for N left 4 in size, so the capacity must be set again before the next call.
    size = sizeof(bytes);
    EXPECT_EQ(RegQueryValueExW(key, u"B", nullptr, &type, bytes, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    // Six hex digits, 00ff10, make three bytes. The middle one, 0xFF, shows that the digits are
    // paired from the left.
    ASSERT_EQ(size, 3u);
    EXPECT_EQ(bytes[1], 0xFF);
    RegCloseKey(key);
}

// Whatever a product key holds, the keys written are those of the script with the value put
// in as one name; only a backslash nests, as it does in every key name.
TEST_F(RegistrarTests, ReplacementsAreLiteralTextNeverScript) {
    struct Case {
        const char16_t* product;
        const char16_t* expectedClassParent;
    };
    // Each value would change the script's meaning if it were pasted in before parsing: the first
    // closes a quote and a block, NoRemove is a keyword, %MODULE% would be replaced a second time,
    // and a brace would end the block. Vendor\Classes is the one that makes two levels.
    const Case cases[] = {
        {u"x' } ForceRemove CLSID { '", u"x' } ForceRemove CLSID { '"},
        {u"NoRemove", u"NoRemove"},
        {u"%MODULE%", u"%MODULE%"},
        {u"}", u"}"},
        {u"Vendor\\Classes", u"Vendor\\Classes"},
    };
    for (const Case& c : cases) {
        // Each char16_t is narrowed to a char for the trace, which loses nothing as the products
        // are plain ASCII.
        SCOPED_TRACE(
            std::string(c.product, c.product + std::char_traits<char16_t>::length(c.product)));
        // A new hive for each case keeps the keys of one product out of the subkey count of the
        // next.
        TempHive hive;
        ASSERT_EQ(CRegKey().Create(HKEY_CLASSES_ROOT, "CLSID\\{KEEP}"), ERROR_SUCCESS);
        // MODULE goes into a quoted value, so its text tries to end that quote and delete CLSID.
        registrar::Replacements map{{u"MODULE", u"' } Delete CLSID { '"}, {u"PRODUCT", c.product}};
        ASSERT_EQ(RunText(kClassScript, true, map), S_OK);
        std::u16string classKey = std::u16string(c.expectedClassParent) +
                                  u"\\{11111111-2222-3333-4444-555555555555}\\InprocServer32";
        EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT, classKey.c_str(), nullptr), u"' } Delete CLSID { '");
        // KEEP would vanish if the ForceRemove CLSID or Delete CLSID held in the replacements were
        // ever carried out.
        EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"CLSID\\{KEEP}"));
        // Root: the two ProgID-less roots of the script, the product key and the categories.
        EXPECT_EQ(SubkeyCount(HKEY_CLASSES_ROOT, u""), 4u);
        ASSERT_EQ(RunText(kClassScript, false, map), S_OK);
        EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"CLSID\\{KEEP}"));
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, classKey.c_str()));
    }
}

TEST_F(RegistrarTests, ProductKeyNamingNoKeyIsRefused) {
    // The literal is two backslashes: separators with no name between them.
    registrar::Replacements map{{u"MODULE", u"m"}, {u"PRODUCT", u"\\\\"}};
    EXPECT_EQ(RunText(kClassScript, true, map), E_INVALIDARG);
    // If the empty name were skipped, the class key would land straight under the root; this
    // checks that it didn't.
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"{11111111-2222-3333-4444-555555555555}"));
}

TEST_F(RegistrarTests, MalformedScriptsChangeNothing) {
    const char* scripts[] = {
        "HKLM { Key }",                            // a root we don't hold
        "HKCR { Key = s 'unterminated }",          // open quote
        "HKCR { Key { }",                          // missing brace
        "HKCR { Key = x 'v' }",                    // unknown type
        "HKCR { val Name = s 'v' }",               // a value outside a key
        "HKCR { Key = s }",                        // missing value
        "HKCR { NoRemove }",                       // missing key name
        "HKCR { Key { val N = s '%UNKNOWN%' } }",  // replacement not in the map
        "HKCR { Key { val N = d 12x } }",          // not a number
        "HKCR { Key { val N = b 0 } }",            // odd hex digits
    };
    // Any failing HRESULT will do here. Several scripts name a well-formed Key before the mistake,
    // as in d 12x, so the absence of Key shows that nothing is written ahead of the error.
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        TempHive hive;
        EXPECT_TRUE(FAILED(RunText(script, true, map_)));
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"Key"));
    }
    // Two hundred blocks opened inside each other and none closed; here the exact code is checked,
    // not just failure.
    std::string deep = "HKCR {";
    for (int i = 0; i < 200; ++i)
        deep += " K {";
    EXPECT_EQ(RunText(deep, true, map_), E_FAIL);
}

TEST(RegistrarSubstituteTests, PercentRules) {
    // The map says Module and the text says %MODULE%, so names are matched in any case.
    registrar::Replacements map{{u"Module", u"m.dll"}};
    std::u16string out;
    // The doubled percent sign yields a single one, and the text around the replacement is kept as
    // it is.
    EXPECT_TRUE(registrar::Substitute(u"a%MODULE%b%%c", map, out));
    EXPECT_EQ(out, u"am.dllb%c");
    // A percent sign that opens a name and never closes it is an error, not a literal character.
    EXPECT_FALSE(registrar::Substitute(u"50%", map, out));
    EXPECT_FALSE(registrar::Substitute(u"%OTHER%", map, out));
}

}  // namespace

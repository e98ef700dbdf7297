// The earlier edition's drawing preferences in a temporary hive: a first run writes all 31
// values with the defaults, a later run only reads them, and values of another type, damaged
// or too large are kept or replaced as the reader's buffer decides.
#include "edition2/RegistryPreferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "edition2/RegistryPreferenceStore.h"
#include "platform/atl/RegKey.h"
#include "tests/support/RegistryDump.h"
#include "tests/support/ResourceModuleScope.h"
#include "tests/support/TempHive.h"

namespace {

// The two backslashes before the last part match what RegistryPreferenceKeyPath() returns while
// ZEL_REG_ROOT is unset. Put and Get use this constant while Load asks the function, so the two
// must agree or the tests would seed and inspect a different key from the one loaded.
constexpr char kKey[] = "Software\\ZEL\\Panorel\\3.1\\\\MarkupAttributes";

class RegistryPreferencesTests : public ::testing::Test {
protected:
    // A root inherited from the environment would send Load to a key other than kKey, so it is
    // cleared first. A fatal failure here keeps the test body from running.
    void SetUp() override {
        unsetenv("ZEL_REG_ROOT");
        ASSERT_TRUE(resources_.Use(ANNOVEX_EARLIER_RESOURCES));
    }
    void TearDown() override { resources_.Restore(); }
    // A manager's context as the earlier edition's constructor makes it, then the one read.
    void Load(MarkupModeContext& context) {
        // The order matters: the edition's defaults go over the general ones, and the registry
        // comes last so that stored values win and missing ones are written from the defaults
        // already in the context.
        SetDefaults(context);
        SetEarlierEditionDefaults(context);
        RegistryPreferenceStore store(RegistryPreferenceKeyPath());
        LoadPreferencesFromRegistry(context, store);
    }
    // The size is stored as given, so for text the caller counts the terminator. A failed
    // assertion leaves only this helper, and the calling test goes on.
    void Put(LPCSTR name, DWORD type, const void* data, DWORD size) {
        CRegKey key;
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
    }
    void PutDword(LPCSTR name, DWORD value) { Put(name, REG_DWORD, &value, sizeof value); }
    // The stored value's type and data.
    std::pair<DWORD, std::vector<BYTE>> Get(LPCSTR name) {
        CRegKey key;
        // ASSERT_EQ needs a function returning void, so failures here are recorded without
        // stopping the test.
        EXPECT_EQ(key.Open(HKEY_CURRENT_USER, kKey, KEY_READ), ERROR_SUCCESS);
        DWORD type = 0;
        BYTE data[512] = {};
        // The call reads the buffer's capacity from size and puts the stored byte count back into
        // it, which then sets the length of the returned vector.
        DWORD size = sizeof data;
        EXPECT_EQ(RegQueryValueExA(key, name, nullptr, &type, data, &size), ERROR_SUCCESS) << name;
        return {type, std::vector<BYTE>(data, data + size)};
    }
    DWORD GetDword(LPCSTR name) {
        const auto [type, data] = Get(name);
        EXPECT_EQ(type, REG_DWORD) << name;
        DWORD value = 0;
        // A value of another length is not copied and gives 0, so a comparison with 0 relies on
        // the type check above to tell the two apart.
        if (data.size() == sizeof value) {
            std::memcpy(&value, data.data(), sizeof value);
        }
        return value;
    }

    // Each test gets a new fixture and with it a new hive, so a first run finds no values left by
    // another test.
    TempHive hive_;
    ResourceModuleScope resources_;
};

TEST_F(RegistryPreferencesTests, AFirstRunWritesEveryValueWithItsDefault) {
    MarkupModeContext context;
    Load(context);
    // Floats are compared by their bits, so 0x3F800000 is 1.0f, and the font height of -13 is
    // stored as 0xFFFFFFF3.
    struct Expected {
        const char* name;
        DWORD value;
    };
    const Expected numbers[] = {
        {"AnnovexLineColor", 0},
        {"AnnovexLineWidth", 0x3F800000},
        {"AnnovexLineStyle", 0},
        {"AnnovexLinePointSize", 0x3F800000},
        {"AnnovexLineBeginStyle", 0},
        {"AnnovexLineBeginSize", 0},
        {"AnnovexLineBeginSizeWidth", 0},
        {"AnnovexLineBeginSizeHeight", 0},
        {"AnnovexLineEndStyle", 0},
        {"AnnovexLineEndSize", 0},
        {"AnnovexLineEndSizeWidth", 0},
        {"AnnovexLineEndSizeHeight", 0},
        {"AnnovexEdgeColor", 0},
        {"AnnovexEdgeWidth", 0x3F800000},
        {"AnnovexEdgeStyle", 0},
        {"AnnovexEdgePointSize", 0x3F800000},
        {"AnnovexFillColor", 0x0080FFFF},
        {"AnnovexFillTransparency", 0x3F800000},
        {"AnnovexFillStyle", 0},
        {"AnnovexFillEnabled", 0},
        {"AnnovexFontColor", 0},
        {"AnnovexFontSize", static_cast<DWORD>(-13)},
        {"AnnovexFontFlags", 0},
        {"AnnovexTextBoundingShape", 1},
        {"AnnovexTextPartName", 0},
        {"AnnovexTextPartHeritage", 0},
        {"AnnovexTextPartAttribute", 0},
        {"AnnovexTextAttributeLabel", 0},
        {"AnnovexSelectColor", 0x00FFFFFF},
    };
    for (const Expected& e : numbers) {
        EXPECT_EQ(GetDword(e.name), e.value) << e.name;
    }
    const auto [faceType, face] = Get("AnnovexFontName");
    EXPECT_EQ(faceType, REG_SZ);
    // Eleven letters and the terminator make 12 bytes; the explicit length keeps the terminator in
    // the comparison.
    EXPECT_EQ(std::string(face.begin(), face.end()), std::string("Courier New", 12));
    const auto [attributeType, attribute] = Get("AnnovexTextCurrentAttribute");
    EXPECT_EQ(attributeType, REG_SZ);
    EXPECT_EQ(attribute, std::vector<BYTE>{0});
    // 31 values and the key: nothing else.
    size_t values = 0;
    // Counting catches a value written under an unexpected name, which the lookups by name would
    // miss: 29 numbers and 2 texts make 31.
    for (const std::string& line : registry_dump::Dump()) {
        values += line.find("MarkupAttributes |") != std::string::npos ? 1u : 0u;
    }
    EXPECT_EQ(values, 31u);
    EXPECT_EQ(std::string(context.fontFace), "Courier New");
    EXPECT_NE(context.font, nullptr);
}

TEST_F(RegistryPreferencesTests, ALaterRunOnlyReadsWhatIsStored) {
    {
        // This run fills the key. Without it the second load would write the missing defaults and
        // the two dumps would differ.
        MarkupModeContext first;
        Load(first);
    }
    // 5 sets bits 0 and 2, which together turn on bold and strikeout and leave italic and
    // underline off.
    PutDword("AnnovexFontFlags", 5);
    PutDword("AnnovexFontSize", static_cast<DWORD>(-20));
    PutDword("AnnovexLineStyle", 2);
    PutDword("AnnovexFillStyle", 1);
    PutDword("AnnovexLineColor", 0x00123456);
    const float width = 2.5f;
    // The float's four bytes go in unconverted under REG_DWORD, the form in which the defaults are
    // written too.
    Put("AnnovexLineWidth", REG_DWORD, &width, sizeof width);
    Put("AnnovexFontName", REG_SZ, "Arial", 6);
    const std::set<std::string> before = registry_dump::Dump();

    MarkupModeContext context;
    Load(context);
    EXPECT_EQ(registry_dump::Dump(), before);  // nothing written
    EXPECT_TRUE(context.fontBold);
    EXPECT_FALSE(context.fontItalic);
    EXPECT_TRUE(context.fontStrikeout);
    EXPECT_FALSE(context.fontUnderline);
    EXPECT_EQ(context.fontHeight, -20);
    EXPECT_EQ(context.lineStyle, 2);
    // The stipple settings are not among the stored values; loading derives them from the line
    // style, and the fill pattern below from the fill style.
    EXPECT_EQ(context.lineStipplePattern, 0xAAAA);
    EXPECT_EQ(context.lineStippleFactor, 4);
    EXPECT_EQ(context.fillStyle, 1);
    EXPECT_EQ(context.fillStipple[0], 0x80);
    EXPECT_EQ(context.fillStipple[4], 0x40);
    EXPECT_EQ(context.lineColor, 0x00123456u);
    EXPECT_EQ(context.lineWidth, 2.5f);
    EXPECT_EQ(std::string(context.fontFace), "Arial");
}

TEST_F(RegistryPreferencesTests, ValuesOfAnotherTypeAreKeptOrReplacedByTheirSize) {
    // A value that fits counts as present, so no default is written over it, but its type keeps
    // its bytes out of the context, which stays at the default 0.
    Put("AnnovexLineColor", REG_SZ, "abc", 4);           // fits 4 bytes: kept
    Put("AnnovexEdgeColor", REG_SZ, "longer text", 12);  // does not fit: replaced
    const std::string longFace(300, 'f');
    Put("AnnovexFontName", REG_SZ, longFace.c_str(), 301);  // over 255 bytes: replaced
    PutDword("AnnovexTextCurrentAttribute", 7);             // another type that fits: kept

    MarkupModeContext context;
    Load(context);
    EXPECT_EQ(context.lineColor, 0u);
    EXPECT_EQ(Get("AnnovexLineColor").first, REG_SZ);
    EXPECT_EQ(context.edgeColor, 0u);
    EXPECT_EQ(GetDword("AnnovexEdgeColor"), 0u);
    EXPECT_EQ(std::string(context.fontFace), "Courier New");
    const auto [faceType, face] = Get("AnnovexFontName");
    EXPECT_EQ(faceType, REG_SZ);
    EXPECT_EQ(face.size(), 12u);
    // The four bytes of the number fit the text buffer, so the value stays in the registry while
    // the context keeps its empty default.
    EXPECT_TRUE(std::string(context.currentAttribute).empty());
    EXPECT_EQ(Get("AnnovexTextCurrentAttribute").first, REG_DWORD);
}

TEST_F(RegistryPreferencesTests, ZelRegRootNamesTheKey) {
    // The variable has to be set before Load, which works out the key path on each call.
    setenv("ZEL_REG_ROOT", "Software\\Other", 1);
    MarkupModeContext context;
    Load(context);
    unsetenv("ZEL_REG_ROOT");
    CRegKey key;
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\Other\\MarkupAttributes", KEY_READ),
              ERROR_SUCCESS);
    CRegKey builtIn;
    // The built-in key must not exist, which shows that the load wrote its defaults under the
    // named root alone.
    EXPECT_NE(builtIn.Open(HKEY_CURRENT_USER, kKey, KEY_READ), ERROR_SUCCESS);
}

}  // namespace

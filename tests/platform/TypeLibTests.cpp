// The type-library description and the standard keys its registration writes and removes.
#include <gtest/gtest.h>

#include <string>

#include "platform/registry/Registry.h"
#include "platform/typelib/TypeLibDescription.h"
#include "platform/typelib/TypeLibRegistry.h"
#include "tests/support/TempHive.h"

namespace {

constexpr char kDescription[] =
    "# the test library\n"
    "library TESTLib {2750FBC0-61EC-11D2-B6AE-00105A1B0657} 1.0 \"Test 1.0 Type Library\"\n"
    "interface ITestLayer {27839AC2-B303-11D3-A4DC-00105A1B062B}\r\n"
    "coclass TestManager {2750FBCE-61EC-11D2-B6AE-00105A1B0657}\n";

std::u16string Read(const char16_t* path, const char16_t* name = nullptr) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return u"<no key>";
    char16_t buffer[256] = {};
    DWORD size = sizeof(buffer) - 2;
    LONG status =
        RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? std::u16string(buffer) : u"<no value>";
}

TEST(TypeLibDescriptionTests, ParsesLibraryAndDeclarations) {
    typelib::Description description;
    std::string reason;
    ASSERT_TRUE(
        typelib::ParseDescription(kDescription, sizeof(kDescription) - 1, description, reason))
        << reason;
    EXPECT_EQ(description.name, "TESTLib");
    EXPECT_EQ(FormatGuid(description.libraryId), "{2750FBC0-61EC-11D2-B6AE-00105A1B0657}");
    EXPECT_EQ(description.majorVersion, 1);
    EXPECT_EQ(description.minorVersion, 0);
    EXPECT_EQ(description.helpString, "Test 1.0 Type Library");
    ASSERT_EQ(description.declarations.size(), 2u);
    EXPECT_EQ(description.declarations[1].kind, typelib::Declaration::CoClass);
}

TEST(TypeLibDescriptionTests, RefusesMalformedDescriptions) {
    const char* bad[] = {
        "",
        "interface I {27839AC2-B303-11D3-A4DC-00105A1B062B}\n",
        "library L {2750FBC0-61EC-11D2-B6AE-00105A1B0657} 1 \"x\"\n",
        "library L {2750FBC0-61EC-11D2-B6AE-00105A1B0657} 1.0 x\n",
        "library L {2750FBC0-61EC-11D2-B6AE-00105A1B065} 1.0 \"x\"\n",
        "library L {2750FBC0-61EC-11D2-B6AE-00105A1B0657} 1.70000 \"x\"\n",
        "library L {2750FBC0-61EC-11D2-B6AE-00105A1B0657} 1.0 \"x\"\n"
        "library M {2750FBC1-61EC-11D2-B6AE-00105A1B0657} 1.0 \"y\"\n",
        "library L {2750FBC0-61EC-11D2-B6AE-00105A1B0657} 1.0 \"x\"\n"
        "interface I {27839AC2-B303-11D3-A4DC-00105A1B062B}\n"
        "coclass C {27839AC2-B303-11D3-A4DC-00105A1B062B}\n",
        "library L {2750FBC0-61EC-11D2-B6AE-00105A1B0657} 1.0 \"x\"\nenum E "
        "{27839AC2-B303-11D3-A4DC-00105A1B062B}\n",
        "library L {2750FBC0-61EC-11D2-B6AE-00105A1B0657} 1.0 \"x\"\ninterface I-J "
        "{27839AC2-B303-11D3-A4DC-00105A1B062B}\n",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        typelib::Description description;
        std::string reason;
        EXPECT_FALSE(typelib::ParseDescription(text, std::char_traits<char>::length(text),
                                               description, reason));
        EXPECT_FALSE(reason.empty());
    }
}

TEST(TypeLibRegistryTests, RegistersStandardKeysAndRemovesOnlyItsOwn) {
    TempHive hive;
    typelib::Description description;
    std::string reason;
    ASSERT_TRUE(
        typelib::ParseDescription(kDescription, sizeof(kDescription) - 1, description, reason));
    // An interface of another library must survive.
    HKEY other = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"Interface\\{OTHER}\\TypeLib", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &other, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(other);

    ASSERT_EQ(typelib::RegisterDescription(description, u"\\opt\\Annovex.dll", u"\\opt"), S_OK);
    const char16_t* version = u"TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}\\1.0";
    EXPECT_EQ(Read(version), u"Test 1.0 Type Library");
    EXPECT_EQ(Read(u"TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}\\1.0\\0\\win32"),
              u"\\opt\\Annovex.dll");
    EXPECT_EQ(Read(u"TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}\\1.0\\FLAGS"), u"0");
    EXPECT_EQ(Read(u"TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}\\1.0\\HELPDIR"), u"\\opt");
    const char16_t* layer = u"Interface\\{27839AC2-B303-11D3-A4DC-00105A1B062B}";
    EXPECT_EQ(Read(layer), u"ITestLayer");
    EXPECT_EQ(Read(u"Interface\\{27839AC2-B303-11D3-A4DC-00105A1B062B}\\ProxyStubClsid32"),
              u"{00020424-0000-0000-C000-000000000046}");
    EXPECT_EQ(Read(u"Interface\\{27839AC2-B303-11D3-A4DC-00105A1B062B}\\TypeLib"),
              u"{2750FBC0-61EC-11D2-B6AE-00105A1B0657}");
    EXPECT_EQ(Read(u"Interface\\{27839AC2-B303-11D3-A4DC-00105A1B062B}\\TypeLib", u"Version"),
              u"1.0");
    // Classes are the scripts' business, not the type library's.
    EXPECT_EQ(Read(u"CLSID"), u"<no key>");

    EXPECT_EQ(typelib::UnregisterLibrary(description.libraryId, 1, 0, 0), S_OK);
    EXPECT_EQ(Read(u"TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}"), u"<no key>");
    EXPECT_EQ(Read(layer), u"<no key>");
    EXPECT_NE(Read(u"Interface\\{OTHER}"), u"<no key>");
    EXPECT_EQ(typelib::UnregisterLibrary(description.libraryId, 1, 0, 0), TYPE_E_REGISTRYACCESS);
}

}  // namespace

// The type-library description and the standard keys its registration writes and removes.
#include <gtest/gtest.h>

#include <string>

#include "platform/atl/RegKey.h"
#include "platform/registry/Registry.h"
#include "platform/typelib/TypeLibDescription.h"
#include "platform/typelib/TypeLibRegistry.h"
#include "tests/support/RegistryDump.h"
#include "tests/support/TempHive.h"

namespace {

// One line ends in a carriage return and line feed and the others in a line feed, so both endings
// are covered, as is a comment line before the library.
constexpr char kDescription[] =
    "# the test library\n"
    "library TESTLib {2750FBC0-61EC-11D2-B6AE-00105A1B0657} 1.0 \"Test 1.0 Type Library\"\n"
    "interface ITestLayer {27839AC2-B303-11D3-A4DC-00105A1B062B}\r\n"
    "coclass TestManager {2750FBCE-61EC-11D2-B6AE-00105A1B0657}\n";

using registry_dump::TextOf;

TEST(TypeLibDescriptionTests, ParsesLibraryAndDeclarations) {
    typelib::Description description;
    std::string reason;
    // The length is passed separately, and the minus one keeps the string's closing zero out of
    // the text. Stops the test on failure, since the checks below would read an unfilled
    // description.
    ASSERT_TRUE(
        typelib::ParseDescription(kDescription, sizeof(kDescription) - 1, description, reason))
        << reason;
    EXPECT_EQ(description.name, "TESTLib");
    EXPECT_EQ(FormatGuid(description.libraryId), "{2750FBC0-61EC-11D2-B6AE-00105A1B0657}");
    EXPECT_EQ(description.majorVersion, 1);
    EXPECT_EQ(description.minorVersion, 0);
    EXPECT_EQ(description.helpString, "Test 1.0 Type Library");
    // Must stop the test when the count is wrong, because the next line indexes the second entry.
    // Declarations keep the order of the text, so the coclass follows the interface.
    ASSERT_EQ(description.declarations.size(), 2u);
    EXPECT_EQ(description.declarations[1].kind, typelib::Declaration::CoClass);
}

TEST(TypeLibDescriptionTests, RefusesMalformedDescriptions) {
    // In order: empty text, a declaration with no library before it, a version without a minor
    // part, an unquoted help string, a GUID one digit short, a minor version above 65,535, a
    // second library, one GUID used twice, an unknown keyword, and a hyphen in a name.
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
        // Refusing is not enough: the caller must also be given a reason to show.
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
    ASSERT_EQ(CRegKey().Create(HKEY_CLASSES_ROOT, "Interface\\{OTHER}\\TypeLib"), ERROR_SUCCESS);

    // The second argument should turn up under win32 and the third under HELPDIR.
    ASSERT_EQ(typelib::RegisterDescription(description, u"\\opt\\Annovex.dll", u"\\opt"), S_OK);
    // The version is a key of its own below the library's GUID, so several versions could stand
    // side by side. Its default value is the help string.
    const char16_t* version = u"TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}\\1.0";
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT, version), u"Test 1.0 Type Library");
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT,
                     u"TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}\\1.0\\0\\win32"),
              u"\\opt\\Annovex.dll");
    EXPECT_EQ(
        TextOf(HKEY_CLASSES_ROOT, u"TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}\\1.0\\FLAGS"),
        u"0");
    EXPECT_EQ(
        TextOf(HKEY_CLASSES_ROOT, u"TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}\\1.0\\HELPDIR"),
        u"\\opt");
    const char16_t* layer = u"Interface\\{27839AC2-B303-11D3-A4DC-00105A1B062B}";
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT, layer), u"ITestLayer");
    // This class is the system's standard marshaler for automation interfaces, which works from
    // type information and needs no proxy library of its own.
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT,
                     u"Interface\\{27839AC2-B303-11D3-A4DC-00105A1B062B}\\ProxyStubClsid32"),
              u"{00020424-0000-0000-C000-000000000046}");
    // This key leads from an interface back to its library. The GUID alone would not say which
    // version describes it, so that is stored beside it as a named value.
    EXPECT_EQ(
        TextOf(HKEY_CLASSES_ROOT, u"Interface\\{27839AC2-B303-11D3-A4DC-00105A1B062B}\\TypeLib"),
        u"{2750FBC0-61EC-11D2-B6AE-00105A1B0657}");
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT,
                     u"Interface\\{27839AC2-B303-11D3-A4DC-00105A1B062B}\\TypeLib", u"Version"),
              u"1.0");
    // Classes are the scripts' business, not the type library's.
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT, u"CLSID"), u"<no key>");

    EXPECT_EQ(typelib::UnregisterLibrary(description.libraryId, 1, 0, 0), S_OK);
    // The GUID key itself has to go, not just the 1.0 below it, as no other version was
    // registered.
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT, u"TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}"),
              u"<no key>");
    EXPECT_EQ(TextOf(HKEY_CLASSES_ROOT, layer), u"<no key>");
    // This key was made before registration and is not in the description, so removal must pass it
    // by.
    EXPECT_NE(TextOf(HKEY_CLASSES_ROOT, u"Interface\\{OTHER}"), u"<no key>");
    // Removing the library a second time finds nothing left and reports an error instead of
    // success.
    EXPECT_EQ(typelib::UnregisterLibrary(description.libraryId, 1, 0, 0), TYPE_E_REGISTRYACCESS);
}

}  // namespace

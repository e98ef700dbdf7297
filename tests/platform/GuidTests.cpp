// GUID text form as the registry writes it, and the order used by maps.
#include "platform/base/Guid.h"

#include <gtest/gtest.h>

#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"

struct INamedForTest : IUnknown {
protected:
    ~INamedForTest() = default;
};
DECLARE_INTERFACE_ID(INamedForTest, "6B1F0E52-0C3A-4B8E-9D11-5A0E3C7D2F01");
DECLARE_NAMED_GUID(CLSID_NamedForTest, "6B1F0E52-0C3A-4B8E-9D11-5A0E3C7D2F02");

namespace {

constexpr GUID kModuleManager = {
    0x2750FBD0, 0x61EC, 0x11D2, {0xB6, 0xAE, 0x00, 0x10, 0x5A, 0x1B, 0x06, 0x57}};

TEST(GuidTests, FormatsUpperCaseWithBraces) {
    EXPECT_EQ(FormatGuid(kModuleManager), "{2750FBD0-61EC-11D2-B6AE-00105A1B0657}");
    EXPECT_EQ(FormatGuid(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
}

TEST(GuidTests, ParsesEitherCaseAndRoundTrips) {
    auto parsed = ParseGuid("{2750fbd0-61ec-11d2-b6ae-00105a1b0657}");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, kModuleManager);
    EXPECT_EQ(ParseGuid(FormatGuid(kModuleManager)), kModuleManager);
    // The compile-time form reads the same text the same way.
    constexpr GUID bound = GuidFromText("2750fbd0-61EC-11d2-B6AE-00105a1b0657");
    static_assert(bound.Data1 == 0x2750FBD0 && bound.Data2 == 0x61EC && bound.Data4[7] == 0x57);
    EXPECT_EQ(bound, kModuleManager);
}

TEST(GuidTests, RefusesMalformedText) {
    const char* bad[] = {
        "",
        "2750FBD0-61EC-11D2-B6AE-00105A1B0657",     // no braces
        "{2750FBD0-61EC-11D2-B6AE-00105A1B065}",    // one digit short
        "{2750FBD0-61EC-11D2-B6AE-00105A1B06577}",  // one digit long
        "{2750FBD0+61EC-11D2-B6AE-00105A1B0657}",   // wrong separator
        "{2750FBD0-61EC-11D2-B6AE-00105A1B06G7}",   // not hex
    };
    for (const char* text : bad) {
        EXPECT_FALSE(ParseGuid(text).has_value()) << text;
    }
}

TEST(GuidTests, OrdersByFieldsThenBytes) {
    GUID later = kModuleManager;
    later.Data4[7] = 0x58;
    EXPECT_TRUE(kModuleManager < later);
    EXPECT_FALSE(later < kModuleManager);
    EXPECT_FALSE(kModuleManager < kModuleManager);
    EXPECT_NE(kModuleManager, later);
}

// An id is named by the declaration that binds it, with no table kept beside it.
TEST(GuidTests, DeclaredIdsAreNamedWhereTheyAreDeclared) {
    EXPECT_STREQ(NamedGuid::NameOf(IID_INamedForTest), "INamedForTest");
    EXPECT_STREQ(NamedGuid::NameOf(CLSID_NamedForTest), "CLSID_NamedForTest");
    EXPECT_STREQ(NamedGuid::NameOf(IID_IUnknown), "IUnknown");
    EXPECT_EQ(NamedGuid::NameOf(kModuleManager), nullptr) << "declared without a name";
}

}  // namespace

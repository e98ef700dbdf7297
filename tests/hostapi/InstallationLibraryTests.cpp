// The stand-ins for the host installation's small libraries: QDUtil's message box, zelunicode's
// UTF-8 conversion, the toolkit's string, path and box, IdMapKit's class-id map and
// DataLinkUtil's monikers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostapi/IdMapKit.h"
#include "hostapi/Monikers.h"
#include "hostapi/TessaTypes.h"
#include "hostapi/UnicodeConversion.h"
#include "hostapi/ZAfxMessageBox.h"
#include "tests/support/MessageCapture.h"

namespace {

// Compares each helper's results with written-out values, every test building its own input. Out
// parameters are often primed with a marker first, so a check can tell a value the call wrote from
// one it left alone. The class-id map and the offered service outlast a single call, so their
// tests end by removing what they added. CountingService serves the moniker test, where reference
// counts show who still holds what.
TEST(InstallationLibraries, MessageBoxGoesToTheResponderAndReturnsItsAnswer) {
    MessageCapture boxes(IDNO);
    // Run through a formatter, "% o" would be read as an octal conversion, so getting the text
    // back unchanged shows it is taken literally.
    EXPECT_EQ(ZAfxMessageBox("Replace 100% of them?", MB_YESNO), IDNO);
    // A string the resources lack shows an empty text, as the MFC box does.
    EXPECT_EQ(ZAfxMessageBox(60001u, MB_OK), IDNO);
    const std::vector<MessageBoxRequest>& seen = boxes.Boxes();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Replace 100% of them?");  // the text is never a format
    EXPECT_EQ(seen[0].type, MB_YESNO);
    EXPECT_EQ(seen[1].text, "");
}

TEST(InstallationLibraries, Utf8ConvertsLenientlyOrStrictly) {
    struct Case {
        const char* what;
        std::string bytes;
        utf_ConversionFlags flags;
        utf_ConversionResult result;
        std::u16string text;
    };
    // The explicit length 3 keeps the trailing null as input. In the second case 9 bytes become 4
    // units, since U+1F600 takes a surrogate pair. The ill-formed literals are split because \xFFb
    // would be read as a single hex escape.
    const Case cases[] = {
        {"ascii and terminator", std::string("ab\0", 3), lenientConversion, conversionOK,
         std::u16string(u"ab\0", 3)},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", strictConversion,
         conversionOK, u"\u00E9\u20AC\U0001F600"},
        {"ill-formed, lenient",
         "a\xFF"
         "b",
         lenientConversion, conversionOK, u"a\uFFFDb"},
        {"ill-formed, strict",
         "a\xFF"
         "b",
         strictConversion, sourceIllegal, u""},
        {"empty", "", lenientConversion, conversionOK, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<WCHAR> target(16, u'#');
        const BYTE* source = reinterpret_cast<const BYTE*>(c.bytes.data());
        WCHAR* out = target.data();
        // The call moves source and out through their addresses, so out ends just past the last
        // unit written and marks the length of the result.
        EXPECT_EQ(utf_ConvertUTF8toUTF16(&source, source + c.bytes.size(), &out,
                                         target.data() + target.size(), c.flags),
                  c.result);
        EXPECT_EQ(std::u16string(target.data(), out), c.text);
        if (c.result != conversionOK) {
            EXPECT_EQ(source, reinterpret_cast<const BYTE*>(c.bytes.data()));
        }
    }
    // No room: nothing written, nothing consumed.
    const std::string text = "abc";
    const BYTE* source = reinterpret_cast<const BYTE*>(text.data());
    WCHAR small[2] = {u'#', u'#'};
    WCHAR* out = small;
    // Three units are needed and two are there. A partial copy would put 'a' in small[0] and move
    // out.
    EXPECT_EQ(utf_ConvertUTF8toUTF16(&source, source + 3, &out, small + 2, lenientConversion),
              targetExhausted);
    EXPECT_EQ(out, small);
    EXPECT_EQ(small[0], u'#');
}

TEST(InstallationLibraries, ToolkitStringPathAndBox) {
    const TessaString name(u"Bolt \u00C4 \u4E2D");  // the last one is outside Windows-1252
    // Eight characters plus the terminator.
    ASSERT_EQ(name.numBytes(), 9);
    // The fill holds no null, so the string read back ends correctly only if stringToMbs writes
    // the terminator.
    std::vector<char> bytes(static_cast<std::size_t>(name.numBytes()), 'x');
    name.stringToMbs(bytes.data());
    EXPECT_EQ(std::string(bytes.data()), "Bolt \xC4 ?");
    EXPECT_EQ(TessaString().numBytes(), 1);

    const BYTE raw[] = {1, 2, 3};
    EXPECT_EQ(TessaPath(raw, 3), TessaPath(raw, 3));
    EXPECT_EQ(TessaPath(raw, 3).size(), 3u);
    EXPECT_TRUE(TessaPath(nullptr, 5).empty());

    // The x corners come in descending order, and the centre is still the midpoint: (4+0)/2 = 2,
    // (-2+2)/2 = 0, (1+2)/2 = 1.5.
    const TessaVec3f centre = TessaBox3f({4.0f, -2.0f, 1.0f}, {0.0f, 2.0f, 2.0f}).center();
    EXPECT_EQ(centre.x, 2.0f);
    EXPECT_EQ(centre.y, 0.0f);
    EXPECT_EQ(centre.z, 1.5f);
}

TEST(InstallationLibraries, ClassIdsMapToTheirRolledIdsOrThemselves) {
    const GUID stored = {
        0xAB765AB3, 0x9414, 0x11D1, {0x91, 0xF2, 0x00, 0x60, 0x97, 0xD4, 0x1D, 0xAE}};
    const GUID current = {
        0xAB765AB4, 0x9414, 0x11D1, {0x91, 0xF2, 0x00, 0x60, 0x97, 0xD4, 0x1D, 0xAE}};
    GUID mapped{};
    // With no entry for the id, the call still succeeds and hands back the id it was given.
    EXPECT_EQ(GUIDMapStaticToRolled(stored, &mapped), S_OK);
    EXPECT_TRUE(IsEqualGUID(mapped, stored));
    GUIDMapAddRolled(stored, current);
    EXPECT_EQ(GUIDMapStaticToRolled(stored, &mapped), S_OK);
    EXPECT_TRUE(IsEqualGUID(mapped, current));
    EXPECT_EQ(GUIDMapStaticToRolled(stored, nullptr), E_POINTER);
    // The map is shared beyond this test, so the entry must not stay behind.
    GUIDMapClear();
}

// A service the host offers, counting its references.
struct CountingService final : IUnknown {
    ULONG references = 0;
    STDMETHODIMP QueryInterface(REFIID, void** object) override {
        *object = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    // Only counts and never deletes, because the test keeps the object on the stack.
    STDMETHODIMP_(ULONG) Release() override { return --references; }
};

TEST(InstallationLibraries, MonikersNameFilesAndFindOfferedServices) {
    IZELDataMoniker* moniker = nullptr;
    ASSERT_EQ(MkCreateMoniker("C:/library/Images/bolt.bmp", &moniker), S_OK);
    EXPECT_EQ(std::string(MkGetLocalCopyPath(moniker)), "C:\\library\\Images\\bolt.bmp");
    int kind = -1;
    EXPECT_EQ(std::string(MkGetFilename(moniker, 1, &kind)), "bolt.bmp");
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(std::string(MkGetFilename(moniker, 0, nullptr)), "C:\\library\\Images\\bolt.bmp");
    EXPECT_EQ(std::string(MkGetDisplayName(moniker)), "C:\\library\\Images\\bolt.bmp");
    EXPECT_EQ(std::string(MkGetLocalCopyPath(nullptr)), "");
    // Starts as a non-null alias without a reference of its own, so the null seen afterwards must
    // come from the failed call, and nothing leaks when it is overwritten.
    IZELDataMoniker* none = moniker;
    EXPECT_EQ(MkCreateMoniker("", &none), E_INVALIDARG);
    EXPECT_EQ(none, nullptr);

    const IID service = {
        0x97D7AA61, 0xB2A9, 0x11D5, {0x84, 0x93, 0x00, 0x01, 0x02, 0xD5, 0xA9, 0xC0}};
    void* client = &kind;
    EXPECT_EQ(MkGetService(moniker, service, &client, nullptr), E_NOINTERFACE);
    EXPECT_EQ(client, nullptr);
    CountingService offered;
    MkOfferService(service, &offered);
    IUnknown* object = nullptr;
    ASSERT_EQ(MkGetService(moniker, service, &client, &object), S_OK);
    EXPECT_EQ(client, &offered);
    EXPECT_EQ(object, moniker);
    // One reference belongs to the standing offer and one to client.
    EXPECT_EQ(offered.references, 2u);
    static_cast<IUnknown*>(client)->Release();
    object->Release();
    EXPECT_FALSE(std::string(MkGetServiceErrorMessage(&offered)).empty());
    // Offering null withdraws the service and gives back the offer's reference, taking the count
    // from 1 to 0 after client's release above.
    MkOfferService(service, nullptr);
    EXPECT_EQ(offered.references, 0u);
    EXPECT_EQ(moniker->Release(), 0u);
}

}  // namespace

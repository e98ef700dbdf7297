// A view's session data read back by its markup manager: the three versions, put together by
// hand from the stored form around stand-in markups' saved bytes, restore their markups shown or
// hidden as their items were; damaged and forged streams restore exactly the whole items before
// the damage and say so once; an unknown version restores nothing.
#include <string>
#include <vector>

#include "hostapi/host/MarkupClassIds.h"
#include "module/ClassIds.h"
#include "tests/markup/support/SessionFixture.h"

namespace markup_testing {
namespace {

using host::MarkupKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs hand-built streams through LoadSessionData on a view bound in SetUp. Tests that loop over
// cases reuse that one view, so they call Clear before each load.
class SessionDataLoadTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        BindView();
    }
    // Takes its own copy of the bytes because the manager is handed a writable pointer. The size
    // also goes by pointer, and whatever the call leaves in it is dropped here.
    HRESULT Load(std::vector<BYTE> bytes) {
        ULONG size = static_cast<ULONG>(bytes.size());
        return manager_->LoadSessionData(bytes.data(), &size);
    }
    // Markups and messages must both go, or the lists and message texts of one case would be
    // counted in the next.
    void Clear() {
        manager_->RemoveAllMarkups(0);
        messages_.Clear();
    }
    // Listed names without the per-run numbers ("Line w3").
    std::vector<std::string> Kinds() {
        std::vector<std::string> kinds = Listed();
        for (std::string& name : kinds) {
            // Erases from the first digit up to the space: in "Line12 w3" the digit is at 4 and
            // the space at 6, so two characters go and "Line w3" is left. Each name must have its
            // number before the space; without one the first digit found would be the width's and
            // the length would wrap.
            name.erase(name.find_first_of("0123456789"),
                       name.find(' ') - name.find_first_of("0123456789"));
        }
        return kinds;
    }
};

TEST_F(SessionDataLoadTest, EachVersionRestoresItsMarkupsAsStored) {
    HandStream version2;
    // The marker 0xFFFF, then the version, then the layer count.
    version2.U32(0xFFFF).U32(2).U32(2);
    version2.Wide(u"Notes").Wide(u"Red").U32(2);
    version2.Item(hostapi::CLSID_LineMarkup, 1, Saved(MarkupKind::Line, 3));
    version2.Item(hostapi::CLSID_EllipseMarkup, 0, Saved(MarkupKind::Ellipse, 4));
    // An empty name still stores its terminator, while a missing description is a bare zero count
    // with no text after it.
    version2.Wide(u"").U32(0).U32(1);
    version2.Item(hostapi::CLSID_PolygonMarkup, 1, Saved(MarkupKind::Polygon, 5));

    HandStream version1;
    // Version 1 has no description: the item count follows the name directly.
    version1.U32(0xFFFF).U32(1).U32(1).Wide(u"A").U32(2);
    version1.Item(hostapi::CLSID_RectangleMarkup, 0, Saved(MarkupKind::Rectangle, 6));
    version1.Item(hostapi::CLSID_FreehandMarkup, 1, Saved(MarkupKind::Freehand, 7));

    // Version 0: a layer count first, 8-bit names counted in bytes with their NUL.
    HandStream version0;
    // There is no marker here, so the first number is already the layer count. The name takes 9
    // bytes, eight letters and the NUL, and the item count follows.
    version0.U32(2).U32(9).Raw({'N', 'O', 'L', 'A', 'Y', 'E', 'R', 'S', 0}).U32(1);
    version0.Item(hostapi::CLSID_PolylineMarkup, 1, Saved(MarkupKind::Polyline, 8));
    // A name length of 0 has no bytes after it, not even a NUL.
    version0.U32(0).U32(1);
    version0.Item(hostapi::CLSID_TextMarkup, 0, Saved(MarkupKind::Text, 9));

    struct Case {
        const char* what;
        std::vector<BYTE> stream;
        std::vector<std::string> listed;  // newest first
        // In the same order as listed, so the item stored last comes first.
        std::vector<LONG> visible;
    };
    const Case cases[] = {
        {"version 2", version2.bytes, {"Polygon w5", "Ellipse w4", "Line w3"}, {1, 0, 1}},
        {"version 1", version1.bytes, {"Freehand w7", "Rectangle w6"}, {1, 0}},
        {"version 0", version0.bytes, {"Text w9", "Polyline w8"}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        EXPECT_EQ(Load(c.stream), S_OK);
        EXPECT_EQ(Kinds(), c.listed);
        EXPECT_EQ(Visibility(), c.visible);
        EXPECT_THAT(messages_.Texts(), IsEmpty());
    }
    // The stored sizes as the format counts them: header, layers, items.
    const size_t lineBytes = Saved(MarkupKind::Line, 3).size();
    // Header 12; first layer 12 for its three counts plus 20 for "Notes" and "Red" with
    // terminators; second layer 12 plus 2 for the lone terminator. Each item adds 24 bytes around
    // its saved state, 16 of them the class id. One line's size serves for all three kinds, so
    // they must save to equal lengths.
    EXPECT_EQ(version2.bytes.size(), 12 + (12 + 2 * (6 + 4)) + (12 + 2 * 1) + 3 * (24 + lineBytes));

    // Nothing stored, nothing restored.
    Clear();
    ULONG none = 0;
    EXPECT_EQ(manager_->LoadSessionData(nullptr, &none), S_OK);
    EXPECT_THAT(Listed(), IsEmpty());
    EXPECT_THAT(messages_.Texts(), IsEmpty());
    EXPECT_EQ(manager_->LoadSessionData(nullptr, nullptr), E_POINTER);
}

TEST_F(SessionDataLoadTest, ACutStreamRestoresTheWholeItemsBeforeTheCut) {
    HandStream stream;
    stream.U32(0xFFFF).U32(2).U32(1).Wide(u"A").U32(0).U32(2);
    const size_t firstItem = stream.bytes.size();
    stream.Item(hostapi::CLSID_LineMarkup, 1, Saved(MarkupKind::Line, 1));
    // From this offset on the first item is complete.
    const size_t secondItem = stream.bytes.size();
    stream.Item(hostapi::CLSID_LineMarkup, 1, Saved(MarkupKind::Line, 2));
    // Both ends are included: length 0 is an empty stream and the last length is the undamaged
    // one, and neither may give a message.
    for (size_t length = 0; length <= stream.bytes.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        Clear();
        EXPECT_EQ(Load({stream.bytes.begin(), stream.bytes.begin() + static_cast<long>(length)}),
                  S_OK);
        const size_t whole = length == stream.bytes.size() ? 2 : length >= secondItem ? 1 : 0;
        EXPECT_EQ(Listed().size(), whole);
        // A stream ending exactly at secondItem still counts as cut: the layer promises two items
        // and holds one.
        const bool cut = length != 0 && length != stream.bytes.size();
        EXPECT_EQ(messages_.Texts(),
                  cut ? std::vector<std::string>{LostText()} : std::vector<std::string>{});
    }
    EXPECT_GT(secondItem, firstItem);
}

TEST_F(SessionDataLoadTest, ItemsThatCannotBeRestoredArePassedOverAndTheNextIsReadInPlace) {
    const GUID unknownClass = {0x1234ABCD, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};
    std::vector<BYTE> cut = Saved(MarkupKind::Line, 2);
    // One byte short, but stored with its own shortened length, so the stream stays well formed
    // and only the markup can refuse it.
    cut.resize(cut.size() - 1);
    struct Case {
        const char* what;
        GUID classId;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"a class of the module, not a markup class", CLSID_AnnovexPart, {1, 2, 3}},
        {"a class nobody registered", unknownClass, Saved(MarkupKind::Line, 2)},
        {"bytes the markup refuses", hostapi::CLSID_LineMarkup, cut},
        {"another class's bytes", hostapi::CLSID_CalloutMarkup, Saved(MarkupKind::Line, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        const size_t partsBefore = parts_->Made().size();
        HandStream stream;
        stream.U32(0xFFFF).U32(2).U32(1).Wide(u"A").U32(0).U32(2);
        stream.Item(c.classId, 1, c.bytes);
        // Comes back as "Ellipse w7" only if the reader steps over the refused item by exactly its
        // stored length.
        stream.Item(hostapi::CLSID_EllipseMarkup, 0, Saved(MarkupKind::Ellipse, 7));
        EXPECT_EQ(Load(stream.bytes), S_OK);
        EXPECT_EQ(Kinds(), std::vector<std::string>{"Ellipse w7"});
        EXPECT_EQ(Visibility(), std::vector<LONG>{0});
        EXPECT_THAT(messages_.Texts(), ElementsAre(LostText()));
        // The first case names a class the module does have, so this count would rise if stored
        // bytes could create one.
        EXPECT_EQ(parts_->Made().size(), partsBefore);
    }
}

TEST_F(SessionDataLoadTest, AnUnknownVersionRestoresNothing) {
    // A 0 after the marker is unknown too, since real version-0 streams carry no marker.
    for (DWORD version : {0u, 3u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(version);
        Clear();
        const size_t made = MarkupsMade();
        HandStream stream;
        // The rest is a sound version-2 body, so the version alone causes the refusal. Unlike a
        // damaged stream, which returns S_OK, this one fails the call.
        stream.U32(0xFFFF).U32(version).U32(1).Wide(u"A").U32(0).U32(1);
        stream.Item(hostapi::CLSID_LineMarkup, 1, Saved(MarkupKind::Line, 1));
        EXPECT_EQ(Load(stream.bytes), E_FAIL);
        EXPECT_EQ(MarkupsMade(), made);
        EXPECT_THAT(messages_.Texts(), ElementsAre(LostText()));
    }
}

TEST_F(SessionDataLoadTest, TheAnchorFileStateIsResetFirst) {
    // Skips what setup has already logged, so a reset made before the load cannot satisfy the
    // test.
    const size_t start = host_.Log().Lines().size();
    HandStream stream;
    stream.U32(0);  // a version-0 stream of no layers
    EXPECT_EQ(Load(stream.bytes), S_OK);
    bool reset = false;
    for (size_t i = start; i < host_.Log().Lines().size(); ++i) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test that ignores the logged arguments.
        reset = reset || host_.Log().Lines()[i].rfind("AnchorFileService.ResetViewAnchors", 0) == 0;
    }
    EXPECT_TRUE(reset);
}

}  // namespace
}  // namespace markup_testing

// Markup record lists restored into a view (the clipboard, undo steps, the old session record):
// each restorable record attached in order into the given layer, the others passed over with one
// message; lists parked until the view is bound; AddMarkupFromBytes handing out exactly what it
// attached and leaving no undo suppression behind.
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

class SessionRecordTest : public SessionTest {
protected:
    HRESULT Load(std::vector<BYTE> bytes, ULONG layerId = 0) {
        ULONG size = static_cast<ULONG>(bytes.size());
        return As<IAnnovexManagerPrivate>()->LoadMarkupRecords(bytes.data(), &size, layerId);
    }
};

TEST_F(SessionRecordTest, RestoresEachRecordInOrder) {
    BindView();
    HandStream list;
    list.Record(hostapi::CLSID_LineMarkup, Saved(MarkupKind::Line, 3))
        .Record(hostapi::CLSID_EllipseMarkup, Saved(MarkupKind::Ellipse, 5));
    ASSERT_EQ(Load(list.bytes), S_OK);
    // Attached in record order, so the list runs newest first.
    EXPECT_THAT(Listed(), ElementsAre("Ellipse1 w5", "Line1 w3"));
    EXPECT_THAT(messages_.Texts(), IsEmpty());
    EXPECT_EQ(host_.Annotation().ManagerOf(view_).MarkupCount(), 2u);
}

TEST_F(SessionRecordTest, ARestoredListJoinsTheListsAsAttachingOneByOneWould) {
    BindView();
    std::vector<BYTE> line = Saved(MarkupKind::Line, 1);
    CComPtr<IAnnotationObject3D> earlier;
    CComPtr<IAnnovexManagerPrivate> lists = As<IAnnovexManagerPrivate>();
    ASSERT_EQ(lists->AddMarkupFromBytes(hostapi::CLSID_LineMarkup, static_cast<ULONG>(line.size()),
                                        line.data(), 0, 0, &earlier.p),
              S_OK);
    ASSERT_EQ(lists->SetUndoObject(&bridge_), S_OK);
    const size_t start = host_.Log().Lines().size();
    HandStream list;
    list.Record(hostapi::CLSID_EllipseMarkup, Saved(MarkupKind::Ellipse, 2))
        .Record(hostapi::CLSID_CalloutMarkup, Saved(MarkupKind::Callout, 3))
        .Record(hostapi::CLSID_PolygonMarkup, Saved(MarkupKind::Polygon, 4));
    ASSERT_EQ(Load(list.bytes), S_OK);
    // The last one restored decides the current list; callouts keep to theirs.
    EXPECT_FALSE(object_->CalloutContextIsCurrent());
    EXPECT_THAT(Listed(), ElementsAre("Polygon1 w4", "Ellipse1 w2", "Line1 w1"));
    std::vector<std::string> events;
    for (size_t i = start; i < host_.Log().Lines().size(); ++i) {
        if (host_.Log().Lines()[i].rfind("UndoBridge.", 0) == 0) {
            events.push_back(host_.Log().Lines()[i]);
        }
    }
    EXPECT_THAT(events, ElementsAre("UndoBridge.OnAnnotationEvent(999, Ellipse1, 0)",
                                    "UndoBridge.OnAnnotationEvent(999, Callout1, 0)",
                                    "UndoBridge.OnAnnotationEvent(999, Polygon1, 0)"));
    // Loading the same list again makes new markups; none is listed twice.
    ASSERT_EQ(Load(list.bytes), S_OK);
    EXPECT_EQ(Listed().size(), 5u);
    EXPECT_EQ(host_.Annotation().ManagerOf(view_).MarkupCount(), 7u);
    ASSERT_EQ(lists->SetUndoObject(nullptr), S_OK);
}

TEST_F(SessionRecordTest, RecordsThatCannotBeRestoredArePassedOverWithOneMessage) {
    BindView();
    const GUID unknownClass = {0x1234ABCD, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};
    std::vector<BYTE> cut = Saved(MarkupKind::Line, 2);
    cut.pop_back();
    struct Case {
        const char* what;
        HandStream first;  // followed by a good line of width 7
        std::vector<std::string> restored;
    };
    std::vector<Case> cases;
    cases.push_back({"a class of the module, not a markup class", {}, {"Line? w7"}});
    cases.back().first.Record(CLSID_AnnovexPart, {});
    cases.push_back({"a class nobody registered", {}, {"Line? w7"}});
    cases.back().first.Record(unknownClass, Saved(MarkupKind::Line, 1));
    cases.push_back({"bytes the markup refuses", {}, {"Line? w7"}});
    cases.back().first.Record(hostapi::CLSID_LineMarkup, cut);
    cases.push_back({"a line's bytes under the ellipse's class", {}, {"Line? w7"}});
    cases.back().first.Record(hostapi::CLSID_EllipseMarkup, Saved(MarkupKind::Line, 1));
    cases.push_back({"a length past the end hides the rest", {}, {}});
    cases.back().first.Id(hostapi::CLSID_LineMarkup).U32(0xFFFFFFF0u);

    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager_->RemoveAllMarkups(0);
        messages_.Clear();
        const size_t partsBefore = parts_->Made().size();
        HandStream list = c.first;
        list.Record(hostapi::CLSID_LineMarkup, Saved(MarkupKind::Line, 7));
        ASSERT_EQ(Load(list.bytes), S_OK);
        std::vector<std::string> listed = Listed();
        for (std::string& name : listed) {
            name.replace(4, name.find(' ') - 4, "?");  // the number depends on earlier cases
        }
        EXPECT_EQ(listed, c.restored);
        EXPECT_THAT(messages_.Texts(), ElementsAre(LostText()));
        // No other class is ever made from stored bytes.
        EXPECT_EQ(parts_->Made().size(), partsBefore);
    }
}

TEST_F(SessionRecordTest, AListWaitsParkedUntilTheViewIsBound) {
    HandStream first;
    first.Record(hostapi::CLSID_LineMarkup, Saved(MarkupKind::Line, 1));
    HandStream second;
    second.Record(hostapi::CLSID_PolygonMarkup, Saved(MarkupKind::Polygon, 2));
    ASSERT_EQ(Load(first.bytes), S_OK);
    EXPECT_TRUE(object_->RecordsParked());
    // One list waits at a time; the second is refused.
    EXPECT_EQ(Load(second.bytes), E_FAIL);
    // Still unbound: the list stays parked rather than being dropped unread.
    EXPECT_EQ(manager_->SyncSessionData(), S_OK);
    EXPECT_TRUE(object_->RecordsParked());
    EXPECT_EQ(MarkupsMade(), 0u);

    BindView();
    EXPECT_EQ(manager_->SyncSessionData(), S_OK);
    EXPECT_FALSE(object_->RecordsParked());
    EXPECT_THAT(Listed(), ElementsAre("Line1 w1"));
    EXPECT_EQ(manager_->SyncSessionData(), S_OK);  // once only
    EXPECT_THAT(Listed(), ElementsAre("Line1 w1"));
    EXPECT_THAT(messages_.Texts(), IsEmpty());
}

TEST_F(SessionRecordTest, AddMarkupFromBytesHandsOutWhatItAttachedAndSuppressesOnlyThat) {
    BindView();
    CComPtr<IAnnovexManagerPrivate> lists = As<IAnnovexManagerPrivate>();
    ASSERT_EQ(lists->SetUndoObject(&bridge_), S_OK);
    const size_t start = host_.Log().Lines().size();
    auto events = [&] {
        std::vector<std::string> seen;
        for (size_t i = start; i < host_.Log().Lines().size(); ++i) {
            if (host_.Log().Lines()[i].rfind("UndoBridge.OnAnnotationEvent", 0) == 0) {
                seen.push_back(host_.Log().Lines()[i]);
            }
        }
        return seen;
    };

    // A callout while markup mode is active: re-created without a creation step.
    std::vector<BYTE> callout = Saved(MarkupKind::Callout, 4);
    CComPtr<IAnnotationObject3D> made;
    ASSERT_EQ(
        lists->AddMarkupFromBytes(hostapi::CLSID_CalloutMarkup, static_cast<ULONG>(callout.size()),
                                  callout.data(), 1, 0, &made.p),
        S_OK);
    ASSERT_TRUE(made);
    EXPECT_EQ(host_.Markups().Find(made)->Name(), "Callout1");
    EXPECT_EQ(object_->ActiveMode(), ANNOVEX_MODE);

    // Bytes that cannot be restored give no markup, not the one at the head of the list, and
    // leave no suppression for the next attach.
    std::vector<BYTE> cut = Saved(MarkupKind::Line, 1);
    cut.resize(3);
    CComPtr<IAnnotationObject3D> none;
    ASSERT_EQ(lists->AddMarkupFromBytes(hostapi::CLSID_LineMarkup, static_cast<ULONG>(cut.size()),
                                        cut.data(), 1, 0, &none.p),
              S_OK);
    EXPECT_FALSE(none);
    std::vector<BYTE> line = Saved(MarkupKind::Line, 6);
    CComPtr<IAnnotationObject3D> recorded;
    ASSERT_EQ(lists->AddMarkupFromBytes(hostapi::CLSID_LineMarkup, static_cast<ULONG>(line.size()),
                                        line.data(), 0, 0, &recorded.p),
              S_OK);
    ASSERT_TRUE(recorded);
    EXPECT_THAT(events(), ElementsAre(::testing::HasSubstr("(999, Line")));
    EXPECT_THAT(messages_.Texts(), ElementsAre(LostText()));

    EXPECT_EQ(lists->AddMarkupFromBytes(hostapi::CLSID_LineMarkup, 4, nullptr, 0, 0, &none.p),
              E_POINTER);
    EXPECT_EQ(lists->AddMarkupFromBytes(hostapi::CLSID_LineMarkup, 0, nullptr, 0, 0, nullptr),
              E_POINTER);
    ASSERT_EQ(lists->SetUndoObject(nullptr), S_OK);
}

}  // namespace
}  // namespace markup_testing

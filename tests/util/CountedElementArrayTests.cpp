// Arrays of counted interface pointers (the markup list and the anchored-markup work list) hold
// exactly one reference per element: copies take one, removal and destruction give it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "module/util/GrowableArrayElements.h"
#include "tests/util/CountedObject.h"

namespace {

using Entry = MarkupEntry;
using MarkupList = CGrowableArray<MarkupEntry>;
using AnchorRef = NodeAnchorRef;
using AnchorWorkList = CGrowableArray<NodeAnchorRef>;

// Fills a markup list the way its users do: EnsureIndex, then set the entry through the traits.
void Append(MarkupList& list, CountedObject& markup, ULONG layerId, ULONG itemId) {
    // An index equal to the count makes the list one longer, so the entry lands at its end.
    Entry* slot = list.ElementAtGrow(list.GetCount());
    ASSERT_NE(slot, nullptr);
    // A plain Entry takes no reference for the pointer in it; the Assign into the slot is what
    // takes one, which is why the counts below equal the number of list slots.
    GrowableArrayTraits<Entry>::Assign(*slot, Entry{&markup, layerId, itemId});
}

// Copies the raw pointers in list order without AddRef, so looking at a list never disturbs the
// counts under test.
std::vector<IUnknown*> Markups(const MarkupList& list) {
    std::vector<IUnknown*> markups;
    for (int i = 0; i < list.GetCount(); ++i)
        markups.push_back(list[i].markup);
    return markups;
}

TEST(CountedElementArrayTests, InsertAtFrontShiftsEntriesAndHoldsOneMoreReference) {
    // The counted objects are declared outside the inner block because the list's destructor calls
    // Release on them and they must still exist then.
    CountedObject a, b, c, fresh;
    {
        MarkupList list;
        Append(list, a, 1, 11);
        Append(list, b, 1, 12);
        Append(list, c, 2, 13);
        const Entry inserted{&fresh, 3, 14};
        EXPECT_TRUE(list.InsertAt(0, &inserted, 1));

        EXPECT_EQ(Markups(list), (std::vector<IUnknown*>{&fresh, &a, &b, &c}));
        EXPECT_EQ(list[0].layerId, 3u);
        EXPECT_EQ(list[0].itemId, 14u);
        EXPECT_EQ(list[3].itemId, 13u);
        // The one reference is the list's own, since the local entry passed as the source holds
        // none.
        EXPECT_EQ(fresh.References(), 1);
        // Moving an entry up a slot must be neutral: a count of 2 would mean the shift copied
        // without giving back, 0 that it released a pointer still in the list.
        for (const CountedObject* held : {&a, &b, &c})
            EXPECT_EQ(held->References(), 1);
    }
    for (const CountedObject* released : {&a, &b, &c, &fresh})
        EXPECT_EQ(released->References(), 0);
}

// Inserting nothing must not create an entry (the count - 1 + n index would be -1 on an empty
// list, which EnsureIndex reads as 0) nor move anything.
TEST(CountedElementArrayTests, InsertAtWithNoElementsChangesNothing) {
    CountedObject a;
    const Entry source{&a, 1, 1};
    for (int n : {0, -1, -100}) {
        SCOPED_TRACE(testing::Message() << "n = " << n);
        MarkupList empty;
        EXPECT_TRUE(empty.InsertAt(0, &source, n));
        EXPECT_EQ(empty.GetCount(), 0);
        // The capacity stays 0 as well, so not even a block was allocated.
        EXPECT_EQ(empty.GetCapacity(), 0);
        // A null source is accepted when there is nothing to read; with n = 1 the same null is
        // refused, as the next test checks.
        EXPECT_TRUE(empty.InsertAt(0, nullptr, n));
        EXPECT_EQ(empty.GetCount(), 0);

        MarkupList one;
        Append(one, a, 5, 6);
        EXPECT_TRUE(one.InsertAt(1, &source, n));
        EXPECT_EQ(one.GetCount(), 1);
        // The list is full at capacity 1, so reserving room before looking at n would show here as
        // a larger capacity.
        EXPECT_EQ(one.GetCapacity(), 1);
        EXPECT_EQ(a.References(), 1);
    }
    EXPECT_EQ(a.References(), 0);
}

TEST(CountedElementArrayTests, InsertAtOutsideTheListIsRefused) {
    CountedObject a, b;
    MarkupList list;
    Append(list, a, 1, 1);
    const Entry source{&b, 2, 2};
    // With one entry, index 2 would leave a gap at 1. InsertAt refuses this, unlike ElementAtGrow,
    // which fills gaps.
    EXPECT_FALSE(list.InsertAt(2, &source, 1));
    EXPECT_FALSE(list.InsertAt(-1, &source, 1));
    EXPECT_FALSE(list.InsertAt(0, nullptr, 1));
    EXPECT_EQ(Markups(list), (std::vector<IUnknown*>{&a}));
    // A refused call must fail before it takes a reference, though the source entry names b.
    EXPECT_EQ(b.References(), 0);
    EXPECT_TRUE(list.InsertAt(1, &source, 1));  // at the end is allowed
    EXPECT_EQ(Markups(list), (std::vector<IUnknown*>{&a, &b}));
}

TEST(CountedElementArrayTests, RemovalAndShrinkingReleaseTheRemovedReferences) {
    CountedObject m0, m1, m2, m3;
    CountedObject* all[] = {&m0, &m1, &m2, &m3};
    struct Case {
        const char* name;
        // A captureless lambda converts to this plain function pointer, so each row can carry its
        // own call.
        void (*shrink)(MarkupList&);
        std::vector<int> kept;  // indices into all
    };
    const Case cases[] = {
        {"SetSize to 2", [](MarkupList& l) { l.SetSize(2); }, {0, 1}},
        {"RemoveAt in the middle", [](MarkupList& l) { l.RemoveAt(1, 2); }, {0, 3}},
        {"RemoveAt of the first", [](MarkupList& l) { l.RemoveAt(0, 1); }, {1, 2, 3}},
        {"RemoveAt truncating", [](MarkupList& l) { l.RemoveAt(1, 50); }, {0}},
        {"RemoveAt of nothing", [](MarkupList& l) { l.RemoveAt(2, 0); }, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            MarkupList list;
            // Item ids 20 to 23 mark the entries by origin. After RemoveAt(1, 2) slot 1 must hold
            // m3 together with id 23, which proves that the whole entry moved and not just its
            // pointer.
            for (ULONG i = 0; i < 4; ++i)
                Append(list, *all[i], 1, 20 + i);
            c.shrink(list);
            std::vector<IUnknown*> expected;
            for (int k : c.kept)
                expected.push_back(all[k]);
            EXPECT_EQ(Markups(list), expected);
            for (int i = 0; i < 4; ++i) {
                const bool kept = std::find(c.kept.begin(), c.kept.end(), i) != c.kept.end();
                // Checked while the list is still alive, so a 0 comes from the removal itself and
                // not from the list's destructor.
                EXPECT_EQ(all[i]->References(), kept ? 1 : 0) << "markup " << i;
            }
            for (int i = 0; i < list.GetCount(); ++i)
                EXPECT_EQ(list[i].itemId, 20u + static_cast<ULONG>(c.kept[static_cast<size_t>(i)]));
        }
        // The next case reuses the same four objects, so each must be back at 0 here.
        for (const CountedObject* markup : all)
            EXPECT_EQ(markup->References(), 0);
    }
}

TEST(CountedElementArrayTests, GrowthKeepsReferencesAndNewEntriesAreNull) {
    CountedObject a, b;
    MarkupList list;
    Append(list, a, 1, 1);
    Append(list, b, 1, 2);
    // The count goes from 2 to 10, which leaves slots 2 to 9 as new entries.
    EXPECT_EQ(list.EnsureIndex(9), 9);
    EXPECT_EQ(a.References(), 1);
    EXPECT_EQ(b.References(), 1);
    for (int i = 2; i < 10; ++i)
        EXPECT_EQ(list[i].markup, nullptr);

    // Moving without copying leaves new (null) entries and gives the old references back.
    EXPECT_TRUE(list.Reallocate(16, false));
    // The count survives although the contents do not. The old slots read null, so the destructor
    // has nothing to release a second time.
    EXPECT_EQ(list.GetCount(), 10);
    EXPECT_EQ(list[0].markup, nullptr);
    EXPECT_EQ(a.References(), 0);
    EXPECT_EQ(b.References(), 0);
}

TEST(CountedElementArrayTests, AnchorRefsHoldThreeReferencesReleasedLastFirst) {
    std::vector<std::string> releases;
    CountedObject markup("markup", &releases), owner("owner", &releases),
        anchor("anchor", &releases);
    {
        AnchorWorkList work;
        AnchorRef ref{&markup, &owner, &anchor};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(work.Add(ref), i + 1);
        EXPECT_EQ(work.Add(work[0]), 4);  // own element, across growth
        EXPECT_EQ(work.GetCapacity(), 4);
        for (const CountedObject* held : {&markup, &owner, &anchor})
            EXPECT_EQ(held->References(), 4);

        // Index 4 is past the capacity of 4, so the storage grows and the fifth element starts
        // with three null pointers.
        EXPECT_EQ(work.EnsureIndex(4), 4);
        EXPECT_EQ(work[4].markup, nullptr);
        EXPECT_EQ(work[4].anchorOwner, nullptr);
        EXPECT_EQ(work[4].anchor, nullptr);

        // Drops what earlier steps may have logged, so the log shows the releases of the next call
        // alone.
        releases.clear();
        EXPECT_TRUE(work.SetSize(3));
        EXPECT_EQ(markup.References(), 3);
        // SetSize(3) removes elements 3 and 4. Element 4 holds only nulls and logs nothing, so the
        // three names come from element 3, in reverse order of its members.
        EXPECT_EQ(releases, (std::vector<std::string>{"anchor", "owner", "markup"}));

        EXPECT_TRUE(work.FreeExtra());
        EXPECT_EQ(work.GetCapacity(), 3);
        // Moving to the smaller block keeps one reference for each of the three remaining
        // elements.
        EXPECT_EQ(anchor.References(), 3);
        EXPECT_EQ(work[2].anchor, &anchor);
    }
    for (const CountedObject* released : {&markup, &owner, &anchor})
        EXPECT_EQ(released->References(), 0);
}

}  // namespace

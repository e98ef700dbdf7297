// A view's markups in the host's viewer session, for both editions: saved as the session-data
// record through the frame broker, loaded from it or from the older markup-record list, which
// takes precedence; failed writers and failed reads lose nothing; the host's reload through
// the view-session sink; and the active view's session data for the host.
#include "tests/module/support/ModuleManagerFixture.h"

namespace module_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class ModuleManagerSessionTests : public ModuleManagerTest {
protected:
    void SetUp() override {
        ModuleManagerTest::SetUp();
        Start();
        view_ = OpenView();
        manager_ = &(*managers_)[0];
    }
    ULONG view_ = 0;
    MarkupManagerDouble* manager_ = nullptr;
    static constexpr ULONG kAttached = 0x5150;
};

TEST_P(ModuleManagerSessionTests, SavesOnlyAWholeRecord) {
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        HRESULT result;
        bool written;
    };
    const Case cases[] = {
        {"session data", {1, 2, 3, 4, 5}, S_OK, true},
        {"no layers: size 0", {}, S_OK, false},
        {"a writer that failed after setting a size", {9, 9}, E_FAIL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_->Frame().RemoveSessionRecord(kSessionDataRecordKey, view_);
        manager_->sessionBytes = c.bytes;
        manager_->sessionResult = c.result;
        EXPECT_EQ(link_->SaveViewSession(view_), S_OK);
        const auto record = host_->Frame().SessionRecord(kSessionDataRecordKey, view_);
        EXPECT_EQ(record.has_value(), c.written);
        if (c.written && record) {
            EXPECT_EQ(*record, c.bytes);
        }
    }
    // Notification 21 saves only when its second value is 1.
    manager_->sessionBytes = {7};
    manager_->sessionResult = S_OK;
    host_->Frame().RemoveSessionRecord(kSessionDataRecordKey, view_);
    link_->SendValues(hostapi::notify::kSaveViewSession, {view_, 0});
    EXPECT_FALSE(host_->Frame().SessionRecord(kSessionDataRecordKey, view_).has_value());
}

TEST_P(ModuleManagerSessionTests, LoadsTheSessionDataRecordWithoutClearingTheView) {
    host_->Frame().SetSessionRecord(kSessionDataRecordKey, kAttached, {4, 5, 6});
    host_->Log().Clear();
    link_->LoadViewSession(view_, kAttached);
    EXPECT_THAT(CallsOf("Manager1."), ElementsAre("Manager1.LoadSessionData(3)"));
    EXPECT_THAT(manager_->loadedBytes, ElementsAre(4, 5, 6));
}

TEST_P(ModuleManagerSessionTests, OldRecordTakesPrecedence) {
    host_->Frame().SetSessionRecord(kSessionDataRecordKey, kAttached, {4, 5, 6});
    host_->Frame().SetSessionRecord(kOldMarkupRecordKey, kAttached, {1, 2});
    host_->Log().Clear();
    link_->LoadViewSession(view_, kAttached);
    EXPECT_THAT(CallsOf("Manager1."),
                ElementsAre("Manager1.RemoveAllMarkups(0)", "Manager1.LoadMarkupRecords(2, 0)"));
    EXPECT_THAT(manager_->loadedBytes, ElementsAre(1, 2));
    // The session-data record is not read.
    EXPECT_THAT(CallsOf("FrameBroker.ReadSessionBytes"), SizeIs(1u));
}

// A host that reports more bytes read than the buffer holds: the loader gets what was
// allocated, never more (AddressSanitizer sees any read past the buffer), for either record.
TEST_P(ModuleManagerSessionTests, ReadSizeIsCappedAtTheAllocatedSize) {
    host_->Frame().OverReportSessionReads(1000);
    host_->Frame().SetSessionRecord(kSessionDataRecordKey, kAttached, {4, 5, 6});
    host_->Log().Clear();
    link_->LoadViewSession(view_, kAttached);
    EXPECT_THAT(CallsOf("Manager1."), ElementsAre("Manager1.LoadSessionData(3)"));
    EXPECT_THAT(manager_->loadedBytes, ElementsAre(4, 5, 6));

    host_->Frame().SetSessionRecord(kOldMarkupRecordKey, kAttached, {1, 2});
    host_->Log().Clear();
    link_->LoadViewSession(view_, kAttached);
    EXPECT_THAT(CallsOf("Manager1.LoadMarkupRecords"),
                ElementsAre("Manager1.LoadMarkupRecords(2, 0)"));
    EXPECT_THAT(manager_->loadedBytes, ElementsAre(1, 2));
}

// A read that fails, for either record, leaves the view's markups as they were.
TEST_P(ModuleManagerSessionTests, FailedReadLeavesTheViewAsItWas) {
    for (const GUID* key : {&kOldMarkupRecordKey, &kSessionDataRecordKey}) {
        host_->Frame().RemoveSessionRecord(kOldMarkupRecordKey, kAttached);
        host_->Frame().SetSessionRecord(*key, kAttached, {1, 2, 3});
        host_->Faults().Fail("FrameBroker.ReadSessionBytes(", E_FAIL);
        host_->Log().Clear();
        link_->LoadViewSession(view_, kAttached);
        EXPECT_THAT(CallsOf("FrameBroker.ReadSessionBytes"), SizeIs(1u));
        EXPECT_THAT(CallsOf("Manager1."), IsEmpty());
    }
}

// A host that answers the size query without giving a size: the size is taken as 0.
TEST_P(ModuleManagerSessionTests, SizeQueryThatGivesNoSizeLoadsNothing) {
    host_->Frame().SetSessionRecord(kSessionDataRecordKey, kAttached, {1, 2, 3});
    host_->Frame().SetSessionRecord(kOldMarkupRecordKey, kAttached, {1, 2, 3});
    host_->Faults().Fail("FrameBroker.GetSessionByteSize(", S_OK, 2);
    host_->Log().Clear();
    link_->LoadViewSession(view_, kAttached);
    EXPECT_THAT(CallsOf("FrameBroker.ReadSessionBytes"), IsEmpty());
    EXPECT_THAT(CallsOf("Manager1."), IsEmpty());
}

TEST_P(ModuleManagerSessionTests, HostReloadsAViewThroughTheViewSessionSink) {
    host_->Frame().SetSessionRecord(kSessionDataRecordKey, kAttached, {8});
    if (!Current()) {
        // The earlier edition has no view-session sink and no load state.
        EXPECT_EQ(link_->ReloadViewSession(view_, kAttached), E_NOINTERFACE);
        CComPtr<IAnnovexLoadState> state;
        EXPECT_EQ(module_manager_->QueryInterface(IID_IAnnovexLoadState,
                                                  reinterpret_cast<void**>(&state)),
                  E_NOINTERFACE);
        return;
    }
    EXPECT_EQ(link_->ReloadViewSession(view_, kAttached), S_OK);
    EXPECT_THAT(manager_->loadedBytes, ElementsAre(8));
    EXPECT_EQ(manager_->loadingDuringLoad, 1);
    LONG loading = -1;
    EXPECT_EQ(As<IAnnovexLoadState>()->IsLoadingSession(&loading), S_OK);
    EXPECT_EQ(loading, 0);
}

TEST_P(ModuleManagerSessionTests, ActiveSessionDataPassesTheManagersAnswerOn) {
    CComPtr<ISessionDataAccess> access = As<ISessionDataAccess>();
    manager_->sessionBytes = {3, 1, 4};
    BYTE* bytes = reinterpret_cast<BYTE*>(&bytes);
    ULONG size = 99;
    ASSERT_EQ(access->GetActiveSessionData(&bytes, &size), S_OK);
    ASSERT_EQ(size, 3u);
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + size), manager_->sessionBytes);
    delete[] bytes;

    // A failing manager: its failure, and nothing handed out.
    host_->Faults().Fail("Manager1.GetSessionData(", E_OUTOFMEMORY);
    bytes = reinterpret_cast<BYTE*>(&bytes);
    size = 99;
    EXPECT_EQ(access->GetActiveSessionData(&bytes, &size), E_OUTOFMEMORY);
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(size, 0u);

    BYTE records[] = {1, 2, 3, 4};
    EXPECT_EQ(access->LoadActiveSessionData(records, 4), S_OK);
    EXPECT_TRUE(host_->Log().Contains("Manager1.LoadMarkupRecords(4, 0)"));
    host_->Faults().Fail("Manager1.LoadMarkupRecords(", E_INVALIDARG);
    EXPECT_EQ(access->LoadActiveSessionData(records, 4), E_INVALIDARG);
    manager_->missing.insert("IAnnovexManagerPrivate");
    EXPECT_EQ(access->LoadActiveSessionData(records, 4), CO_E_NOT_SUPPORTED);

    // Without an active view manager.
    link_->ViewClosed(view_);
    bytes = reinterpret_cast<BYTE*>(&bytes);
    EXPECT_EQ(access->GetActiveSessionData(&bytes, &size), E_FAIL);
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(access->LoadActiveSessionData(records, 4), E_FAIL);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Editions, ModuleManagerSessionTests,
                         ::testing::Values(&kCurrentEdition, &kEarlierEdition), EditionName);

}  // namespace module_testing

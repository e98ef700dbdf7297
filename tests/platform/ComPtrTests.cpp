// CComPtr and CComQIPtr hold exactly one reference each and take the new reference before they
// release the old one, in ATL's order; a failed query leaves the pointer empty.
#include "platform/atl/ComPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Exercises CComPtr and CComQIPtr against a fake object, checking the net reference count and,
// where order matters, the exact sequence of AddRef and Release calls. Tool implements two
// interfaces that each derive from IUnknown, so getting from one to the other takes a
// QueryInterface call that hands out a different subobject. In each test the log is declared
// first, then the tools, then the smart pointers: locals are destroyed in reverse, and the
// pointers still call Release, which still writes to the log.
struct IPen : IUnknown {
    STDMETHOD_(int, Width)() = 0;

protected:
    // Protected and non-virtual, so deleting through an interface pointer does not compile and
    // lifetime can only go through Release.
    ~IPen() = default;
};
DECLARE_INTERFACE_ID(IPen, "5F0E2A31-7C44-4B19-8E21-000000000001");

struct IBrush : IUnknown {
    STDMETHOD_(int, Colour)() = 0;

protected:
    ~IBrush() = default;
};
DECLARE_INTERFACE_ID(IBrush, "5F0E2A31-7C44-4B19-8E21-000000000002");

namespace {

// A fake that logs its reference traffic; it lives on the test's stack, so a count that goes
// below 0 or stays above 0 is seen instead of freed.
class Tool : public IPen, public IBrush {
public:
    Tool(std::string name, std::vector<std::string>& log, bool isBrush = true)
        : name_(std::move(name)), log_(log), isBrush_(isBrush) {}
    virtual ~Tool() = default;

    // Clears the output before looking at the id, so a refused query leaves null behind rather
    // than the caller's old value.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        // Tool contains two IUnknown bases. Answering with the IPen one whichever interface asked
        // keeps COM's identity rule: one object, one IUnknown address.
        if (iid == IID_IUnknown || iid == IID_IPen) {
            *out = static_cast<IPen*>(this);
        } else if (iid == IID_IBrush && isBrush_) {
            *out = static_cast<IBrush*>(this);
        } else {
            return E_NOINTERFACE;
        }
        // Counted directly instead of through AddRef, so a query logs one "QI" entry and no
        // "AddRef".
        ++count;
        log_.push_back("QI " + name_);
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override {
        log_.push_back("AddRef " + name_);
        return static_cast<ULONG>(++count);
    }
    STDMETHODIMP_(ULONG) Release() override {
        log_.push_back("Release " + name_);
        return static_cast<ULONG>(--count);
    }
    STDMETHODIMP_(int) Width() override { return 2; }
    STDMETHODIMP_(int) Colour() override { return 7; }

    // Starts at 0, not at a creator's 1, so it equals the references held by the pointers under
    // test.
    int count = 0;

private:
    std::string name_;
    // Shared by reference between tools, which lets one log show the order of calls across two
    // objects.
    std::vector<std::string>& log_;
    bool isBrush_;
};

using Log = std::vector<std::string>;

TEST(ComPtrTests, HoldsOneReferenceForItsLifetime) {
    Log log;
    Tool a("a", log);
    {
        CComPtr<IPen> pen(&a);
        EXPECT_EQ(a.count, 1);
        CComPtr<IPen> copy(pen);
        EXPECT_EQ(a.count, 2);
        // The reference changes hands without a count: still 2, and the emptied copy releases
        // nothing at the end of the scope.
        CComPtr<IPen> moved(std::move(copy));
        EXPECT_EQ(a.count, 2);
        EXPECT_EQ(copy.p, nullptr);
        EXPECT_EQ(pen->Width(), 2);
    }
    EXPECT_EQ(a.count, 0);
}

TEST(ComPtrTests, AssignmentTakesTheNewReferenceBeforeReleasingTheOld) {
    Log log;
    Tool a("a", log);
    Tool b("b", log);
    CComPtr<IPen> pen(&a);
    log.clear();
    pen = &b;
    EXPECT_EQ(log, (Log{"AddRef b", "Release a"}));
    log.clear();
    CComPtr<IPen>& samePointer = pen;
    pen = samePointer;  // self-assignment keeps the object alive throughout
    // In the opposite order the count would pass through 0, where a real object would destroy
    // itself before being taken again.
    EXPECT_EQ(log, (Log{"AddRef b", "Release b"}));
    EXPECT_EQ(b.count, 1);
    log.clear();
    // This construction logs the "AddRef a" expected below; the move assignment itself adds only
    // "Release b".
    CComPtr<IPen> other(&a);
    pen = std::move(other);
    EXPECT_EQ(log, (Log{"AddRef a", "Release b"}));
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 0);
    pen = nullptr;
    EXPECT_EQ(a.count, 0);
}

TEST(ComPtrTests, ReleaseDetachAttachAndCopyTo) {
    Log log;
    Tool a("a", log);
    CComPtr<IPen> pen(&a);
    IPen* out = nullptr;
    EXPECT_EQ(pen.CopyTo(&out), S_OK);
    EXPECT_EQ(out, &a);
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(pen.CopyTo(nullptr), E_POINTER);

    // Detach gives the pointer up without Release and Attach takes it without AddRef, so the count
    // stays 2 through both.
    IPen* detached = pen.Detach();
    EXPECT_EQ(pen.p, nullptr);
    EXPECT_EQ(a.count, 2);
    pen.Attach(detached);
    EXPECT_EQ(a.count, 2);
    pen.Release();
    pen.Release();  // a second release of an empty pointer does nothing
    EXPECT_EQ(a.count, 1);
    // CopyTo gave this raw pointer its own reference, which nothing else would return.
    out->Release();

    CComPtr<IPen> filled;
    // The query writes straight into the smart pointer's member, which adopts the reference the
    // query counted; one Release then balances it.
    EXPECT_EQ(a.QueryInterface(IID_IPen, reinterpret_cast<void**>(&filled)), S_OK);
    EXPECT_EQ(filled.p, &a);
    filled.Release();
    EXPECT_EQ(a.count, 0);
}

TEST(ComPtrTests, QueryInterfaceNullsTheOutputOnFailure) {
    Log log;
    Tool penOnly("p", log, false);
    CComPtr<IPen> pen(&penOnly);
    IBrush* brush = reinterpret_cast<IBrush*>(&log);  // not null, to see it cleared
    EXPECT_EQ(pen.QueryInterface(&brush), E_NOINTERFACE);
    EXPECT_EQ(brush, nullptr);
    CComPtr<IPen> empty;
    IPen* again = nullptr;
    EXPECT_EQ(empty.QueryInterface(&again), E_POINTER);
    pen.Release();
    EXPECT_EQ(penOnly.count, 0);
}

TEST(ComPtrTests, QIPtrQueriesOtherInterfaces) {
    Log log;
    Tool a("a", log);
    Tool penOnly("p", log, false);
    CComPtr<IPen> pen(&a);
    {
        CComQIPtr<IBrush> brush(pen);
        ASSERT_NE(brush.p, nullptr);
        EXPECT_EQ(brush->Colour(), 7);
        EXPECT_EQ(a.count, 2);
        CComQIPtr<IBrush> none(static_cast<IPen*>(&penOnly));
        EXPECT_EQ(none.p, nullptr);
        EXPECT_EQ(penOnly.count, 0);

        brush = static_cast<IPen*>(&penOnly);  // a failed query empties the pointer
        EXPECT_EQ(brush.p, nullptr);
        EXPECT_EQ(a.count, 1);
        CComQIPtr<IBrush> same(static_cast<IBrush*>(&a));  // its own type is only AddRef'd
        EXPECT_EQ(a.count, 2);
        // A plain upcast from IBrush would give the other IUnknown base, so the address checked
        // next shows that the object was queried.
        CComQIPtr<IUnknown> identity(static_cast<IBrush*>(&a));
        EXPECT_EQ(identity.p, static_cast<IUnknown*>(static_cast<IPen*>(&a)));
    }
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(penOnly.count, 0);
}

}  // namespace

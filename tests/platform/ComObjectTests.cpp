// COM objects built on the ATL-style base behave as Windows COM objects: one identity, counted
// references, E_NOINTERFACE with a null pointer, FinalConstruct and FinalRelease in their places,
// and one module lock per live object.
#include "platform/atl/ComObject.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/com/Unknown.h"

struct IShape : IUnknown {
    STDMETHOD_(int, Sides)() = 0;

protected:
    // The destructor is protected and not virtual, so nobody can delete an object through an
    // interface pointer; its life ends through Release alone.
    ~IShape() = default;
};
DECLARE_INTERFACE_ID(IShape, "6A1D0C11-2B7E-4F5A-9C3D-000000000001");

// This interface and IOutlined each derive from IShape without virtual inheritance, so a class
// that implements both contains two IShape parts at different addresses.
struct IFilled : IShape {
    STDMETHOD(Fill)(int colour) = 0;

protected:
    ~IFilled() = default;
};
DECLARE_INTERFACE_ID(IFilled, "6A1D0C11-2B7E-4F5A-9C3D-000000000002");

struct IOutlined : IShape {
    STDMETHOD(Outline)(int width) = 0;

protected:
    ~IOutlined() = default;
};
DECLARE_INTERFACE_ID(IOutlined, "6A1D0C11-2B7E-4F5A-9C3D-000000000003");

// An id the map answers for an interface under a second name.
inline constexpr IID IID_IOutlinedAlias = GuidFromText("6A1D0C11-2B7E-4F5A-9C3D-000000000004");
// No COM map below lists this id, so a query for it has to fail.
inline constexpr IID IID_INotImplemented = GuidFromText("6A1D0C11-2B7E-4F5A-9C3D-0000000000FF");

namespace {

// Answers false unless the specialisation below fits. That one is chosen only when
// InterfaceId<T>::value is a valid expression; otherwise the substitution drops out silently and
// no compile error arises.
template <typename T, typename = void>
struct HasInterfaceId : std::false_type {};
template <typename T>
struct HasInterfaceId<T, std::void_t<decltype(InterfaceId<T>::value)>> : std::true_type {};
// Has no DECLARE_INTERFACE_ID, which makes it the negative case for the check below.
struct INeverBound : IUnknown {
protected:
    ~INeverBound() = default;
};

static_assert(HasInterfaceId<IShape>::value);
static_assert(!HasInterfaceId<INeverBound>::value, "an unbound interface has no id to ask for");
// The published id of IUnknown ends in C0 00 00 00 00 00 00 46, so its first and last Data4 bytes
// are checked.
static_assert(UuidOf<IUnknown>().Data4[0] == 0xC0 && UuidOf<IUnknown>().Data4[7] == 0x46);
static_assert(UuidOf<IClassFactory>().Data1 == 1);

// A log shared by all objects, since a test cannot ask an object about its own destruction
// afterwards. SetUp empties it. It has no lock, and the class used across threads does not write
// to it.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Lets a test choose what the next FinalConstruct returns. It has to be set before the object is
// created, and SetUp puts it back to S_OK.
HRESULT& FinalConstructResult() {
    static HRESULT result = S_OK;
    return result;
}

// IShape is inherited twice, through IFilled and IOutlined.
class CSquare : public CComObjectRootEx<CComSingleThreadModel>, public IFilled, public IOutlined {
public:
    // A plain entry for IShape would be ambiguous, as the class has two of them; the two-name
    // entry picks the one under IFilled. The alias entry answers a second id with the same
    // IOutlined pointer.
    BEGIN_COM_MAP(CSquare)
    COM_INTERFACE_ENTRY(IFilled)
    COM_INTERFACE_ENTRY(IOutlined)
    COM_INTERFACE_ENTRY2(IShape, IFilled)
    COM_INTERFACE_ENTRY_IID(IID_IOutlinedAlias, IOutlined)
    END_COM_MAP()

    HRESULT FinalConstruct() {
        // Querying and releasing inside FinalConstruct must not free the object.
        IShape* self = nullptr;
        if (SUCCEEDED(GetUnknown()->QueryInterface(IID_IShape, reinterpret_cast<void**>(&self)))) {
            self->Release();
        }
        // Logged before the result is returned, so a construction that fails leaves its mark too.
        Events().push_back("FinalConstruct");
        return FinalConstructResult();
    }
    void FinalRelease() { Events().push_back("FinalRelease"); }

    // One override serves the Sides slot of both inherited IShape parts.
    STDMETHODIMP_(int) Sides() override { return 4; }
    STDMETHODIMP Fill(int) override { return S_OK; }
    STDMETHODIMP Outline(int) override { return S_OK; }
};

// Each test starts with an empty log and a succeeding FinalConstruct, and has to end with the
// module lock count it began with. An object that is never freed keeps its lock and fails the test
// in TearDown.
class ComObjectTests : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        FinalConstructResult() = S_OK;
        locksBefore_ = AtlModuleLockCount();
    }
    void TearDown() override {
        EXPECT_EQ(AtlModuleLockCount(), locksBefore_) << "an object leaked";
    }

    LONG locksBefore_ = 0;
};

TEST_F(ComObjectTests, EveryInterfaceAnswersTheSameIdentity) {
    CComObject<CSquare>* square = nullptr;
    ASSERT_EQ(CComObject<CSquare>::CreateInstance(&square), S_OK);
    // CreateInstance hands out an object with a count of 0, so the caller takes the first
    // reference itself before any query.
    square->AddRef();

    IFilled* filled = nullptr;
    IOutlined* outlined = nullptr;
    ASSERT_EQ(square->QueryInterface(IID_IFilled, reinterpret_cast<void**>(&filled)), S_OK);
    ASSERT_EQ(filled->QueryInterface(IID_IOutlined, reinterpret_cast<void**>(&outlined)), S_OK);
    // The two pointers belong to one object but point at different base parts, so comparing them
    // says nothing about identity.
    EXPECT_NE(static_cast<void*>(filled), static_cast<void*>(outlined));

    IUnknown* fromFilled = nullptr;
    IUnknown* fromOutlined = nullptr;
    ASSERT_EQ(filled->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromFilled)), S_OK);
    ASSERT_EQ(outlined->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromOutlined)),
              S_OK);
    // Only the IUnknown pointer identifies an object, so it has to be the same whichever interface
    // is asked.
    EXPECT_EQ(fromFilled, fromOutlined);
    EXPECT_EQ(fromFilled, square->GetUnknown());

    IShape* shape = nullptr;
    ASSERT_EQ(outlined->QueryInterface(IID_IShape, reinterpret_cast<void**>(&shape)), S_OK);
    // Casting to IShape through IFilled names the part chosen in the map, although the query went
    // through IOutlined.
    EXPECT_EQ(static_cast<void*>(shape), static_cast<void*>(static_cast<IShape*>(filled)));
    IOutlined* alias = nullptr;
    ASSERT_EQ(square->QueryInterface(IID_IOutlinedAlias, reinterpret_cast<void**>(&alias)), S_OK);
    EXPECT_EQ(alias, outlined);

    // Six successful queries took six references. Giving all of them back leaves the one from
    // AddRef, so the last Release returns 0.
    for (IUnknown* held :
         {static_cast<IUnknown*>(filled), static_cast<IUnknown*>(outlined), fromFilled,
          fromOutlined, static_cast<IUnknown*>(shape), static_cast<IUnknown*>(alias)}) {
        held->Release();
    }
    EXPECT_EQ(square->Release(), 0u);
}

TEST_F(ComObjectTests, UnknownIdGivesNoInterfaceAndNull) {
    CComObject<CSquare>* square = nullptr;
    ASSERT_EQ(CComObject<CSquare>::CreateInstance(&square), S_OK);
    square->AddRef();
    void* out = square;  // not null, to see it cleared
    EXPECT_EQ(square->QueryInterface(IID_INotImplemented, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    // With nowhere to put the result, the query fails even for an interface the object has.
    EXPECT_EQ(square->QueryInterface(IID_IFilled, nullptr), E_POINTER);
    EXPECT_EQ(square->m_dwRef, 1) << "a failed query takes no reference";
    square->Release();
}

TEST_F(ComObjectTests, CountsReferencesAndFreesOnTheLastRelease) {
    const LONG locks = AtlModuleLockCount();
    CComObject<CSquare>* square = nullptr;
    ASSERT_EQ(CComObject<CSquare>::CreateInstance(&square), S_OK);
    EXPECT_EQ(square->m_dwRef, 0) << "a new object starts at 0, as in ATL";
    EXPECT_EQ(AtlModuleLockCount(), locks + 1);
    EXPECT_EQ(square->AddRef(), 1u);
    IShape* shape = nullptr;
    ASSERT_EQ(square->QueryInterface(IID_IShape, reinterpret_cast<void**>(&shape)), S_OK);
    // The count goes from 1 to 2 through the query and to 3 here, because references taken through
    // any interface share one counter.
    EXPECT_EQ(shape->AddRef(), 3u);
    EXPECT_EQ(shape->Release(), 2u);
    EXPECT_EQ(shape->Release(), 1u);
    EXPECT_EQ(Events(), std::vector<std::string>{"FinalConstruct"});
    EXPECT_EQ(square->Release(), 0u);
    EXPECT_EQ(Events(), (std::vector<std::string>{"FinalConstruct", "FinalRelease"}));
    EXPECT_EQ(AtlModuleLockCount(), locks);
}

TEST_F(ComObjectTests, FailedFinalConstructHandsOutNothing) {
    // S_FALSE passes the SUCCEEDED test, yet creation still gives up: anything other than S_OK
    // counts as failure and is returned unchanged.
    for (const HRESULT result : {E_OUTOFMEMORY, S_FALSE}) {
        Events().clear();
        FinalConstructResult() = result;
        CComObject<CSquare>* square = nullptr;
        // The address serves only as a value that is not null and is never followed.
        square = reinterpret_cast<CComObject<CSquare>*>(&square);  // not null, to see it cleared
        EXPECT_EQ(CComObject<CSquare>::CreateInstance(&square), result);
        EXPECT_EQ(square, nullptr);
        // FinalRelease runs even after a failed FinalConstruct, so it must cope with an object
        // that is only partly set up.
        EXPECT_EQ(Events(), (std::vector<std::string>{"FinalConstruct", "FinalRelease"}));
    }
}

TEST_F(ComObjectTests, CreatorHandsOutTheAskedInterfaceOrNothing) {
    IOutlined* outlined = nullptr;
    // Unlike CComObject::CreateInstance, this creator queries for the interface itself, so the
    // pointer arrives with one reference and a single Release frees the object.
    ASSERT_EQ(CComCreator<CComObject<CSquare>>::CreateInstance(nullptr, IID_IOutlined,
                                                               reinterpret_cast<void**>(&outlined)),
              S_OK);
    EXPECT_EQ(outlined->Sides(), 4);
    EXPECT_EQ(outlined->Release(), 0u);

    void* out = &outlined;
    // The object was built before the query failed, so the creator has to destroy it again;
    // TearDown would see the lock it left behind.
    EXPECT_EQ(CComCreator<CComObject<CSquare>>::CreateInstance(nullptr, IID_INotImplemented, &out),
              E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    int outer = 0;
    // Any outer pointer that is not null asks for aggregation, which this creator refuses; the
    // value itself has no meaning.
    EXPECT_EQ(CComCreator<CComObject<CSquare>>::CreateInstance(&outer, IID_IShape, &out),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
}

class CFreeThreaded : public CComObjectRootEx<CComMultiThreadModel>, public IShape {
public:
    BEGIN_COM_MAP(CFreeThreaded)
    COM_INTERFACE_ENTRY(IShape)
    END_COM_MAP()
    STDMETHODIMP_(int) Sides() override { return 0; }
};

TEST_F(ComObjectTests, MultiThreadModelCountsAcrossThreads) {
    CComObject<CFreeThreaded>* object = nullptr;
    ASSERT_EQ(CComObject<CFreeThreaded>::CreateInstance(&object), S_OK);
    // The test's own reference keeps the count at 1 or more while the workers run, so none of
    // their releases can free the object under another thread.
    object->AddRef();
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        // The pointer is copied into each worker, and the object outlives them all because they
        // are joined before the last Release.
        workers.emplace_back([object] {
            for (int i = 0; i < 10000; ++i) {
                object->AddRef();
                object->Release();
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Four workers make 40,000 balanced pairs in all. If the counter were not atomic, lost updates
    // could leave it off by some amount, and this Release would not return 0.
    EXPECT_EQ(object->Release(), 0u);
}

}  // namespace

// The class objects of the data moniker and the GUID generator, and their registration.
#include "hostapi/HostDataClasses.h"

#include <atomic>
#include <cstring>
#include <new>
#include <random>

#include "hostapi/Monikers.h"
#include "hostapi/host/DataAccess.h"
#include "platform/com/Activation.h"

namespace {

// The one object of each class below lives as long as the process; counting keeps COM's rules.
template <class Interface>
class StaticObject : public Interface {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, UuidOf<Interface>())) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override { return --references_; }

protected:
    ~StaticObject() = default;

private:
    std::atomic<ULONG> references_{1};
};

class GuidGenerator final : public StaticObject<IGuidGenerator> {
public:
    GuidGenerator() = default;
    virtual ~GuidGenerator() = default;

    HRESULT CreateGuid(GUID* id) override {
        if (id == nullptr)
            return E_POINTER;
        BYTE bytes[16];
        for (std::size_t i = 0; i < sizeof bytes; i += 4) {
            const std::uint32_t value = static_cast<std::uint32_t>(random_());
            std::memcpy(bytes + i, &value, 4);
        }
        bytes[7] = static_cast<BYTE>((bytes[7] & 0x0F) | 0x40);  // version 4 (Data3's high nibble)
        bytes[8] = static_cast<BYTE>((bytes[8] & 0x3F) | 0x80);  // the variant
        std::memcpy(id, bytes, sizeof bytes);
        return S_OK;
    }

private:
    std::mt19937 random_{std::random_device{}()};
};

// Every file is local: making one available always succeeds.
class LocalDataAccess final : public StaticObject<IQASClient> {
public:
    LocalDataAccess() = default;
    virtual ~LocalDataAccess() = default;

    HRESULT HoldFile(IZELDataMoniker* moniker, LONG) override {
        return moniker != nullptr ? S_OK : E_INVALIDARG;
    }
    HRESULT ReleaseFile(IZELDataMoniker*) override { return S_OK; }
    HRESULT Reserved5() override { return E_NOTIMPL; }
    HRESULT Reserved6() override { return E_NOTIMPL; }
    HRESULT Reserved7() override { return E_NOTIMPL; }
    HRESULT Reserved8() override { return E_NOTIMPL; }
    HRESULT Reserved9() override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT Reserved11() override { return E_NOTIMPL; }
    HRESULT MakeAvailable(IZELDataMoniker* moniker, LONG, LONG) override {
        return moniker != nullptr ? S_OK : E_INVALIDARG;
    }
};

LocalDataAccess& TheDataAccess() {
    static LocalDataAccess client;
    return client;
}

// A factory of `Make`'s objects.
template <HRESULT (*Make)(REFIID, void**)>
class Factory final : public StaticObject<IClassFactory> {
public:
    Factory() = default;
    virtual ~Factory() = default;

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        return Make(iid, object);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

GuidGenerator& TheGenerator() {
    static GuidGenerator generator;
    return generator;
}

HRESULT GiveGenerator(REFIID iid, void** object) {
    return TheGenerator().QueryInterface(iid, object);
}

Factory<NewEmptyDataMoniker>& MonikerFactory() {
    static Factory<NewEmptyDataMoniker> factory;
    return factory;
}

Factory<GiveGenerator>& GeneratorFactory() {
    static Factory<GiveGenerator> factory;
    return factory;
}

// The registrations are the process's: the first HostDataClasses makes them, the last one
// takes them back, so a test's own and its stand-in host's can overlap.
struct Registration {
    int users = 0;
    DWORD monikerCookie = 0;
    DWORD generatorCookie = 0;
};

Registration& TheRegistration() {
    static Registration registration;
    return registration;
}

}  // namespace

HostDataClasses::HostDataClasses() {
    Registration& registration = TheRegistration();
    if (registration.users++ > 0)
        return;
    if (FAILED(CoRegisterClassObject(CLSID_DataMoniker, &MonikerFactory(), CLSCTX_INPROC_SERVER,
                                     REGCLS_MULTIPLEUSE, &registration.monikerCookie)))
        registration.monikerCookie = 0;
    if (FAILED(CoRegisterClassObject(CLSID_GuidGenerator, &GeneratorFactory(), CLSCTX_INPROC_SERVER,
                                     REGCLS_MULTIPLEUSE, &registration.generatorCookie)))
        registration.generatorCookie = 0;
    MkOfferService(UuidOf<IQASClient>(), &TheDataAccess());
}

HostDataClasses::~HostDataClasses() {
    Registration& registration = TheRegistration();
    if (--registration.users > 0)
        return;
    MkOfferService(UuidOf<IQASClient>(), nullptr);
    if (registration.monikerCookie != 0)
        CoRevokeClassObject(registration.monikerCookie);
    if (registration.generatorCookie != 0)
        CoRevokeClassObject(registration.generatorCookie);
    registration = Registration();
}

bool HostDataClasses::Registered() const {
    return TheRegistration().monikerCookie != 0 && TheRegistration().generatorCookie != 0;
}

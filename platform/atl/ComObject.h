// The ATL-style base of the module's COM classes: thread models, CComObjectRootEx with its
// reference count, the interface map (BEGIN_COM_MAP ... END_COM_MAP) that QueryInterface walks,
// and CComObject, the most-derived class that implements IUnknown and counts the module lock.
#pragma once

#include <limits>
#include <new>

#include "platform/atl/ModuleCount.h"
#include "platform/com/Unknown.h"
#include "platform/kernel/CriticalSection.h"

// A critical section that lives as long as its holder.
class CComAutoCriticalSection {
public:
    CComAutoCriticalSection() { InitializeCriticalSection(&section_); }
    ~CComAutoCriticalSection() { DeleteCriticalSection(&section_); }
    CComAutoCriticalSection(const CComAutoCriticalSection&) = delete;
    CComAutoCriticalSection& operator=(const CComAutoCriticalSection&) = delete;
    void Lock() { EnterCriticalSection(&section_); }
    void Unlock() { LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};

// Stands where a single-threaded object needs no lock.
class CComFakeCriticalSection {
public:
    void Lock() {}
    void Unlock() {}
};

// Apartment-threaded objects: plain counts, no locks.
class CComSingleThreadModel {
public:
    static ULONG Increment(LONG* value) { return static_cast<ULONG>(++*value); }
    static ULONG Decrement(LONG* value) { return static_cast<ULONG>(--*value); }
    using AutoCriticalSection = CComFakeCriticalSection;
};

// Free-threaded objects: atomic counts and a real lock.
class CComMultiThreadModel {
public:
    static ULONG Increment(LONG* value) {
        return static_cast<ULONG>(__atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST));
    }
    static ULONG Decrement(LONG* value) {
        return static_cast<ULONG>(__atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST));
    }
    using AutoCriticalSection = CComAutoCriticalSection;
};

// One line of an interface map: the interface id, how to reach that interface from the
// object that holds the map, and whether the object answers it (null: always).
struct AtlComMapEntry {
    const IID* iid;
    void* (*cast)(void* object);
    bool (*answered)();
};

template <typename Class, typename Interface>
void* AtlComMapCast(void* object) {
    return static_cast<Interface*>(static_cast<Class*>(object));
}

// For an interface the class inherits more than once (IUnknown, a shared base): through Via.
template <typename Class, typename Interface, typename Via>
void* AtlComMapCastVia(void* object) {
    return static_cast<Interface*>(static_cast<Via*>(static_cast<Class*>(object)));
}

class CComObjectRootBase {
public:
    CComObjectRootBase() = default;
    CComObjectRootBase(const CComObjectRootBase&) = delete;
    CComObjectRootBase& operator=(const CComObjectRootBase&) = delete;
    virtual ~CComObjectRootBase() = default;

    // A class hides these with its own; CComObject calls the class's.
    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

    // Walks the map: IUnknown is the first entry's interface, so every interface of an object
    // answers IUnknown with the same pointer; an id not in the map gives E_NOINTERFACE and null.
    static HRESULT InternalQueryInterface(void* object, const AtlComMapEntry* entries, REFIID iid,
                                          void** out) {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (entries[0].iid == nullptr) {
            return E_NOINTERFACE;
        }
        const bool wantsIdentity = iid == IID_IUnknown;
        for (const AtlComMapEntry* entry = entries; entry->iid != nullptr; ++entry) {
            if (wantsIdentity
                    ? entry == entries
                    : *entry->iid == iid && (entry->answered == nullptr || entry->answered())) {
                auto* found = static_cast<IUnknown*>(entry->cast(object));
                found->AddRef();
                *out = found;
                return S_OK;
            }
        }
        return E_NOINTERFACE;
    }

    LONG m_dwRef = 0;
};

template <typename ThreadModel>
class CComObjectRootEx : public CComObjectRootBase {
public:
    using ThreadModelType = ThreadModel;

    ULONG InternalAddRef() { return ThreadModel::Increment(&m_dwRef); }
    ULONG InternalRelease() { return ThreadModel::Decrement(&m_dwRef); }
    void Lock() { critSec_.Lock(); }
    void Unlock() { critSec_.Unlock(); }

private:
    typename ThreadModel::AutoCriticalSection critSec_;
};

// The interface map. The first entry must be a plain interface of the class: it is the object's
// IUnknown. An interface inherited twice needs COM_INTERFACE_ENTRY2 (the build says so).
#define BEGIN_COM_MAP(Class)                                                                      \
public:                                                                                           \
    using AtlComMapClass = Class;                                                                 \
    IUnknown* GetUnknown() {                                                                      \
        return static_cast<IUnknown*>(AtlGetComMapEntries()[0].cast(this));                       \
    }                                                                                             \
    HRESULT InternalQueryInterfaceOfMap(REFIID iid, void** out) {                                 \
        return InternalQueryInterface(static_cast<void*>(this), AtlGetComMapEntries(), iid, out); \
    }                                                                                             \
    static const AtlComMapEntry* AtlGetComMapEntries() {                                          \
        static const AtlComMapEntry entries[] = {
#define COM_INTERFACE_ENTRY(Interface) \
    {&InterfaceId<Interface>::value, &AtlComMapCast<AtlComMapClass, Interface>, nullptr},
#define COM_INTERFACE_ENTRY_IID(iid, Interface) \
    {&(iid), &AtlComMapCast<AtlComMapClass, Interface>, nullptr},
#define COM_INTERFACE_ENTRY2(Interface, Via) \
    {&InterfaceId<Interface>::value, &AtlComMapCastVia<AtlComMapClass, Interface, Via>, nullptr},
// An interface the object answers only while `answered()` says so (an interface one build of a
// class has and another lacks); never the map's first entry.
#define COM_INTERFACE_ENTRY_IF(Interface, answered) \
    {&InterfaceId<Interface>::value, &AtlComMapCast<AtlComMapClass, Interface>, &(answered)},
#define END_COM_MAP()             \
    { nullptr, nullptr, nullptr } \
    }                             \
    ;                             \
    return entries;               \
    }

// The object as the module creates it: IUnknown over the class's map and count, one module
// lock while it lives, FinalRelease before it goes.
template <typename Base>
class CComObject : public Base {
public:
    explicit CComObject(void* = nullptr) { AtlModuleLock(); }
    ~CComObject() override {
        // A count that no AddRef and Release pair in FinalRelease can bring back to 0.
        this->m_dwRef = -(std::numeric_limits<LONG>::max() / 2);
        this->FinalRelease();
        AtlModuleUnlock();
    }
    CComObject(const CComObject&) = delete;
    CComObject& operator=(const CComObject&) = delete;

    ULONG STDMETHODCALLTYPE AddRef() override { return this->InternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG count = this->InternalRelease();
        if (count == 0) {
            delete this;
        }
        return count;
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return this->InternalQueryInterfaceOfMap(iid, out);
    }

    // A new object with a count of 0, after its FinalConstruct (which may query and release the
    // object safely: the count is held at 1 meanwhile). A FinalConstruct that does not answer
    // S_OK deletes the object and hands out null.
    static HRESULT CreateInstance(CComObject** out) {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        auto* object = new (std::nothrow) CComObject();
        if (object == nullptr) {
            return E_OUTOFMEMORY;
        }
        ++object->m_dwRef;
        const HRESULT hr = object->FinalConstruct();
        --object->m_dwRef;
        if (hr != S_OK) {
            delete object;
            return hr;
        }
        *out = object;
        return hr;
    }
};

// Creates an object and hands out the asked interface, as a class factory does; the object is
// gone again when the interface is not in its map. Aggregation is not offered.
template <typename Object>
class CComCreator {
public:
    static HRESULT CreateInstance(void* outer, REFIID iid, void** out) {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        Object* object = nullptr;
        HRESULT hr = Object::CreateInstance(&object);
        // Any answer but S_OK (S_FALSE too) means the object was not kept.
        if (hr != S_OK) {
            return hr;
        }
        object->AddRef();
        hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }
};

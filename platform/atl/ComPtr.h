// ATL's smart interface pointers: CComPtr holds one counted reference; CComQIPtr also takes any
// other interface and queries it for its own.
#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

#include "platform/com/Unknown.h"

template <typename T>
class CComPtr {
public:
    CComPtr() noexcept = default;
    CComPtr(T* other) : p(other) {  // NOLINT: implicit as in ATL
        if (p != nullptr) {
            p->AddRef();
        }
    }
    CComPtr(const CComPtr& other) : CComPtr(other.p) {}
    CComPtr(CComPtr&& other) noexcept : p(other.p) { other.p = nullptr; }
    ~CComPtr() {
        if (p != nullptr) {
            p->Release();
        }
    }

    // The new reference is taken before the old one goes, so assigning the held object (or one
    // that only the old reference keeps alive) is safe.
    T* operator=(T* other) {
        Assign(other);
        return p;
    }
    T* operator=(const CComPtr& other) {
        Assign(other.p);
        return p;
    }
    T* operator=(CComPtr&& other) noexcept {
        if (this != std::addressof(other)) {
            T* old = p;
            p = other.p;
            other.p = nullptr;
            if (old != nullptr) {
                old->Release();
            }
        }
        return p;
    }

    operator T*() const { return p; }  // NOLINT: implicit as in ATL
    T& operator*() const { return *p; }
    T* operator->() const {
        assert(p != nullptr);
        return p;
    }
    // For out parameters: the pointer must be empty, or its reference would be lost.
    T** operator&() {
        assert(p == nullptr);
        return &p;
    }
    bool operator!() const { return p == nullptr; }

    // Empties the pointer before releasing, so code the release runs sees it empty.
    void Release() {
        T* old = p;
        if (old != nullptr) {
            p = nullptr;
            old->Release();
        }
    }
    // Takes over a reference without adding one.
    void Attach(T* other) {
        T* old = p;
        p = other;
        if (old != nullptr) {
            old->Release();
        }
    }
    // Gives up the reference without releasing it.
    T* Detach() {
        T* held = p;
        p = nullptr;
        return held;
    }
    HRESULT CopyTo(T** out) const {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = p;
        if (p != nullptr) {
            p->AddRef();
        }
        return S_OK;
    }
    template <typename Q>
    HRESULT QueryInterface(Q** out) const {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (p == nullptr) {
            return E_POINTER;
        }
        return p->QueryInterface(InterfaceId<Q>::value, reinterpret_cast<void**>(out));
    }

    T* p = nullptr;

protected:
    void Assign(T* other) {
        if (other != nullptr) {
            other->AddRef();
        }
        T* old = p;
        p = other;
        if (old != nullptr) {
            old->Release();
        }
    }
};

template <typename T, const IID* piid = &InterfaceId<T>::value>
class CComQIPtr : public CComPtr<T> {
public:
    CComQIPtr() noexcept = default;
    CComQIPtr(T* other) : CComPtr<T>(other) {}  // NOLINT: implicit as in ATL
    CComQIPtr(const CComQIPtr& other) : CComPtr<T>(other.p) {}
    // Any other interface is asked for T; the pointer stays empty when it has none.
    template <typename U, typename = std::enable_if_t<!std::is_same_v<U, T>>>
    CComQIPtr(U* other) {  // NOLINT: implicit as in ATL
        AssignQuery(other);
    }
    template <typename U, typename = std::enable_if_t<!std::is_same_v<U, T>>>
    CComQIPtr(const CComPtr<U>& other) {  // NOLINT
        AssignQuery(other.p);
    }

    T* operator=(T* other) {
        this->Assign(other);
        return this->p;
    }
    T* operator=(const CComQIPtr& other) {
        this->Assign(other.p);
        return this->p;
    }
    template <typename U, typename = std::enable_if_t<!std::is_same_v<U, T>>>
    T* operator=(U* other) {
        AssignQuery(other);
        return this->p;
    }

private:
    template <typename U>
    void AssignQuery(U* other) {
        T* found = nullptr;
        if (other != nullptr &&
            FAILED(other->QueryInterface(*piid, reinterpret_cast<void**>(&found)))) {
            found = nullptr;  // a failed query hands out nothing, whatever it wrote
        }
        T* old = this->p;
        this->p = found;
        if (old != nullptr) {
            old->Release();
        }
    }
};

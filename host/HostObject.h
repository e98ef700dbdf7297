// The base of every stand-in host object: IUnknown over a list of interfaces, a reference count
// checked by the ledger, and the call entry that logs a method with its arguments and gives the
// failure a test planned for it. Host objects are owned by the stand-in host, never deleted by
// Release: a release too many is recorded instead of freeing memory the module may still use.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <type_traits>

#include "host/CallLog.h"
#include "host/CallText.h"
#include "host/FaultPlan.h"
#include "host/HandleNames.h"
#include "host/RefLedger.h"
#include "hostapi/Com.h"

// Declares, inside a host object's class, an unmodelled placeholder slot of its interface.
#define HOST_UNMODELLED(slot)     \
    HRESULT slot() override {     \
        return Unmodelled(#slot); \
    }

namespace host {

// What every host object reports to: the call record, the planned failures, the ledger, and
// the names of the handles the host issued.
struct HostContext {
    CallLog& log;
    FaultPlan& faults;
    RefLedger& ledger;
    HandleNames& handles;
};

// Logs one call line of the host ("Name.method(arguments)") and gives the failure planned for
// it, if any, which the line then names ("... -> E_FAIL").
std::optional<HRESULT> RecordCall(HostContext& context, std::string line);

class HostObjectBase {
public:
    HostObjectBase(HostContext& context, std::string name);
    virtual ~HostObjectBase();
    HostObjectBase(const HostObjectBase&) = delete;
    HostObjectBase& operator=(const HostObjectBase&) = delete;

    const std::string& Name() const { return name_; }
    ULONG References() const { return references_; }
    int OverReleases() const { return overReleases_; }

    // The object stops answering an interface through QueryInterface (and so through the
    // broker's GetInterface), as a host without that service would; Offer answers it again.
    void Withhold(const IID& iid) { withheld_.insert(iid); }
    void Offer(const IID& iid) { withheld_.erase(iid); }
    bool Withheld(const IID& iid) const { return withheld_.count(iid) != 0; }

protected:
    ULONG CountAddRef() { return ++references_; }
    ULONG CountRelease();

    // Logs "Name.method(arguments)" and gives the planned failure, if any.
    template <class... Args>
    std::optional<HRESULT> Enter(const char* method, const Args&... args) {
        return RecordCall(context_, name_ + "." + method + "(" + JoinCallText(args...) + ")");
    }

    // A call that only keeps its one argument: logged as it came, then the planned failure or
    // S_OK with the value kept.
    template <class Kept, class Value>
    HRESULT Keep(const char* method, Kept& kept, const Value& value) {
        if (auto failure = Enter(method, value)) {
            return *failure;
        }
        kept = value;
        return S_OK;
    }

    // A call that answers one value through `slot`: logged, then the planned failure, E_POINTER
    // without a slot, or S_OK with the value.
    template <class Value, class... Args>
    HRESULT AnswerValue(Value* slot, const std::common_type_t<Value>& value, const char* method,
                        const Args&... args) {
        if (auto failure = Enter(method, args...)) {
            return *failure;
        }
        if (slot == nullptr) {
            return E_POINTER;
        }
        *slot = value;
        return S_OK;
    }

    // A call that hands out an object through `slot`, with a reference for the caller: the slot
    // cleared first, the call logged, then the planned failure, E_POINTER without a slot, or
    // S_OK with the object (null when there is none).
    template <class Interface, class... Args>
    HRESULT AnswerObject(Interface** slot, std::common_type_t<Interface*> object,
                         const char* method, const Args&... args) {
        if (slot != nullptr) {
            *slot = nullptr;
        }
        if (auto failure = Enter(method, args...)) {
            return *failure;
        }
        if (slot == nullptr) {
            return E_POINTER;
        }
        if (object != nullptr) {
            object->AddRef();
        }
        *slot = object;
        return S_OK;
    }

    // A handle argument as the call record writes it: by the name of what it holds.
    CallName NamedHandle(ULONG handle) const { return {context_.handles.NameOf(handle)}; }

    // A slot or method the stand-in host does not model yet: logged like any call, answering
    // the planned failure if there is one and E_NOTIMPL otherwise.
    template <class... Args>
    HRESULT Unmodelled(const char* method, const Args&... args) {
        if (auto failure = Enter(method, args...)) {
            return *failure;
        }
        return E_NOTIMPL;
    }

    HostContext& context_;

private:
    std::string name_;
    std::set<IID> withheld_;
    ULONG references_ = 0;
    int overReleases_ = 0;
};

template <class First, class... Rest>
class HostObject : public HostObjectBase, public First, public Rest... {
public:
    using HostObjectBase::HostObjectBase;

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        if (Withheld(iid)) {
            return E_NOINTERFACE;
        }
        if (iid == UuidOf<IUnknown>()) {
            *object = static_cast<IUnknown*>(static_cast<First*>(this));
        } else if (iid == UuidOf<First>()) {
            *object = static_cast<First*>(this);
        } else {
            (void)((iid == UuidOf<Rest>() ? (*object = static_cast<Rest*>(this), true) : false) ||
                   ...);
        }
        if (*object == nullptr) {
            return E_NOINTERFACE;
        }
        CountAddRef();
        return S_OK;
    }
    ULONG AddRef() override { return CountAddRef(); }
    ULONG Release() override { return CountRelease(); }

    IUnknown* Identity() { return static_cast<IUnknown*>(static_cast<First*>(this)); }
};

}  // namespace host

// A class object of the stand-in host: it makes host objects of one class when the module
// creates one by class id (ZELCoCreateInstance), registered with COM's class table while it
// lives. The objects stay the host's for its whole life, as every host object does, so the
// ledger sees a reference the module keeps too long. The class object itself stands outside the
// ledger: COM's table holds it, not the module. The markup classes' class objects share its
// IUnknown part (HostClassFactory).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/HostObject.h"
#include "platform/com/Activation.h"

namespace host {

// The part every class object of the host shares: IUnknown and IClassFactory answered, a count
// of references the class table and callers hold (never freeing it: the host owns it), and
// LockServer a no-op, as the host never unloads.
class HostClassFactory : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        if (iid != UuidOf<IUnknown>() && iid != UuidOf<IClassFactory>()) {
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override { return references_ == 0 ? 0 : --references_; }
    HRESULT LockServer(BOOL) override { return S_OK; }

protected:
    ~HostClassFactory() = default;

private:
    ULONG references_ = 0;
};

template <class Object>
class HostClassObject final : public HostClassFactory {
public:
    // make(context, name) makes one object named after the class and a count ("PartLocation1").
    using Make = std::function<std::unique_ptr<Object>(HostContext&, const std::string&)>;

    HostClassObject(HostContext& context, REFCLSID classId, std::string className, Make make)
        : context_(context), className_(std::move(className)), make_(std::move(make)) {
        CoRegisterClassObject(classId, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_);
    }
    ~HostClassObject() { CoRevokeClassObject(cookie_); }
    HostClassObject(const HostClassObject&) = delete;
    HostClassObject& operator=(const HostClassObject&) = delete;

    const std::vector<std::unique_ptr<Object>>& Made() const { return made_; }

    // Logged as "PartLocation.CreateInstance(IPartLocation)"; a planned failure makes nothing.
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (object != nullptr) {
            *object = nullptr;
        }
        if (auto failure =
                RecordCall(context_, className_ + ".CreateInstance(" + CallText(iid) + ")")) {
            return *failure;
        }
        if (object == nullptr) {
            return E_POINTER;
        }
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        made_.push_back(make_(context_, className_ + std::to_string(made_.size() + 1)));
        return made_.back()->QueryInterface(iid, object);
    }

private:
    HostContext& context_;
    std::string className_;
    Make make_;
    DWORD cookie_ = 0;
    std::vector<std::unique_ptr<Object>> made_;
};

}  // namespace host

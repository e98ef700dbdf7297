// A double of the part object that every markup manager makes in its final construction,
// registered by a test as the class object of the part object's class id. It records the
// bindings it is given in the host's call log ("Part1.BindViewHandle(View1)") and counts its
// references through the host's ledger, so a manager that keeps or loses its part shows.
#pragma once

#include <string>

#include "host/HostObject.h"
#include "hostapi/module/AnnovexPart.h"

namespace markup_testing {

class PartObjectDouble : public host::HostObject<IAnnovexPart> {
public:
    PartObjectDouble(host::HostContext& context, std::string name)
        : HostObject(context, std::move(name)) {}

    // The manager it was bound to (not held: the manager owns the part object).
    IAnnovexManager* manager = nullptr;
    // Answers IUnknown only, as a part class without its interface yet does.
    bool refusesPartInterface = false;

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (refusesPartInterface && iid == IID_IAnnovexPart) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return HostObject::QueryInterface(iid, object);
    }

    HRESULT BindManage3DObjects(IManage3DObjects* modelTree) override {
        return Answer("BindManage3DObjects", modelTree);
    }
    HRESULT BindManager(IAnnovexManager* bound) override {
        if (auto failure = Enter("BindManager")) {
            return *failure;
        }
        manager = bound;
        return S_OK;
    }
    HRESULT BindFrameBroker(IQDFrameBroker* frameBroker) override {
        return Answer("BindFrameBroker", frameBroker);
    }
    HRESULT BindObjectBroker(IQDObjectBroker* objectBroker) override {
        return Answer("BindObjectBroker", objectBroker);
    }
    HRESULT BindViewHandle(ULONG viewHandle) override {
        return Answer("BindViewHandle", NamedHandle(viewHandle));
    }
    HRESULT BindDocHandle(ULONG documentHandle) override {
        return Answer("BindDocHandle", documentHandle);
    }
    // What the markup manager does not call here.
    HRESULT GetAttributeSetsFromRegistry(ULONG*, ULONG*, BYTE**) override {
        return Unmodelled("GetAttributeSetsFromRegistry");
    }
    HRESULT GetAttribute(WCHAR*, ULONG*, WCHAR*) override { return Unmodelled("GetAttribute"); }
    HRESULT GetAttributeValue(ULONG, WCHAR*, WCHAR*) override {
        return Unmodelled("GetAttributeValue");
    }
    HRESULT GetFormattedAttributeValues(ULONG, BYTE*) override {
        return Unmodelled("GetFormattedAttributeValues");
    }
    HRESULT GetPartFamily(ULONG, ULONG*, WCHAR*, WCHAR*) override {
        return Unmodelled("GetPartFamily");
    }
    HRESULT GeneratePartReport() override { return Unmodelled("GeneratePartReport"); }
    HRESULT GetParts(LONG) override { return Unmodelled("GetParts"); }
    HRESULT GetPartAssembly(ULONG, ULONG*, ULONG*, WCHAR*) override {
        return Unmodelled("GetPartAssembly");
    }
    HRESULT GetAttributeFilterType(WCHAR*, GUID*) override {
        return Unmodelled("GetAttributeFilterType");
    }
    HRESULT GetInstanceAttribute(WCHAR*, ULONG*, WCHAR*) override {
        return Unmodelled("GetInstanceAttribute");
    }
    HRESULT BindPartInstance(IPartInstance*) override { return Unmodelled("BindPartInstance"); }
    HRESULT GetInstAttributeValue(WCHAR*, ULONG*, WCHAR*) override {
        return Unmodelled("GetInstAttributeValue");
    }

private:
    template <class... Args>
    HRESULT Answer(const char* method, const Args&... args) {
        if (auto failure = Enter(method, args...)) {
            return *failure;
        }
        return S_OK;
    }
};

}  // namespace markup_testing

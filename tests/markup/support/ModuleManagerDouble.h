// The module manager as a markup manager sees it: the stand-in host's two brokers handed out
// (either may be withheld), the rest unmodelled. Used by the markup tests and benchmarks.
#pragma once

#include <map>

#include "host/HostObject.h"
#include "hostapi/host/FrameBroker.h"
#include "hostapi/host/ObjectBroker.h"
#include "hostapi/module/ModuleManager.h"

namespace markup_testing {

class ModuleManagerDouble : public host::HostObject<IAnnovexModuleManager> {
public:
    ModuleManagerDouble(host::HostContext& context, IQDObjectBroker* objectBroker,
                        IQDFrameBroker* frameBroker)
        : HostObject(context, "ModuleManager"),
          objectBroker_(objectBroker),
          frameBroker_(frameBroker) {}

    bool withholdObjectBroker = false;
    // The module-wide tool state: which shapes' tools are chosen (a shape not listed is left
    // as the caller preset it, as for the select tools), and the anchor and fill of the active
    // mode. A planned failure of GetAnchor or GetFill stands for a module manager without an
    // active view.
    std::map<LONG, ULONG> toolStates;
    ULONG anchor = 0;
    ULONG fill = 0;

    HRESULT GetQDFrameBroker(IQDFrameBroker** broker) override {
        return HandOut("GetQDFrameBroker", frameBroker_, broker);
    }
    HRESULT GetQDObjectBroker(IQDObjectBroker** broker) override {
        return HandOut("GetQDObjectBroker", withholdObjectBroker ? nullptr : objectBroker_, broker);
    }
    HRESULT GetState(annotationType type, ULONG* state) override {
        if (auto failure = Enter("GetState", static_cast<LONG>(type))) {
            return *failure;
        }
        const auto found = toolStates.find(type);
        if (found != toolStates.end()) {
            *state = found->second;
        }
        return S_OK;
    }
    HRESULT GetAnnovexMode(LONG*, annotationAnchorType*, annotationFillType*,
                           annotationType*) override {
        return Unmodelled("GetAnnovexMode");
    }
    HRESULT GetAnchor(ULONG* state) override { return Give("GetAnchor", anchor, state); }
    HRESULT GetFill(ULONG* state) override { return Give("GetFill", fill, state); }

private:
    HRESULT Give(const char* method, ULONG value, ULONG* state) {
        if (auto failure = Enter(method)) {
            return *failure;
        }
        *state = value;
        return S_OK;
    }
    template <class Broker>
    HRESULT HandOut(const char* method, Broker* held, Broker** out) {
        *out = nullptr;
        if (auto failure = Enter(method)) {
            return *failure;
        }
        *out = held;
        if (held != nullptr) {
            held->AddRef();
        }
        return S_OK;
    }
    IQDObjectBroker* objectBroker_;
    IQDFrameBroker* frameBroker_;
};

}  // namespace markup_testing

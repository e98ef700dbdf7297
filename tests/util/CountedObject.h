// A stand-in for a host object behind an IUnknown pointer: it counts AddRef and Release and
// logs the order of releases, so tests can check that arrays hold and give back references.
// It lives on the test's stack, so its last Release frees nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/com/Unknown.h"

class CountedObject : public IUnknown {
public:
    explicit CountedObject(std::string name = {}, std::vector<std::string>* releaseLog = nullptr)
        : name_(std::move(name)), releaseLog_(releaseLog) {}
    virtual ~CountedObject() = default;
    CountedObject(const CountedObject&) = delete;
    CountedObject& operator=(const CountedObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        if (object != nullptr)
            *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        if (releaseLog_ != nullptr)
            releaseLog_->push_back(name_);
        return static_cast<ULONG>(--references_);
    }

    // References taken beyond the one its owner holds; negative after a release too many.
    int References() const { return references_; }

private:
    std::string name_;
    std::vector<std::string>* releaseLog_;
    int references_ = 0;
};

// A stand-in for a host object behind an interface pointer: it counts AddRef and Release and
// logs the order of releases, so tests can check that arrays hold and give back references.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Types.h"

class CountedObject {
public:
    explicit CountedObject(std::string name = {}, std::vector<std::string>* releaseLog = nullptr)
        : name_(std::move(name)), releaseLog_(releaseLog) {}

    ULONG AddRef() { return static_cast<ULONG>(++references_); }
    ULONG Release() {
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

// A counted reference the stand-in host keeps on an object of the module (an advised sink, a
// registered provider or command target, a pushed undo action), reported to the ledger so that
// a test sees what the host still holds when it ends.
#pragma once

#include <string>
#include <utility>

#include "host/RefLedger.h"
#include "hostapi/Com.h"

namespace host {

template <class T>
class Held {
public:
    Held() = default;
    Held(T* object, RefLedger& ledger, std::string holder)
        : object_(object), ledger_(&ledger), holder_(std::move(holder)) {
        if (object_ != nullptr) {
            object_->AddRef();
            ledger_->NoteHeld(holder_);
        }
    }
    Held(Held&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)),
          ledger_(other.ledger_),
          holder_(std::move(other.holder_)) {}
    Held& operator=(Held&& other) noexcept {
        if (this != &other) {
            Reset();
            object_ = std::exchange(other.object_, nullptr);
            ledger_ = other.ledger_;
            holder_ = std::move(other.holder_);
        }
        return *this;
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { Reset(); }

    void Reset() {
        if (T* object = std::exchange(object_, nullptr)) {
            ledger_->NoteDropped(holder_);
            object->Release();
        }
    }
    // Another counted reference to the same object, for the length of a call into the module:
    // a sink that withdraws itself while it is called stays alive until the call returns.
    Held Share() const { return object_ ? Held(object_, *ledger_, holder_) : Held(); }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
    RefLedger* ledger_ = nullptr;
    std::string holder_;
};

}  // namespace host

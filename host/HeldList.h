// The objects of the module a host object holds for an advise/unadvise (or register/unregister)
// pair, in the order they came: each a counted reference reported to the ledger, named by a
// cookie, and let go outside the list, so that a module object released by the host may call
// back into it safely.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/Held.h"
#include "platform/base/HResult.h"

namespace host {

template <class T>
class HeldList {
public:
    HeldList(RefLedger& ledger, std::string holder) : ledger_(ledger), holder_(std::move(holder)) {}

    // Holds the object (an object added twice is held twice); E_POINTER for null. The cookie,
    // if asked for, names the entry for Remove(cookie); cookies count from 1.
    HRESULT Add(T* object, ULONG* cookie = nullptr) {
        if (object == nullptr) {
            return E_POINTER;
        }
        const ULONG added = nextCookie_++;
        entries_.push_back({added, Held<T>(object, ledger_, holder_)});
        if (cookie != nullptr) {
            *cookie = added;
        }
        return S_OK;
    }
    // Lets go of the entry of a cookie, or of the first entry holding an object; E_INVALIDARG
    // for one the list does not hold.
    HRESULT Remove(ULONG cookie) {
        return RemoveWhere([&](const Entry& entry) { return entry.cookie == cookie; });
    }
    HRESULT Remove(const T* object) {
        return RemoveWhere([&](const Entry& entry) { return entry.held.Get() == object; });
    }

    size_t Count() const { return entries_.size(); }
    bool Holds(const T* object) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& entry) { return entry.held.Get() == object; });
    }
    // The objects held, in order (not counted: for reading while the list stands still).
    std::vector<T*> Objects() const {
        std::vector<T*> objects;
        for (const Entry& entry : entries_) {
            objects.push_back(entry.held.Get());
        }
        return objects;
    }
    // Counted copies of every entry in order, to call each while the list may change.
    std::vector<Held<T>> Shared() const {
        std::vector<Held<T>> shared;
        for (const Entry& entry : entries_) {
            shared.push_back(entry.held.Share());
        }
        return shared;
    }
    // Calls each held object in order until one fails; that failure, else S_OK.
    template <class Call>
    HRESULT CallEach(Call call) const {
        for (const Held<T>& held : Shared()) {
            const HRESULT result = call(held.Get());
            if (FAILED(result)) {
                return result;
            }
        }
        return S_OK;
    }
    // Lets go of every entry.
    void Drop() {
        std::vector<Entry> dropped = std::move(entries_);
        entries_.clear();
    }

private:
    struct Entry {
        ULONG cookie;
        Held<T> held;
    };
    template <class Match>
    HRESULT RemoveWhere(Match match) {
        auto found = std::find_if(entries_.begin(), entries_.end(), match);
        if (found == entries_.end()) {
            return E_INVALIDARG;
        }
        Held<T> dropped = std::move(found->held);
        entries_.erase(found);
        return S_OK;
    }

    RefLedger& ledger_;
    std::string holder_;
    ULONG nextCookie_ = 1;
    std::vector<Entry> entries_;
};

}  // namespace host

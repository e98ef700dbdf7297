// The reference-count checker shared by every stand-in host object: it knows each host object's
// count and the references the host itself holds on the module's objects, and lists what is
// wrong at the end of a test: a count above zero (a leak), a release past zero (a release too
// many), a module object the host still holds.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace host {

class HostObjectBase;

class RefLedger {
public:
    RefLedger() = default;
    RefLedger(const RefLedger&) = delete;
    RefLedger& operator=(const RefLedger&) = delete;

    void Register(const HostObjectBase* object);
    void Unregister(const HostObjectBase* object);

    // The host takes or drops a reference on an object of the module (an advised sink, a
    // registered provider or target, a pushed undo action).
    void NoteHeld(const std::string& holder);
    void NoteDropped(const std::string& holder);

    // Everything that is not balanced, one readable line each; empty when all is well.
    std::vector<std::string> Problems() const;

private:
    std::vector<const HostObjectBase*> objects_;
    std::map<std::string, int> heldByHolder_;
};

}  // namespace host

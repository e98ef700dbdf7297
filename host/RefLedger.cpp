// The stand-in host's end-of-test reference report.
#include "host/RefLedger.h"

#include <algorithm>

#include "host/HostObject.h"

namespace host {

// Collects raw pointers to host objects and a count per holder, from which Problems builds the
// report. The ledger does not own the objects, so each must be unregistered before it is
// destroyed.
void RefLedger::Register(const HostObjectBase* object) {
    objects_.push_back(object);
}

void RefLedger::Unregister(const HostObjectBase* object) {
    // Removes each entry for this object; an unknown pointer changes nothing.
    objects_.erase(std::remove(objects_.begin(), objects_.end(), object), objects_.end());
}

void RefLedger::NoteHeld(const std::string& holder) {
    // A new holder starts at 0, so its first note makes 1.
    ++heldByHolder_[holder];
}

void RefLedger::NoteDropped(const std::string& holder) {
    --heldByHolder_[holder];
}

std::vector<std::string> RefLedger::Problems() const {
    std::vector<std::string> problems;
    for (const HostObjectBase* object : objects_) {
        if (object->References() != 0) {
            problems.push_back(object->Name() + ": " + std::to_string(object->References()) +
                               " reference(s) outstanding");
        }
        // Checked separately from the outstanding count, so one object can produce two lines.
        if (object->OverReleases() != 0) {
            problems.push_back(object->Name() + ": released " +
                               std::to_string(object->OverReleases()) + " time(s) too often");
        }
    }
    for (const auto& [holder, count] : heldByHolder_) {
        // A negative count, from more drops than holds, is listed too.
        if (count != 0) {
            problems.push_back(holder + ": still holds " + std::to_string(count) +
                               " module object(s)");
        }
    }
    return problems;
}

}  // namespace host

// Matching of planned failures against the calls the stand-in host receives.
#include "host/FaultPlan.h"

namespace host {

// Keeps planned failures in the order they were planned and matches them by prefix against logged
// call lines. Take uses up the first match; Unfired reports what is left.
void FaultPlan::Fail(std::string callPrefix, HRESULT result, int times) {
    faults_.push_back({std::move(callPrefix), result, times});
}

std::optional<HRESULT> FaultPlan::Take(const std::string& callLine) {
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (callLine.compare(0, it->callPrefix.size(), it->callPrefix) != 0) {
            continue;
        }
        // Copied out first, because the erase below destroys the fault.
        const HRESULT result = it->result;
        ++it->fired;
        // An unlimited fault is never counted down. With times 2, the first match leaves 1 and the
        // second reaches 0 and erases the entry.
        if (it->remaining != kAlways && --it->remaining == 0) {
            faults_.erase(it);
        }
        return result;
    }
    return std::nullopt;
}

std::vector<std::string> FaultPlan::Unfired() const {
    std::vector<std::string> unfired;
    for (const Fault& fault : faults_) {
        // Counted faults are erased once used up, so those still listed are short of their count.
        if (fault.remaining == kAlways && fault.fired > 0) {
            continue;
        }
        unfired.push_back("planned failure of \"" + fault.callPrefix + "\" fired " +
                          std::to_string(fault.fired) + " time(s), " +
                          (fault.remaining == kAlways ? std::string("always")
                                                      : std::to_string(fault.remaining) + " more") +
                          " planned");
    }
    return unfired;
}

}  // namespace host

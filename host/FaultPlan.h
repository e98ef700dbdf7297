// Failures a test asks the stand-in host to give: a call whose logged line starts with a
// given text ("ObjectBroker.GetInterface(" or "ObjectBroker.GetInterface(5, IFrameMenus")
// answers a given HRESULT instead of doing its work, once, several times or always.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/HResult.h"
#include "platform/base/Types.h"

namespace host {

class FaultPlan {
public:
    static constexpr int kAlways = -1;

    // The next `times` calls that match answer `result` without doing their work (kAlways:
    // every matching call). A success code gives the host that answers S_OK and hands out a
    // null interface: outputs the call nulls on entry stay null.
    void Fail(std::string callPrefix, HRESULT result, int times = 1);
    void Clear() { faults_.clear(); }

    // The failure planned for a call, consuming one use of the first matching fault.
    std::optional<HRESULT> Take(const std::string& callLine);
    // The faults planned and not given as often as planned (kAlways: never given), one line
    // each; a test ends with none, as a planned failure that never fires tests nothing.
    std::vector<std::string> Unfired() const;

private:
    struct Fault {
        std::string callPrefix;
        HRESULT result;
        int remaining;
        int fired = 0;
    };
    std::vector<Fault> faults_;
};

}  // namespace host

// The stand-in host's record of every call the module makes on a host service, in order, as
// readable lines ("FrameBroker.AddMenuToMenuPage(7, 3, 146)"), so that tests can say "given
// the host answers X, the module calls Y then Z".
#pragma once

#include <string>
#include <vector>

namespace host {

class CallLog {
public:
    void Record(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const { return lines_; }
    // The lines that start with a prefix ("FrameBroker." or "FrameBroker.SetStatusLineText"),
    // in order.
    std::vector<std::string> LinesOf(const std::string& prefix) const;
    bool Contains(const std::string& line) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

}  // namespace host

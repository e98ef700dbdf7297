// Filtering of the stand-in host's call record.
#include "host/CallLog.h"

#include <algorithm>

namespace host {

// Scans the recorded lines from first to last, copying out those with a given prefix or looking
// for one whole line.
std::vector<std::string> CallLog::LinesOf(const std::string& prefix) const {
    std::vector<std::string> matching;
    for (const auto& line : lines_) {
        // A line shorter than the prefix does not match; an empty prefix matches every line.
        if (line.compare(0, prefix.size(), prefix) == 0) {
            matching.push_back(line);
        }
    }
    return matching;
}

bool CallLog::Contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace host

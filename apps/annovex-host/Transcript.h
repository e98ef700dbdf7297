// What the host program tells its user: each line goes to standard output at once and is kept,
// so the whole account can be written into the output folder at the end.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace hostapp {

class Transcript {
public:
    explicit Transcript(std::FILE* out) : out_(out) {}
    void Line(const std::string& text);
    // An error goes to standard error as well, so a caller sees it without reading the account.
    void Error(const std::string& text);
    const std::vector<std::string>& Lines() const { return lines_; }
    // false when the file could not be written whole.
    bool WriteTo(const std::string& path) const;

private:
    std::FILE* out_;
    std::vector<std::string> lines_;
};

}  // namespace hostapp

// Printing and keeping the host program's account.
#include "apps/annovex-host/Transcript.h"

#include <cstdio>

#include "platform/kernel/WholeFile.h"

namespace hostapp {

void Transcript::Line(const std::string& text) {
    lines_.push_back(text);
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

void Transcript::Error(const std::string& text) {
    Line("error: " + text);
    if (out_ != stderr)
        std::fprintf(stderr, "annovex-host: %s\n", text.c_str());
}

bool Transcript::WriteTo(const std::string& path) const {
    // Written whole, so a reader never sees half an account.
    whole_file::Writer file(path);
    for (const std::string& line : lines_)
        file.Write(line + '\n');
    return file.Commit() == whole_file::Result::Written;
}

}  // namespace hostapp

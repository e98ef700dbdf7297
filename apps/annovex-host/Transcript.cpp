// Printing and keeping the host program's account.
#include "apps/annovex-host/Transcript.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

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
    // Written beside the target and renamed over it, so a reader never sees half an account.
    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines_)
            file << line << '\n';
        file.flush();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(partial, path, renameError);
    if (renameError) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
}

}  // namespace hostapp

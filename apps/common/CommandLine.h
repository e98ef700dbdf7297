// What the programs of apps/ answer alike on their command line: --help, a call they cannot
// take, and a failure, each with its own exit status.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

namespace command_line {

class Program {
public:
    constexpr Program(const char* name, const char* usage) : name_(name), usage_(usage) {}

    // --help or -h anywhere among the arguments: the usage goes to standard output.
    bool AnswersHelp(int argc, char** argv) const {
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
                std::fputs(usage_, stdout);
                return true;
            }
        }
        return false;
    }
    // A call the program cannot take: the usage on standard error, exit status 2.
    int Usage() const {
        std::fputs(usage_, stderr);
        return 2;
    }
    // A failure: one line "<program>: <what>" on standard error, exit status 1.
    int Fail(const std::string& what) const {
        std::fprintf(stderr, "%s: %s\n", name_, what.c_str());
        return 1;
    }

private:
    const char* name_;
    const char* usage_;
};

}  // namespace command_line

// annovex-register: registers or unregisters a module (either edition's Annovex.dll) in a
// registry hive of one's choosing, the way an installer or the host's registration tool
// does, and prints the hive back.
//   annovex-register register   MODULE [--hive FILE] [--print]
//   annovex-register unregister MODULE [--hive FILE] [--print]
//   annovex-register print [--hive FILE]
// Without --hive the hive is ANNOVEX_REGISTRY's, else the user's default. Every failure is one
// line on standard error and a non-zero exit.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/annovex-register/HivePrinter.h"
#include "apps/annovex-register/ModuleRegistration.h"
#include "apps/common/CommandLine.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/Registry.h"

namespace {

constexpr const char* kUsage =
    "usage: annovex-register register|unregister MODULE [--hive FILE] [--print]\n"
    "       annovex-register print [--hive FILE]\n"
    "Runs a module library's own registration in a registry hive file (--hive, else\n"
    "ANNOVEX_REGISTRY, else the user's default) and prints the hive as text.\n";

constexpr command_line::Program kProgram{"annovex-register", kUsage};

// A hive to print must exist, hold something and read as a hive.
std::string PrintableHiveProblem(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return path + ": no such registry hive";
    if (S_ISREG(info.st_mode) && info.st_size == 0)
        return path + ": empty file, not a registry hive";
    std::string problem;
    CheckRegistryHive(&problem);
    return problem;
}

int Run(const std::string& action, const std::string& modulePath) {
    const bool doRegister = action == "register";
    RegistrationOutcome outcome = RunModuleRegistration(modulePath, doRegister);
    if (FAILED(outcome.result))
        return kProgram.Fail(outcome.error);
    const std::string hive = registry::HivePath();
    if (!doRegister) {
        std::printf("annovex-register: unregistered %s from %s\n", modulePath.c_str(),
                    hive.c_str());
        return 0;
    }
    const std::vector<std::string> classes = ClassesServedBy(modulePath);
    std::string list;
    for (const std::string& name : classes)
        list += (list.empty() ? "" : ", ") + name;
    std::printf("annovex-register: registered %s in %s: %zu classes (%s)\n", modulePath.c_str(),
                hive.c_str(), classes.size(), list.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (kProgram.AnswersHelp(argc, argv))
        return 0;
    if (argc < 2)
        return kProgram.Usage();
    std::string action = argv[1];
    std::string modulePath;
    bool print = action == "print";
    int next = 2;
    if (action == "register" || action == "unregister") {
        if (argc < 3)
            return kProgram.Usage();
        modulePath = argv[2];
        next = 3;
    } else if (action != "print") {
        return kProgram.Usage();
    }
    for (int i = next; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--hive" && i + 1 < argc) {
            setenv("ANNOVEX_REGISTRY", argv[++i], 1);
        } else if (arg == "--print") {
            print = true;
        } else {
            return kProgram.Usage();
        }
    }
    if (!modulePath.empty()) {
        const int status = Run(action, modulePath);
        if (status != 0)
            return status;
    } else {
        const std::string problem = PrintableHiveProblem(registry::HivePath());
        if (!problem.empty())
            return kProgram.Fail(problem);
    }
    if (print)
        PrintRegistry(stdout);
    return 0;
}

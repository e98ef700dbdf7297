// annovex-register: registers or unregisters a module (either edition's Annovex.dll) in a
// registry hive of one's choosing, the way an installer or the host's registration tool
// does, and prints the hive back.
//   annovex-register register   MODULE [--hive FILE] [--print]
//   annovex-register unregister MODULE [--hive FILE] [--print]
//   annovex-register print [--hive FILE]
// Without --hive the hive is ANNOVEX_REGISTRY's, else the user's default.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/annovex-register/HivePrinter.h"
#include "apps/annovex-register/ModuleRegistration.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: annovex-register register|unregister MODULE [--hive FILE] [--print]\n"
                 "       annovex-register print [--hive FILE]\n");
    return 2;
}

int Run(const std::string& action, const std::string& modulePath) {
    RegistrationOutcome outcome = RunModuleRegistration(modulePath, action == "register");
    if (FAILED(outcome.result)) {
        std::fprintf(stderr, "annovex-register: %s\n", outcome.error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    std::string action = argv[1];
    std::string modulePath;
    bool print = action == "print";
    int next = 2;
    if (action == "register" || action == "unregister") {
        if (argc < 3)
            return Usage();
        modulePath = argv[2];
        next = 3;
    } else if (action != "print") {
        return Usage();
    }
    for (int i = next; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--hive" && i + 1 < argc) {
            setenv("ANNOVEX_REGISTRY", argv[++i], 1);
        } else if (arg == "--print") {
            print = true;
        } else {
            return Usage();
        }
    }
    int status = modulePath.empty() ? 0 : Run(action, modulePath);
    if (status == 0 && print)
        PrintRegistry(stdout);
    return status;
}

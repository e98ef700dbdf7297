// annovex-host: the stand-in viewer a person runs. It registers the module in a registry hive
// (a temporary one unless --hive names a file), finds and creates the module manager the way
// the viewer does, plays a session script against it and writes what it made, and its account
// of every call, into an output folder.
//   annovex-host [SCRIPT] [--edition current|earlier] [--module FILE] [--hive FILE] [--out DIR]
// Without SCRIPT it plays the demo in examples/; the output folder defaults to ./annovex-out.
// Every mistake is one line on standard error and a non-zero exit, with nothing left behind.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/annovex-host/CategoryLookup.h"
#include "apps/annovex-host/HostRun.h"
#include "apps/annovex-host/SessionScript.h"
#include "apps/annovex-host/Transcript.h"
#include "apps/common/CommandLine.h"
#include "platform/kernel/WholeFile.h"
#include "platform/registry/Registry.h"

namespace {

// A script is a page of commands; anything larger is not one.
constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;

constexpr const char* kUsage =
    "usage: annovex-host [SCRIPT] [--edition current|earlier] [--module FILE]\n"
    "                    [--hive FILE] [--out DIR]\n"
    "Plays a session script (the demo without SCRIPT) against the module as the viewer does and\n"
    "writes its account and the viewer session into DIR (./annovex-out).\n";

constexpr command_line::Program kProgram{"annovex-host", kUsage};

// What an interrupt must remove, as paths made before the run (a signal handler may only call
// unlink and rmdir on them).
struct LeftBehind {
    std::string hiveFolder;
    std::string hive;
    std::string hiveTemporary;
    std::string partialLog;
};
LeftBehind leftBehind;

extern "C" void RemoveWhatWasMadeAndStop(int) {
    for (const std::string* path :
         {&leftBehind.hive, &leftBehind.hiveTemporary, &leftBehind.partialLog}) {
        if (!path->empty())
            unlink(path->c_str());
    }
    if (!leftBehind.hiveFolder.empty())
        rmdir(leftBehind.hiveFolder.c_str());
    _exit(130);
}

// The output folder is made and tried with a file of our own before anything is played.
bool OutputFolderUsable(const std::string& folder, std::string& error) {
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        error = "cannot make the output folder " + folder + ": " + folderError.message();
        return false;
    }
    std::string probe = folder + "/.annovex-host-XXXXXX";
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        error = "cannot write into the output folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

// A registry hive of its own for one run, removed afterwards, so a person's registry is not
// touched.
class TemporaryHive {
public:
    TemporaryHive() {
        std::string pattern = (std::filesystem::temp_directory_path() / "annovex-host-XXXXXX");
        if (mkdtemp(pattern.data()) != nullptr)
            folder_ = pattern;
    }
    ~TemporaryHive() {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    const std::string& Folder() const { return folder_; }
    TemporaryHive(const TemporaryHive&) = delete;
    TemporaryHive& operator=(const TemporaryHive&) = delete;
    bool Made() const { return !folder_.empty(); }
    std::string Path() const { return folder_ + "/registry.hive"; }

private:
    std::string folder_;
};

bool ReadScript(const std::string& path, std::string& text, std::string& error) {
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (sizeError) {
        error = "cannot read " + path + ": " + sizeError.message();
        return false;
    }
    if (size > kMaxScriptBytes) {
        error = path + " is larger than a script may be (1 MiB)";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    text = contents.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (kProgram.AnswersHelp(argc, argv))
        return 0;
    std::string scriptPath;
    std::string modulePath;
    std::string edition = "current";
    std::string hivePath;
    std::string outFolder = "annovex-out";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--edition" && hasValue) {
            edition = argv[++i];
            if (edition != "current" && edition != "earlier")
                return kProgram.Fail("unknown edition '" + edition +
                                     "': choose current or earlier");
        } else if (arg == "--module" && hasValue) {
            modulePath = argv[++i];
        } else if (arg == "--hive" && hasValue) {
            hivePath = argv[++i];
        } else if (arg == "--out" && hasValue) {
            outFolder = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && scriptPath.empty()) {
            scriptPath = arg;
        } else {
            return kProgram.Usage();
        }
    }
    if (modulePath.empty())
        modulePath = edition == "current" ? ANNOVEX_MODULE_CURRENT : ANNOVEX_MODULE_EARLIER;
    if (scriptPath.empty())
        scriptPath = ANNOVEX_DEMO_SCRIPT;

    std::string scriptText;
    std::string error;
    if (!ReadScript(scriptPath, scriptText, error)) {
        std::fprintf(stderr, "annovex-host: %s\n", error.c_str());
        return 1;
    }
    const std::string scriptName = std::filesystem::path(scriptPath).filename().string();
    hostapp::ScriptParseResult script = hostapp::ParseSessionScript(scriptText, scriptName);
    if (!script.ok) {
        std::fprintf(stderr, "annovex-host: %s\n", script.error.c_str());
        return 1;
    }

    if (!OutputFolderUsable(outFolder, error))
        return kProgram.Fail(error);
    const std::string logPath = outFolder + "/" + hostapp::kTranscriptFileName;

    TemporaryHive temporaryHive;
    if (hivePath.empty()) {
        if (!temporaryHive.Made())
            return kProgram.Fail("cannot make a temporary registry hive");
        hivePath = temporaryHive.Path();
        leftBehind.hiveFolder = temporaryHive.Folder();
        leftBehind.hive = hivePath;
        leftBehind.hiveTemporary = whole_file::TemporaryPath(hivePath);
    }
    leftBehind.partialLog = whole_file::TemporaryPath(logPath);
    std::signal(SIGINT, RemoveWhatWasMadeAndStop);
    std::signal(SIGTERM, RemoveWhatWasMadeAndStop);
    setenv("ANNOVEX_REGISTRY", hivePath.c_str(), 1);
    // A hive that cannot be read stops the run before the module is loaded.
    std::string hiveProblem;
    if (CheckRegistryHive(&hiveProblem) != ERROR_SUCCESS)
        return kProgram.Fail(hiveProblem);

    hostapp::Transcript transcript(stdout);
    transcript.Line("annovex-host: " + edition + " edition module, script " + scriptPath);
    transcript.Line(
        "registry hive " + hivePath +
        (temporaryHive.Made() && hivePath == temporaryHive.Path() ? " (temporary)" : ""));
    // Each edition is found by the category its viewer looks in.
    const GUID category =
        edition == "current" ? hostapp::kLateLoadableCategory : hostapp::kSecondaryObjectCategory;
    const int status = hostapp::RunHost({modulePath, category, scriptName, outFolder},
                                        script.commands, transcript);
    transcript.Line(status == 0 ? "done" : "failed");
    if (!transcript.WriteTo(logPath))
        return kProgram.Fail("cannot write " + logPath);
    return status;
}

// One run of the host program: the module registered, its module manager found through the
// component category and created through its class object, started through the stand-in host,
// the session script played against it, then every view closed, the module stopped and
// released, and the module asked whether it can be unloaded.
#pragma once

#include <string>
#include <vector>

#include "apps/annovex-host/SessionScript.h"
#include "apps/annovex-host/Transcript.h"
#include "platform/base/Guid.h"

namespace hostapp {

// The account the program writes into the output folder at the end; a script may not use the
// name for a session file.
inline constexpr const char* kTranscriptFileName = "annovex-host.log";

struct HostRunOptions {
    std::string modulePath;
    GUID category;           // the component category the module manager is found by
    std::string scriptName;  // labels the script's errors
    std::string outFolder;   // exists; session files are written and read here
};

// 0 when the script played to its end, the host found nothing unbalanced and the module could
// be unloaded; 1 otherwise. Every step is told to the transcript.
int RunHost(const HostRunOptions& options, const std::vector<ScriptCommand>& script,
            Transcript& transcript);

}  // namespace hostapp

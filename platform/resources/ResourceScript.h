// The resource-script language the module's resources are written in (a subset): string
// tables, and resources taken whole from a file (REGISTRY scripts, the TYPELIB description,
// and any other named type), with #include, #define and #ifdef/#ifndef/#else/#endif.
// The resource compiler and its tests use it; nothing here runs in the module.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources/ResourceBundle.h"

namespace resources {

struct ScriptOptions {
    std::vector<std::string> defines;         // names that count as defined (-D)
    std::vector<std::string> includeFolders;  // searched after the including file's folder
};

// Reads a file by path; nullopt when it can't be read.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

// Compiles the script at `path`. Strings are UTF-8 in the script and UTF-16 in the bundle.
// False with `error` ("file:line: what") on the first problem.
bool CompileResourceScript(const std::string& path, const ScriptOptions& options,
                           const FileReader& reader, std::vector<ResourceEntry>& entries,
                           std::string& error);

// Reads a file from disk.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace resources

// Where the registry hive lives and how it reaches disk: read whole, written whole through a
// temporary file and a rename, so a reader never sees half a hive.
#pragma once

#include <string>

#include "platform/base/Types.h"
#include "platform/registry/Hive.h"

namespace registry {

// The hive's path: ANNOVEX_REGISTRY when set and not empty, else
// $XDG_DATA_HOME/annovex/registry.hive (XDG_DATA_HOME defaulting to ~/.local/share).
std::string HivePath();

enum class LoadResult { Loaded, Missing, Unreadable, Corrupt };

// The largest hive file read.
inline constexpr size_t kMaxHiveBytes = size_t{256} << 20;

// A missing file reads as an empty hive. `reason` names the file and what is wrong with it.
LoadResult LoadHiveFile(const std::string& path, Hive& hive, std::string& reason);
// Writes the whole hive beside `path`, flushes it, then renames it over `path`; creates the
// folder when missing. False (and `path` untouched) when any step fails.
bool SaveHiveFile(const std::string& path, const Hive& hive);

}  // namespace registry

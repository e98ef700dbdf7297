// Resource scripts compiled from files held in memory, for the resource compiler's tests:
// a script and the files it includes or names, the compiled entries, and the same entries
// as a data-only module on disk to load by handle. Includes of the platform's own headers
// ("platform/...") read the repository's files, so scripts see the real style names.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/loader/Module.h"
#include "platform/resources/ResourceBundle.h"
#include "platform/resources/ResourceScript.h"
#include "tests/support/TempFolder.h"

class ScriptFixture {
public:
    std::map<std::string, std::string> files;

    bool Compile(const std::string& script, std::vector<resources::ResourceEntry>& entries,
                 std::string& error, std::vector<std::string> defines = {}) {
        files["res/main.rc"] = script;
        resources::ScriptOptions options;
        options.defines = std::move(defines);
        const char* source = std::getenv("ANNOVEX_SOURCE_DIR");
        if (source)
            options.includeFolders.push_back(source);
        return resources::CompileResourceScript(
            "res/main.rc", options,
            [this, source](const std::string& path) -> std::optional<std::string> {
                auto it = files.find(path);
                if (it != files.end())
                    return it->second;
                if (source && path.rfind(std::string(source) + "/platform/", 0) == 0)
                    return resources::ReadTextFile(path);
                return std::nullopt;
            },
            entries, error);
    }

    // Whether the script is refused with an error that holds `expected`.
    ::testing::AssertionResult Refuses(const std::string& script, const std::string& expected) {
        std::vector<resources::ResourceEntry> entries;
        std::string error;
        if (Compile(script, entries, error))
            return ::testing::AssertionFailure() << "the script compiled";
        if (error.find(expected) == std::string::npos)
            return ::testing::AssertionFailure() << "the error was: " << error;
        return ::testing::AssertionSuccess();
    }

    static const resources::ResourceEntry* Find(
        const std::vector<resources::ResourceEntry>& entries, const resources::ResourceId& type,
        const resources::ResourceId& name) {
        for (const auto& entry : entries) {
            if (entry.type.Matches(type) && entry.name.Matches(name))
                return &entry;
        }
        return nullptr;
    }

    // The bytes of one numbered resource the script compiles to; empty when there is none
    // (a script that does not compile fails the test).
    std::vector<BYTE> CompiledBytes(const std::string& script, WORD type, WORD name) {
        std::vector<resources::ResourceEntry> entries;
        std::string error;
        EXPECT_TRUE(Compile(script, entries, error)) << error;
        const resources::ResourceEntry* entry =
            Find(entries, resources::ResourceId::Number(type), resources::ResourceId::Number(name));
        return entry ? entry->data : std::vector<BYTE>();
    }

    // The entries as a data-only module, loaded; null when that fails.
    HMODULE LoadAsModule(const std::vector<resources::ResourceEntry>& entries) {
        std::vector<BYTE> bytes = resources::SerializeBundle(entries);
        folder_.Write("Annovex_res.dll", std::string(bytes.begin(), bytes.end()));
        return LoadLibraryA(folder_.File("Annovex_res.dll").c_str());
    }

private:
    TempFolder folder_;
};

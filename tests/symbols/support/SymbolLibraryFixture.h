// A symbol manager over a library folder of its own: the module's resources (file names,
// "All Symbols", the pictures), the host's data moniker, GUID generator and data-access
// client, an installation folder whose default library a test may
// fill, and the message boxes the manager shows, kept for checking.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hostapi/HostDataClasses.h"
#include "platform/atl/ComObject.h"
#include "platform/loader/Module.h"
#include "platform/mfc/GdiClasses.h"
#include "symbols/SymbolManager.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ResourceModuleScope.h"
#include "tests/support/TempFolder.h"

namespace symbols_test {

class SymbolLibraryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(resources_.Use(ANNOVEX_RESOURCE_MODULE, LOAD_LIBRARY_AS_DATAFILE));
        boxes_.emplace();
        std::filesystem::create_directories(install_.Path() + "/etc/SymbolLibrary");
        setenv("ZEL_INSTALL", install_.Path().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ZEL_INSTALL");
        boxes_.reset();
        resources_.Restore();
    }

    // A new manager (one reference) with the library path set.
    ISymbolManager* NewManager(const std::string& path) {
        CComObject<SymbolManager>* object = nullptr;
        EXPECT_EQ(CComObject<SymbolManager>::CreateInstance(&object), S_OK);
        object->AddRef();
        EXPECT_EQ(object->SetLibraryPath(path.c_str()), S_OK);
        return object;
    }
    ISymbolManager* NewManager() { return NewManager(library_.Path()); }

    std::string LibraryFile(const std::string& name) const { return library_.File(name); }
    std::vector<BYTE> LibraryBytes(const std::string& name) const {
        return ReadWholeFile(library_.File(name));
    }
    // A file of the installation's default library (folders made as needed).
    std::string DefaultLibraryFile(const std::string& relative, const std::string& fixture) {
        const std::string path = install_.Path() + "/etc/SymbolLibrary/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        TempFolder::CopyFile(std::string(ANNOVEX_IMAGE_FIXTURES) + "/" + fixture, path);
        return path;
    }

    TempFolder library_;
    TempFolder install_;
    // The texts of the message boxes shown so far.
    std::vector<std::string> Messages() const { return boxes_->Texts(); }

private:
    HostDataClasses classes_;
    ResourceModuleScope resources_;
    std::optional<MessageCapture> boxes_;
};

}  // namespace symbols_test

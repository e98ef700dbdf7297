// The helpers each module library exports to the host's other modules, found by the names those
// modules link against, and working when called through them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loader/Module.h"

namespace {

const char* const kExportedNames[] = {
    // CMemBuffer<unsigned char>, <unsigned short>, <unsigned long>: constructor with a count,
    // destructors, Allocate, Deallocate.
    "_ZN10CMemBufferIhEC1Ej", "_ZN10CMemBufferIhEC2Ej", "_ZN10CMemBufferIhED0Ev",
    "_ZN10CMemBufferIhED1Ev", "_ZN10CMemBufferIhE8AllocateEj", "_ZN10CMemBufferIhE10DeallocateEv",
    "_ZN10CMemBufferItEC1Ej", "_ZN10CMemBufferItED1Ev", "_ZN10CMemBufferItE8AllocateEj",
    "_ZN10CMemBufferItE10DeallocateEv", "_ZN10CMemBufferIjEC1Ej", "_ZN10CMemBufferIjED1Ev",
    "_ZN10CMemBufferIjE8AllocateEj", "_ZN10CMemBufferIjE10DeallocateEv",
    // CStatusHelper::Reset, SetStatus, AddStatus.
    "_ZN13CStatusHelper5ResetENS_13DefaultStatusE", "_ZN13CStatusHelper9SetStatusERK10CZELString",
    "_ZN13CStatusHelper9AddStatusERK7CString",
    // CFileSpec's default constructor and getters; CStringHelper's constructor.
    "_ZN9CFileSpecC1Ev", "_ZNK9CFileSpec11GetFileSpecEv", "_ZNK9CFileSpec7GetNameEv",
    "_ZNK9CFileSpec8GetTitleEv", "_ZNK9CFileSpec7GetPathEv", "_ZNK9CFileSpec6GetExtEv",
    "_ZN13CStringHelperC1Ev"};

// Members of the host installation's own libraries that the module links in but does not show.
const char* const kKeptInsideNames[] = {
    "_ZN9CFileSpecC1EPKc", "_ZN9CFileSpecD1Ev",
    "_Z11ToPosixPathB5cxx11St17basic_string_viewIcSt11char_traitsIcEE"};

// The byte buffer as its exported members lay it out: virtual table, data, count.
struct ByteBufferLayout {
    void* table;
    unsigned char* data;
    unsigned count;
};

TEST(ModuleExportTests, BothEditionsExportTheSharedHelpersByTheirLinkNames) {
    for (const char* path : {ANNOVEX_MODULE_CURRENT, ANNOVEX_MODULE_EARLIER}) {
        SCOPED_TRACE(path);
        HMODULE module = LoadLibraryA(path);
        ASSERT_NE(module, nullptr);
        for (const char* name : kExportedNames)
            EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
        for (const char* name : kKeptInsideNames)
            EXPECT_EQ(GetProcAddress(module, name), nullptr) << name;

        // Another module constructing, growing and destroying a byte buffer through the exports.
        using Construct = void (*)(void*, unsigned);
        using Allocate = void (*)(void*, unsigned);
        using Destroy = void (*)(void*);
        auto construct = reinterpret_cast<Construct>(
            reinterpret_cast<void*>(GetProcAddress(module, "_ZN10CMemBufferIhEC1Ej")));
        auto allocate = reinterpret_cast<Allocate>(
            reinterpret_cast<void*>(GetProcAddress(module, "_ZN10CMemBufferIhE8AllocateEj")));
        auto destroy = reinterpret_cast<Destroy>(
            reinterpret_cast<void*>(GetProcAddress(module, "_ZN10CMemBufferIhED1Ev")));
        ASSERT_TRUE(construct && allocate && destroy);
        ByteBufferLayout buffer{};
        construct(&buffer, 4);
        EXPECT_NE(buffer.data, nullptr);
        EXPECT_EQ(buffer.count, 4u);
        allocate(&buffer, 9);
        EXPECT_EQ(buffer.count, 9u);
        buffer.data[8] = 1;  // AddressSanitizer: the array really holds nine
        destroy(&buffer);
        FreeLibrary(module);
    }
}

}  // namespace

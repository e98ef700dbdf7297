// Feeds arbitrary bytes to the TLC reader as a file: it must give a whole buffer or nothing,
// never read or write out of bounds, and leak nothing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "image/tlc/TlcReader.h"
#include "platform/user/MessageBox.h"

namespace {

// One file per fuzzing process, rewritten for every input.
const std::string& InputPath() {
    static const std::string path =
        "/tmp/fuzz_tlc-" + std::to_string(static_cast<long>(getpid())) + ".tlc";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        // Message boxes are answered at once instead of printed.
        SetMessageBoxResponder([](const MessageBoxRequest&) { return IDOK; });
        return true;
    }();
    (void)quiet;
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    ImageBuffer* buffer = TlcReader().Load(InputPath().c_str());
    if (buffer != nullptr) {
        buffer->Release();
    }
    std::remove(InputPath().c_str());
    return 0;
}

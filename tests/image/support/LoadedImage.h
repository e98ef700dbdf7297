// A reader's result on bytes in memory, with the message boxes the load showed; the buffer is
// released when the test ends.
#pragma once

#include <string>
#include <vector>

#include "image/core/ImageBuffer.h"
#include "tests/image/support/MessageCapture.h"

struct LoadedImage {
    LoadedImage() = default;
    LoadedImage(const LoadedImage&) = delete;
    LoadedImage& operator=(const LoadedImage&) = delete;
    ~LoadedImage() {
        if (buffer != nullptr)
            buffer->Release();
    }

    ImageBuffer* buffer = nullptr;
    // "caption|text" of every box the load showed.
    std::vector<std::string> messages;
};

// Loads the bytes with the reader's decode from memory.
template <typename Reader>
void LoadBytes(const std::vector<BYTE>& bytes, LoadedImage& loaded) {
    MessageCapture boxes;
    loaded.buffer = Reader().LoadFromMemory(bytes.data(), bytes.size());
    loaded.messages = boxes.Lines();
}

// A reader's result on bytes written to a file, with the message boxes the load showed, for the
// readers that take a path and nothing else; the buffer is released when the test ends.
#pragma once

#include <string>
#include <vector>

#include "image/core/ImageBuffer.h"
#include "tests/image/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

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

// Writes the bytes to a file of the given name in a fresh folder and loads it with the reader.
template <typename Reader>
void LoadFileBytes(const std::vector<BYTE>& bytes, const std::string& name, LoadedImage& loaded) {
    TempFolder folder;
    MessageCapture boxes;
    loaded.buffer = Reader().Load(folder.Write(name, bytes).c_str());
    loaded.messages = boxes.Lines();
}

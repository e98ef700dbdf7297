// A reader's result on bytes in memory, with the message boxes the load showed; the buffer is
// released when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/core/ImageBuffer.h"
#include "tests/image/support/ReaderChecks.h"
#include "tests/support/MessageCapture.h"

struct LoadedImage {
    Loaded buffer;
    // "caption|text" of every box the load showed.
    std::vector<std::string> messages;
};

// Loads the bytes with the reader's decode from memory.
template <typename Reader>
void LoadBytes(const std::vector<BYTE>& bytes, LoadedImage& loaded) {
    MessageCapture boxes;
    loaded.buffer.reset(Reader().LoadFromMemory(bytes.data(), bytes.size()));
    loaded.messages = boxes.Lines();
}

// What a damaged file may give: no image, or one of the file's whole size, and at most one box.
inline ::testing::AssertionResult WholeOrNothing(const LoadedImage& loaded, LONG width,
                                                 LONG height) {
    if (loaded.messages.size() > 1)
        return ::testing::AssertionFailure() << loaded.messages.size() << " boxes";
    if (loaded.buffer != nullptr &&
        (loaded.buffer->width != width || loaded.buffer->height != height))
        return ::testing::AssertionFailure()
               << "an image of " << loaded.buffer->width << " x " << loaded.buffer->height;
    return ::testing::AssertionSuccess();
}

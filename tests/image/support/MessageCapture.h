// Captures every message box shown while it lives, answering each with a scripted button, and
// puts the previous responder back at the end.
#pragma once

#include <string>
#include <vector>

#include "platform/user/MessageBox.h"

class MessageCapture {
public:
    explicit MessageCapture(int answer = IDOK);
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;
    ~MessageCapture();

    const std::vector<MessageBoxRequest>& Boxes() const { return boxes_; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Captions() const;
    // "caption|text" of every box, handy for one comparison per test.
    std::vector<std::string> Lines() const;
    void Clear() { boxes_.clear(); }

private:
    std::vector<MessageBoxRequest> boxes_;
    MessageBoxResponder previous_;
};

// Captures every message box shown while it lives, answering each with a scripted button (one
// answer for all, or answers in turn and then IDOK), and puts the previous responder back at
// the end.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/user/MessageBox.h"

class MessageCapture {
public:
    explicit MessageCapture(int answer = IDOK) : MessageCapture(std::vector<int>{}, answer) {}
    explicit MessageCapture(std::vector<int> answers, int afterwards = IDOK)
        : answers_(std::move(answers)) {
        previous_ = SetMessageBoxResponder([this, afterwards](const MessageBoxRequest& request) {
            boxes_.push_back(request);
            return next_ < answers_.size() ? answers_[next_++] : afterwards;
        });
    }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;
    ~MessageCapture() { SetMessageBoxResponder(std::move(previous_)); }

    const std::vector<MessageBoxRequest>& Boxes() const { return boxes_; }
    std::vector<std::string> Texts() const {
        return Each([](const MessageBoxRequest& box) { return box.text; });
    }
    std::vector<std::string> Captions() const {
        return Each([](const MessageBoxRequest& box) { return box.caption; });
    }
    // "caption|text" of every box, handy for one comparison per test.
    std::vector<std::string> Lines() const {
        return Each([](const MessageBoxRequest& box) { return box.caption + "|" + box.text; });
    }
    void Clear() { boxes_.clear(); }

private:
    template <typename Part>
    std::vector<std::string> Each(Part part) const {
        std::vector<std::string> parts;
        for (const MessageBoxRequest& box : boxes_)
            parts.push_back(part(box));
        return parts;
    }

    std::vector<MessageBoxRequest> boxes_;
    std::vector<int> answers_;
    std::size_t next_ = 0;
    MessageBoxResponder previous_;
};

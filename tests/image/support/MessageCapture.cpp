// MessageCapture over the platform's message-box responder.
#include "tests/image/support/MessageCapture.h"

#include <utility>

// Replaces the message-box responder for its lifetime: each request is recorded in boxes_ and
// answered with the scripted button, and the destructor reinstalls the old responder. The const
// methods build fresh lists from boxes_, in the order shown.
MessageCapture::MessageCapture(int answer) {
    // The lambda keeps this, so the object must outlive its installation.
    previous_ = SetMessageBoxResponder([this, answer](const MessageBoxRequest& request) {
        boxes_.push_back(request);
        return answer;
    });
}

MessageCapture::~MessageCapture() {
    SetMessageBoxResponder(std::move(previous_));
}

std::vector<std::string> MessageCapture::Texts() const {
    std::vector<std::string> texts;
    for (const MessageBoxRequest& box : boxes_)
        texts.push_back(box.text);
    return texts;
}

std::vector<std::string> MessageCapture::Captions() const {
    std::vector<std::string> captions;
    for (const MessageBoxRequest& box : boxes_)
        captions.push_back(box.caption);
    return captions;
}

std::vector<std::string> MessageCapture::Lines() const {
    std::vector<std::string> lines;
    for (const MessageBoxRequest& box : boxes_)
        lines.push_back(box.caption + "|" + box.text);
    return lines;
}

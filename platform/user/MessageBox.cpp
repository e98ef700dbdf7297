// Headless message boxes: the installed responder answers, or by default the text goes to
// standard error and the default button is chosen, so unattended runs never block.
#include "platform/user/MessageBox.h"

#include <array>
#include <cstdio>
#include <utility>

#include "platform/kernel/ProcessSlots.h"

namespace {

// One responder for the process, shared with the modules bound to it, so the answers a program
// scripts also reach the boxes a module shows from its own copy of this layer.
MessageBoxResponder& CurrentResponder() {
    static MessageBoxResponder* responder = static_cast<MessageBoxResponder*>(process_slots::Slot(
        "user.message-box-responder", []() -> void* { return new MessageBoxResponder(); }));
    return *responder;
}

int AnswerOnStandardError(const MessageBoxRequest& request) {
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    return DefaultMessageBoxAnswer(request.type);
}

}  // namespace

int DefaultMessageBoxAnswer(UINT type) {
    // Buttons of each set, left to right; the default-button bits pick one of them.
    using Buttons = std::array<int, 3>;
    static constexpr std::array<Buttons, 7> kButtonSets = {{
        {IDOK, 0, 0},
        {IDOK, IDCANCEL, 0},
        {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, 0},
        {IDRETRY, IDCANCEL, 0},
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
    }};
    const UINT set = type & MB_TYPEMASK;
    if (set >= kButtonSets.size())
        return IDOK;
    const Buttons& buttons = kButtonSets[set];
    const UINT index = (type & MB_DEFMASK) >> 8;
    if (index < buttons.size() && buttons[index] != 0)
        return buttons[index];
    return buttons[0];
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    MessageBoxRequest request;
    request.owner = owner;
    request.text = text != nullptr ? text : "";
    request.caption = caption != nullptr ? caption : "Error";
    request.type = type;
    const MessageBoxResponder& responder = CurrentResponder();
    if (responder)
        return responder(request);
    return AnswerOnStandardError(request);
}

MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder) {
    return std::exchange(CurrentResponder(), std::move(responder));
}

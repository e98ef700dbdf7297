// The part of the Windows message-box API the module and its image library call, headless:
// every box goes to a settable responder, so tests script the answer and read the text.
#pragma once

#include <functional>
#include <string>

#include "platform/base/Types.h"
#include "platform/user/Handles.h"

// Button sets (the low four bits of the type), icons and default buttons, with Windows' values.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_CANCELTRYCONTINUE = 0x6;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFBUTTON1 = 0x000;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_DEFBUTTON4 = 0x300;
inline constexpr UINT MB_DEFMASK = 0xF00;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

// Answers, with Windows' values.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDTRYAGAIN = 10;
inline constexpr int IDCONTINUE = 11;

// One box as the caller asked for it.
struct MessageBoxRequest {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = MB_OK;
};

// Answers a box: returns one of the ID* values.
using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;

// Shows a box and returns the answer; a null text or caption counts as empty, and a null
// caption is shown as "Error", as Windows does.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Installs the responder that answers every later box and returns the one it replaces; an empty
// responder restores the default (text to standard error, the default button chosen).
MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder);

// The answer a user who just presses Enter gives: the type's default button.
int DefaultMessageBoxAnswer(UINT type);

// The clipboard: who has it open, who owns it, and its blocks by format in the order set.
#include "platform/user/Clipboard.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/ByteWriter.h"
#include "platform/base/HResult.h"
#include "platform/codepage/CodePage.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/ProcessSlots.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTable.h"

namespace {

// Keeps the clipboard as one process-wide record: who has it open, who owns it, and a list of
// global-memory blocks by format. A caller opens it, empties it to free the old blocks and become
// owner, sets new blocks, then closes it; the steps that change or read blocks fail while it is
// closed. Blocks stored here belong to the clipboard, which frees them when they are replaced or
// emptied. A text format that is not held is made from another one on request and then kept like a
// block that was set.
struct ClipboardState {
    bool open = false;
    HWND opener = nullptr;
    bool ownerless = false;  // emptied while opened by no window: SetClipboardData fails
    HWND owner = nullptr;
    std::vector<std::pair<UINT, HGLOBAL>> formats;
    std::map<std::u16string, UINT> registered;  // by upper-cased name
    UINT nextFormat = 0xC000;
};

// The static pointer is filled from the named process slot on the first call, so later calls skip
// the slot lookup.
ClipboardState& Clipboard() {
    static ClipboardState* state = static_cast<ClipboardState*>(
        process_slots::Slot("user.clipboard", []() -> void* { return new ClipboardState(); }));
    return *state;
}

HGLOBAL Held(UINT format) {
    for (const auto& entry : Clipboard().formats) {
        if (entry.first == format)
            return entry.second;
    }
    return nullptr;
}

// Replacing a format keeps its place in the enumeration order. The old block is freed unless the
// same handle is set again, which would free the block being stored.
void Put(UINT format, HGLOBAL data) {
    auto& formats = Clipboard().formats;
    for (auto& entry : formats) {
        if (entry.first == format) {
            if (entry.second != data)
                GlobalFree(entry.second);
            entry.second = data;
            return;
        }
    }
    formats.emplace_back(format, data);
}

bool IsText(UINT format) {
    return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT;
}

// The text of a held block, read no further than the block's size.
std::u16string TextOf(UINT format, HGLOBAL block) {
    const SIZE_T size = GlobalSize(block);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    if (bytes == nullptr)
        return std::u16string();
    std::u16string text;
    if (format == CF_UNICODETEXT) {
        // The bound i + 1 < size drops an odd last byte: a block of 5 bytes gives at most the
        // units at 0 and 2. Text without a terminator ends with the block.
        for (SIZE_T i = 0; i + 1 < size; i += 2) {
            const auto c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
            if (c == 0)
                break;
            text.push_back(c);
        }
    } else {
        // The search for the terminator stops at the block's size; if there is none, the whole
        // block is the text.
        const auto* end = static_cast<const BYTE*>(std::memchr(bytes, 0, size));
        const std::string narrow(reinterpret_cast<const char*>(bytes),
                                 end != nullptr ? static_cast<size_t>(end - bytes) : size);
        text = user_internal::Widen(narrow.c_str());
    }
    GlobalUnlock(block);
    return text;
}

// The terminator is part of the block, so "Hi" takes 6 bytes as CF_UNICODETEXT and even empty text
// gives a block of nonzero size.
HGLOBAL BlockOfText(UINT format, const std::u16string& text) {
    std::vector<BYTE> bytes;
    if (format == CF_UNICODETEXT) {
        ByteWriter out(bytes);
        out.PutUtf16LE(text);
        out.PutU16LE(0);
    } else {
        const std::string narrow = user_internal::Narrow(text);
        bytes.assign(narrow.begin(), narrow.end());
        bytes.push_back(0);
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block == nullptr)
        return nullptr;
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// A text format made from another text format held, kept beside it as Windows keeps it.
HGLOBAL Synthesized(UINT format) {
    if (!IsText(format))
        return nullptr;
    // Unicode text is tried first because the narrow forms may lack some of its characters.
    for (UINT source : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT}) {
        if (source == format)
            continue;
        if (HGLOBAL held = Held(source)) {
            // Storing the new block makes the clipboard its owner and lets the next request return
            // the same handle. It also counts as a format from then on.
            HGLOBAL made = BlockOfText(format, TextOf(source, held));
            if (made != nullptr)
                Put(format, made);
            return made;
        }
    }
    return nullptr;
}

bool RequireOpen() {
    if (!Clipboard().open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return false;
    }
    return true;
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
    auto& state = Clipboard();
    if (owner != nullptr && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A second open by the same window is not counted, so one CloseClipboard ends both.
    if (state.open) {
        if (state.opener == owner && owner != nullptr)
            return TRUE;
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    state.open = true;
    state.opener = owner;
    state.ownerless = false;
    return TRUE;
}

BOOL CloseClipboard() {
    auto& state = Clipboard();
    if (!RequireOpen())
        return FALSE;
    // The blocks and the owner stay, so the contents outlive the close.
    state.open = false;
    state.opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard() {
    auto& state = Clipboard();
    if (!RequireOpen())
        return FALSE;
    for (const auto& entry : state.formats)
        GlobalFree(entry.second);
    state.formats.clear();
    // A null owner is also the state before the first EmptyClipboard, so the separate flag records
    // that it was emptied with no window.
    state.owner = state.opener;
    state.ownerless = state.opener == nullptr;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    auto& state = Clipboard();
    if (!RequireOpen())
        return nullptr;
    // On failure the block is not taken over and still belongs to the caller.
    if (state.ownerless || format == 0 || data == nullptr || GlobalSize(data) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Put(format, data);
    // A new text replaces the forms made from the old one.
    if (IsText(format)) {
        auto& formats = state.formats;
        // After CF_TEXT is set, a held CF_UNICODETEXT is freed here, and the next request for it
        // is made from the new text.
        for (auto it = formats.begin(); it != formats.end();) {
            if (IsText(it->first) && it->first != format) {
                GlobalFree(it->second);
                it = formats.erase(it);
            } else {
                ++it;
            }
        }
    }
    return data;
}

HANDLE GetClipboardData(UINT format) {
    if (!RequireOpen())
        return nullptr;
    if (HGLOBAL held = Held(format))
        return held;
    return Synthesized(format);
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (Held(format) != nullptr)
        return TRUE;
    if (!IsText(format))
        return FALSE;
    // Any held text format can be converted, so the answer is yes without making the block yet.
    return Held(CF_TEXT) != nullptr || Held(CF_UNICODETEXT) != nullptr ||
                   Held(CF_OEMTEXT) != nullptr
               ? TRUE
               : FALSE;
}

int CountClipboardFormats() {
    return static_cast<int>(Clipboard().formats.size());
}

UINT EnumClipboardFormats(UINT format) {
    if (!RequireOpen())
        return 0;
    const auto& formats = Clipboard().formats;
    if (format == 0)
        return formats.empty() ? 0 : formats.front().first;
    // The last format and one that is not held both fall through to 0.
    for (size_t i = 0; i + 1 < formats.size(); ++i) {
        if (formats[i].first == format)
            return formats[i + 1].first;
    }
    // Clearing the error lets a caller tell the end of the list from a clipboard that is not open.
    SetLastError(ERROR_SUCCESS);
    return 0;
}

UINT RegisterClipboardFormatW(LPCWSTR name) {
    if (name == nullptr || *name == u'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto& state = Clipboard();
    const std::u16string key = user_internal::Upper(name);
    const auto found = state.registered.find(key);
    if (found != state.registered.end())
        return found->second;
    // The first new name gets 0xC000, the next 0xC001.
    const UINT id = state.nextFormat++;
    state.registered.emplace(key, id);
    return id;
}

UINT RegisterClipboardFormatA(LPCSTR name) {
    if (name == nullptr || *name == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return RegisterClipboardFormatW(user_internal::Widen(name).c_str());
}

HWND GetClipboardOwner() {
    const HWND owner = Clipboard().owner;
    // The owner may have been destroyed since it emptied the clipboard, so the handle is checked
    // at each read.
    return IsWindow(owner) ? owner : nullptr;
}

HWND GetOpenClipboardWindow() {
    // Null means either closed or opened by no window.
    return Clipboard().open ? Clipboard().opener : nullptr;
}

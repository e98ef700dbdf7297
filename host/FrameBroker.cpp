// The stand-in frame broker's answers: menu pages and menus, status line, session records,
// modeless dialogs and titles, each call logged and open to a planned failure.
#include "host/FrameBroker.h"

#include <algorithm>
#include <cstring>

namespace host {

// Answers the frame's calls from state held in memory. Each interface method first passes its name
// and arguments to Enter and returns at once if that yields a failure, so a planned failure
// changes nothing and comes before the argument checks. The other methods skip Enter and read or
// set the same state directly. Session records share one map keyed by record key, handle and
// attached handle; the single-record helpers fix the handle at 0, while the interface methods take
// it from the caller.
FrameBroker::FrameBroker(HostContext& context) : HostObject(context, "FrameBroker") {}

std::optional<bool> FrameBroker::MenuShown(ULONG primaryHandle, const std::string& menuText) const {
    auto found = menusShown_.find({primaryHandle, menuText});
    // A missing entry is kept apart from a stored false, so an untouched menu does not read as
    // hidden.
    if (found == menusShown_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::vector<BYTE>> FrameBroker::SessionRecord(const GUID& key,
                                                            ULONG attachedHandle) const {
    // A record written through WriteSessionBytes under handle 5 is not found here, though
    // AllSessionRecords lists it.
    auto found = records_.find({key, 0, attachedHandle});
    if (found == records_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void FrameBroker::SetSessionRecord(const GUID& key, ULONG attachedHandle, std::vector<BYTE> bytes) {
    records_[{key, 0, attachedHandle}] = std::move(bytes);
}

void FrameBroker::RemoveSessionRecord(const GUID& key, ULONG attachedHandle) {
    records_.erase({key, 0, attachedHandle});
}

std::vector<SessionRecordEntry> FrameBroker::AllSessionRecords() const {
    std::vector<SessionRecordEntry> all;
    // Entries come in the map's key order, not the order in which they were written.
    for (const auto& [key, bytes] : records_) {
        all.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), bytes});
    }
    return all;
}

void FrameBroker::ReplaceSessionRecords(std::vector<SessionRecordEntry> records) {
    records_.clear();
    for (auto& record : records) {
        // If two entries share all three key parts, the later one wins.
        records_[{record.key, record.handle, record.attachedHandle}] = std::move(record.bytes);
    }
}

void FrameBroker::SetDocumentTitle(ULONG documentHandle, std::string title) {
    documentTitles_[documentHandle] = std::move(title);
}

HRESULT FrameBroker::AddMenuToMenuPage(ULONG primaryHandle, ULONG ownerHandle, ULONG menuId) {
    if (auto failure = Enter("AddMenuToMenuPage", NamedHandle(primaryHandle),
                             NamedHandle(ownerHandle), menuId)) {
        return *failure;
    }
    // Duplicates are kept: a menu added twice has two entries and needs two removals.
    menuPage_.push_back({primaryHandle, ownerHandle, menuId});
    return S_OK;
}

HRESULT FrameBroker::RemoveMenuFromMenuPage(ULONG primaryHandle, ULONG ownerHandle, ULONG menuId) {
    if (auto failure = Enter("RemoveMenuFromMenuPage", NamedHandle(primaryHandle),
                             NamedHandle(ownerHandle), menuId)) {
        return *failure;
    }
    // All three values must match; only the first such entry is removed.
    auto found = std::find(menuPage_.begin(), menuPage_.end(),
                           MenuPageEntry{primaryHandle, ownerHandle, menuId});
    if (found == menuPage_.end()) {
        return E_INVALIDARG;
    }
    menuPage_.erase(found);
    return S_OK;
}

HRESULT FrameBroker::GetSessionByteSize(REFGUID recordKey, ULONG handle, ULONG attachedHandle,
                                        ULONG* size) {
    if (auto failure = Enter("GetSessionByteSize", recordKey, NamedHandle(handle),
                             NamedHandle(attachedHandle))) {
        return *failure;
    }
    if (size == nullptr) {
        return E_POINTER;
    }
    // A missing record gives size 0 and S_OK, just as an empty one does. ReadSessionBytes tells
    // them apart, answering E_FAIL for the missing one.
    auto found = records_.find({recordKey, handle, attachedHandle});
    *size = found == records_.end() ? 0 : static_cast<ULONG>(found->second.size());
    return S_OK;
}

HRESULT FrameBroker::ReadSessionBytes(REFGUID recordKey, ULONG handle, ULONG attachedHandle,
                                      ULONG* size, BYTE* buffer) {
    // The size is logged before the null check below, so a null pointer is logged as 0 here.
    if (auto failure = Enter("ReadSessionBytes", recordKey, NamedHandle(handle),
                             NamedHandle(attachedHandle), size ? *size : 0u)) {
        return *failure;
    }
    // A null buffer is accepted when the caller offers no room.
    if (size == nullptr || (*size != 0 && buffer == nullptr)) {
        return E_POINTER;
    }
    auto found = records_.find({recordKey, handle, attachedHandle});
    if (found == records_.end()) {
        *size = 0;
        return E_FAIL;
    }
    // Never more than the caller's room; the size says how much came.
    const ULONG copied = std::min<ULONG>(*size, static_cast<ULONG>(found->second.size()));
    // With room for 4, a 10-byte record gives 4 bytes and S_OK. The test for 0 keeps a null buffer
    // or an empty record's data away from memcpy, which needs valid pointers even for no bytes.
    if (copied != 0) {
        std::memcpy(buffer, found->second.data(), copied);
    }
    *size = copied + overReportedBytes_;
    return S_OK;
}

HRESULT FrameBroker::WriteSessionBytes(REFGUID recordKey, ULONG handle, ULONG attachedHandle,
                                       ULONG size, BYTE* buffer) {
    if (auto failure = Enter("WriteSessionBytes", recordKey, NamedHandle(handle),
                             NamedHandle(attachedHandle), size)) {
        return *failure;  // a failed write stores nothing
    }
    if (size != 0 && buffer == nullptr) {
        return E_POINTER;
    }
    // Replaces the whole former record. Size 0 stores an empty record rather than removing the
    // entry.
    records_[{recordKey, handle, attachedHandle}] = std::vector<BYTE>(buffer, buffer + size);
    return S_OK;
}

HRESULT FrameBroker::SetURL(LPCWSTR url, ULONG length) {
    if (auto failure = Enter("SetURL", url, length)) {
        return *failure;
    }
    if (url == nullptr) {
        return E_POINTER;
    }
    // The text is read up to its terminator; the length is only logged.
    lastUrl_ = std::u16string(url);
    return S_OK;
}

HRESULT FrameBroker::SetStatusLineText(LPCSTR text) {
    if (auto failure = Enter("SetStatusLineText", Text{text})) {
        return *failure;
    }
    // Null clears the line; a std::string cannot be built from a null pointer.
    statusLine_ = text == nullptr ? std::string() : std::string(text);
    return S_OK;
}

HRESULT FrameBroker::GetTitle(ULONG documentHandle, LPSTR buffer, ULONG bufferSize) {
    if (auto failure = Enter("GetTitle", NamedHandle(documentHandle), bufferSize)) {
        return *failure;
    }
    if (buffer == nullptr || bufferSize == 0) {
        return E_POINTER;
    }
    auto found = documentTitles_.find(documentHandle);
    if (found == documentTitles_.end()) {
        // The caller's buffer is left untouched when the document has no title.
        return E_FAIL;
    }
    // One place is kept for the terminator: a 10-character title in a buffer of 8 gives 7
    // characters and a zero. The check for size 0 above keeps the subtraction from wrapping.
    const size_t copied = std::min<size_t>(found->second.size(), bufferSize - 1);
    std::memcpy(buffer, found->second.data(), copied);
    buffer[copied] = 0;
    return S_OK;
}

HRESULT FrameBroker::AddModelessDialog(void* window, LONG flags) {
    if (auto failure = Enter("AddModelessDialog", window, flags)) {
        return *failure;
    }
    // A set, so a window added twice is held once and one removal takes it out. The flags are only
    // logged.
    modelessDialogs_.insert(window);
    return S_OK;
}

HRESULT FrameBroker::RemoveModelessDialog(void* window) {
    if (auto failure = Enter("RemoveModelessDialog", window)) {
        return *failure;
    }
    // The erase count is 0 for a window that is not listed.
    return modelessDialogs_.erase(window) != 0 ? S_OK : E_INVALIDARG;
}

HRESULT FrameBroker::ShowMenu(ULONG primaryHandle, LPCSTR menuText, BOOL show) {
    if (auto failure = Enter("ShowMenu", NamedHandle(primaryHandle), Text{menuText}, show)) {
        return *failure;
    }
    if (menuText == nullptr) {
        return E_POINTER;
    }
    // The text is stored as given, ampersands included. FrameMenuBar::Build looks it up by the
    // popup's raw text, so the two must match exactly.
    menusShown_[{primaryHandle, menuText}] = show != FALSE;
    return S_OK;
}

}  // namespace host

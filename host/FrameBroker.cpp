// The stand-in frame broker's answers: menu pages and menus, status line, session records,
// modeless dialogs and titles, each call logged and open to a planned failure.
#include "host/FrameBroker.h"

#include <algorithm>
#include <cstring>

namespace host {

FrameBroker::FrameBroker(HostContext& context) : HostObject(context, "FrameBroker") {}

std::optional<bool> FrameBroker::MenuShown(ULONG primaryHandle, const std::string& menuText) const {
    auto found = menusShown_.find({primaryHandle, menuText});
    if (found == menusShown_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::vector<BYTE>> FrameBroker::SessionRecord(const GUID& key,
                                                            ULONG attachedHandle) const {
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
    for (const auto& [key, bytes] : records_) {
        all.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), bytes});
    }
    return all;
}

void FrameBroker::ReplaceSessionRecords(std::vector<SessionRecordEntry> records) {
    records_.clear();
    for (auto& record : records) {
        records_[{record.key, record.handle, record.attachedHandle}] = std::move(record.bytes);
    }
}

void FrameBroker::SetDocumentTitle(ULONG documentHandle, std::string title) {
    documentTitles_[documentHandle] = std::move(title);
}

HRESULT FrameBroker::AddMenuToMenuPage(ULONG primaryHandle, ULONG ownerHandle, ULONG menuId) {
    if (auto failure = Enter("AddMenuToMenuPage", primaryHandle, ownerHandle, menuId)) {
        return *failure;
    }
    menuPage_.push_back({primaryHandle, ownerHandle, menuId});
    return S_OK;
}

HRESULT FrameBroker::RemoveMenuFromMenuPage(ULONG primaryHandle, ULONG ownerHandle, ULONG menuId) {
    if (auto failure = Enter("RemoveMenuFromMenuPage", primaryHandle, ownerHandle, menuId)) {
        return *failure;
    }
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
    if (auto failure = Enter("GetSessionByteSize", recordKey, handle, attachedHandle)) {
        return *failure;
    }
    if (size == nullptr) {
        return E_POINTER;
    }
    auto found = records_.find({recordKey, handle, attachedHandle});
    *size = found == records_.end() ? 0 : static_cast<ULONG>(found->second.size());
    return S_OK;
}

HRESULT FrameBroker::ReadSessionBytes(REFGUID recordKey, ULONG handle, ULONG attachedHandle,
                                      ULONG* size, BYTE* buffer) {
    if (auto failure =
            Enter("ReadSessionBytes", recordKey, handle, attachedHandle, size ? *size : 0u)) {
        return *failure;
    }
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
    if (copied != 0) {
        std::memcpy(buffer, found->second.data(), copied);
    }
    *size = copied;
    return S_OK;
}

HRESULT FrameBroker::WriteSessionBytes(REFGUID recordKey, ULONG handle, ULONG attachedHandle,
                                       ULONG size, BYTE* buffer) {
    if (auto failure = Enter("WriteSessionBytes", recordKey, handle, attachedHandle, size)) {
        return *failure;  // a failed write stores nothing
    }
    if (size != 0 && buffer == nullptr) {
        return E_POINTER;
    }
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
    lastUrl_ = std::u16string(url);
    return S_OK;
}

HRESULT FrameBroker::SetStatusLineText(LPCSTR text) {
    if (auto failure = Enter("SetStatusLineText", Text{text})) {
        return *failure;
    }
    statusLine_ = text == nullptr ? std::string() : std::string(text);
    return S_OK;
}

HRESULT FrameBroker::GetTitle(ULONG documentHandle, LPSTR buffer, ULONG bufferSize) {
    if (auto failure = Enter("GetTitle", documentHandle, bufferSize)) {
        return *failure;
    }
    if (buffer == nullptr || bufferSize == 0) {
        return E_POINTER;
    }
    auto found = documentTitles_.find(documentHandle);
    if (found == documentTitles_.end()) {
        return E_FAIL;
    }
    const size_t copied = std::min<size_t>(found->second.size(), bufferSize - 1);
    std::memcpy(buffer, found->second.data(), copied);
    buffer[copied] = 0;
    return S_OK;
}

HRESULT FrameBroker::AddModelessDialog(void* window, LONG flags) {
    if (auto failure = Enter("AddModelessDialog", window, flags)) {
        return *failure;
    }
    modelessDialogs_.insert(window);
    return S_OK;
}

HRESULT FrameBroker::RemoveModelessDialog(void* window) {
    if (auto failure = Enter("RemoveModelessDialog", window)) {
        return *failure;
    }
    return modelessDialogs_.erase(window) != 0 ? S_OK : E_INVALIDARG;
}

HRESULT FrameBroker::ShowMenu(ULONG primaryHandle, LPCSTR menuText, BOOL show) {
    if (auto failure = Enter("ShowMenu", primaryHandle, Text{menuText}, show)) {
        return *failure;
    }
    if (menuText == nullptr) {
        return E_POINTER;
    }
    menusShown_[{primaryHandle, menuText}] = show != FALSE;
    return S_OK;
}

HRESULT FrameBroker::Unnamed(const char* method) {
    Enter(method);
    return E_NOTIMPL;
}

HRESULT FrameBroker::Reserved8() {
    return Unnamed("Reserved8");
}
HRESULT FrameBroker::Reserved9() {
    return Unnamed("Reserved9");
}
HRESULT FrameBroker::Reserved10() {
    return Unnamed("Reserved10");
}
HRESULT FrameBroker::Reserved11() {
    return Unnamed("Reserved11");
}
HRESULT FrameBroker::Reserved12() {
    return Unnamed("Reserved12");
}
HRESULT FrameBroker::Reserved13() {
    return Unnamed("Reserved13");
}
HRESULT FrameBroker::Reserved14() {
    return Unnamed("Reserved14");
}
HRESULT FrameBroker::Reserved15() {
    return Unnamed("Reserved15");
}
HRESULT FrameBroker::Reserved16() {
    return Unnamed("Reserved16");
}
HRESULT FrameBroker::Reserved17() {
    return Unnamed("Reserved17");
}
HRESULT FrameBroker::Reserved18() {
    return Unnamed("Reserved18");
}
HRESULT FrameBroker::Reserved19() {
    return Unnamed("Reserved19");
}
HRESULT FrameBroker::Reserved20() {
    return Unnamed("Reserved20");
}
HRESULT FrameBroker::Reserved21() {
    return Unnamed("Reserved21");
}
HRESULT FrameBroker::Reserved22() {
    return Unnamed("Reserved22");
}
HRESULT FrameBroker::Reserved23() {
    return Unnamed("Reserved23");
}
HRESULT FrameBroker::Reserved24() {
    return Unnamed("Reserved24");
}
HRESULT FrameBroker::Reserved25() {
    return Unnamed("Reserved25");
}
HRESULT FrameBroker::Reserved26() {
    return Unnamed("Reserved26");
}
HRESULT FrameBroker::Reserved27() {
    return Unnamed("Reserved27");
}
HRESULT FrameBroker::Reserved28() {
    return Unnamed("Reserved28");
}
HRESULT FrameBroker::Reserved29() {
    return Unnamed("Reserved29");
}
HRESULT FrameBroker::Reserved30() {
    return Unnamed("Reserved30");
}
HRESULT FrameBroker::Reserved31() {
    return Unnamed("Reserved31");
}
HRESULT FrameBroker::Reserved33() {
    return Unnamed("Reserved33");
}
HRESULT FrameBroker::Reserved34() {
    return Unnamed("Reserved34");
}
HRESULT FrameBroker::Reserved35() {
    return Unnamed("Reserved35");
}
HRESULT FrameBroker::Reserved36() {
    return Unnamed("Reserved36");
}
HRESULT FrameBroker::Reserved37() {
    return Unnamed("Reserved37");
}
HRESULT FrameBroker::Reserved38() {
    return Unnamed("Reserved38");
}
HRESULT FrameBroker::Reserved39() {
    return Unnamed("Reserved39");
}
HRESULT FrameBroker::Reserved40() {
    return Unnamed("Reserved40");
}
HRESULT FrameBroker::Reserved42() {
    return Unnamed("Reserved42");
}
HRESULT FrameBroker::Reserved44() {
    return Unnamed("Reserved44");
}
HRESULT FrameBroker::Reserved45() {
    return Unnamed("Reserved45");
}
HRESULT FrameBroker::Reserved46() {
    return Unnamed("Reserved46");
}
HRESULT FrameBroker::Reserved47() {
    return Unnamed("Reserved47");
}
HRESULT FrameBroker::Reserved48() {
    return Unnamed("Reserved48");
}
HRESULT FrameBroker::Reserved49() {
    return Unnamed("Reserved49");
}
HRESULT FrameBroker::Reserved50() {
    return Unnamed("Reserved50");
}
HRESULT FrameBroker::Reserved51() {
    return Unnamed("Reserved51");
}
HRESULT FrameBroker::Reserved52() {
    return Unnamed("Reserved52");
}
HRESULT FrameBroker::Reserved53() {
    return Unnamed("Reserved53");
}
HRESULT FrameBroker::Reserved54() {
    return Unnamed("Reserved54");
}
HRESULT FrameBroker::Reserved55() {
    return Unnamed("Reserved55");
}
HRESULT FrameBroker::Reserved56() {
    return Unnamed("Reserved56");
}
HRESULT FrameBroker::Reserved57() {
    return Unnamed("Reserved57");
}
HRESULT FrameBroker::Reserved58() {
    return Unnamed("Reserved58");
}
HRESULT FrameBroker::Reserved59() {
    return Unnamed("Reserved59");
}
HRESULT FrameBroker::Reserved60() {
    return Unnamed("Reserved60");
}
HRESULT FrameBroker::Reserved61() {
    return Unnamed("Reserved61");
}
HRESULT FrameBroker::Reserved62() {
    return Unnamed("Reserved62");
}

HRESULT FrameBroker::MenusReserved3() {
    return Unnamed("MenusReserved3");
}
HRESULT FrameBroker::MenusReserved4() {
    return Unnamed("MenusReserved4");
}
HRESULT FrameBroker::MenusReserved5() {
    return Unnamed("MenusReserved5");
}
HRESULT FrameBroker::MenusReserved6() {
    return Unnamed("MenusReserved6");
}
HRESULT FrameBroker::MenusReserved7() {
    return Unnamed("MenusReserved7");
}
HRESULT FrameBroker::MenusReserved8() {
    return Unnamed("MenusReserved8");
}

}  // namespace host

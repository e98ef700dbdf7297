// Command targets: the search of message maps and the routing of commands.
#include "platform/mfc/CmdTarget.h"

#include "platform/user/Cursor.h"

namespace {

int& WaitCount() {
    static int count = 0;
    return count;
}

HCURSOR& CursorBeforeWait() {
    static HCURSOR cursor = nullptr;
    return cursor;
}

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY noEntries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, noEntries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
            if (entry->nMessage == message && entry->nCode == code && entry->nID <= id &&
                id <= entry->nLastID)
                return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code, void* extra) {
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, code, id);
    if (entry == nullptr)
        return FALSE;
    LRESULT result = 0;
    entry->pfn(this, id, reinterpret_cast<LPARAM>(extra), &result);
    return TRUE;
}

void CCmdTarget::BeginWaitCursor() {
    if (WaitCount()++ == 0)
        CursorBeforeWait() = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    else
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

void CCmdTarget::EndWaitCursor() {
    if (WaitCount() == 0)
        return;
    if (--WaitCount() == 0)
        SetCursor(CursorBeforeWait());
}

void CCmdTarget::RestoreWaitCursor() {
    if (WaitCount() > 0)
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

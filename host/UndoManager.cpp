// The stand-in undo manager's histories.
#include "host/UndoManager.h"

namespace host {

UndoManager::UndoManager(HostContext& context) : HostObject(context, "UndoManager") {}

size_t UndoManager::UndoCount(ULONG viewHandle) const {
    auto found = histories_.find(viewHandle);
    return found == histories_.end() ? 0 : found->second.undo.size();
}

size_t UndoManager::RedoCount(ULONG viewHandle) const {
    auto found = histories_.find(viewHandle);
    return found == histories_.end() ? 0 : found->second.redo.size();
}

HRESULT UndoManager::Undo(ULONG viewHandle) {
    History& history = histories_[viewHandle];
    if (history.undo.empty()) {
        return S_FALSE;
    }
    Held<IUndoRedoAction> action = std::move(history.undo.back());
    history.undo.pop_back();
    const HRESULT result = action->Undo();
    histories_[viewHandle].redo.push_back(std::move(action));
    return result;
}

HRESULT UndoManager::Redo(ULONG viewHandle) {
    History& history = histories_[viewHandle];
    if (history.redo.empty()) {
        return S_FALSE;
    }
    Held<IUndoRedoAction> action = std::move(history.redo.back());
    history.redo.pop_back();
    const HRESULT result = action->Redo();
    histories_[viewHandle].undo.push_back(std::move(action));
    return result;
}

void UndoManager::ClearHistory(ULONG viewHandle) {
    auto found = histories_.find(viewHandle);
    if (found == histories_.end()) {
        return;
    }
    History dropped = std::move(found->second);
    histories_.erase(found);
}

void UndoManager::ClearAll() {
    std::map<ULONG, History> dropped = std::move(histories_);
    histories_.clear();
}

HRESULT UndoManager::PushAction(ULONG viewHandle, IUndoRedoAction* action) {
    if (auto failure = Enter("PushAction", NamedHandle(viewHandle), action)) {
        return *failure;
    }
    if (action == nullptr) {
        return E_POINTER;
    }
    History& history = histories_[viewHandle];
    // A new action ends what could be redone.
    std::vector<Held<IUndoRedoAction>> droppedRedo = std::move(history.redo);
    history.redo.clear();
    history.undo.emplace_back(action, context_.ledger, Name());
    return S_OK;
}

}  // namespace host

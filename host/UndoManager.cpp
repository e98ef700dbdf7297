// The stand-in undo manager's histories.
#include "host/UndoManager.h"

#include "platform/base/UnitText.h"
#include "platform/com/Bstr.h"

namespace host {

namespace {

// The host's names are ASCII; anything else the action writes shows as '?'.
std::u16string WideName(const std::string& name) {
    return WidenUnits(name);
}

std::string NarrowName(BSTR name) {
    return name == nullptr ? std::string()
                           : NarrowUnits(std::u16string_view(name, SysStringLen(name)));
}

}  // namespace

UndoManager::UndoManager(HostContext& context) : HostObject(context, "UndoManager") {}

size_t UndoManager::UndoCount(ULONG viewHandle) const {
    auto found = histories_.find(viewHandle);
    return found == histories_.end() ? 0 : found->second.undo.size();
}

size_t UndoManager::RedoCount(ULONG viewHandle) const {
    auto found = histories_.find(viewHandle);
    return found == histories_.end() ? 0 : found->second.redo.size();
}

std::vector<std::string> UndoManager::UndoNames(ULONG viewHandle) const {
    std::vector<std::string> names;
    auto found = histories_.find(viewHandle);
    if (found != histories_.end()) {
        for (auto step = found->second.undo.rbegin(); step != found->second.undo.rend(); ++step) {
            names.push_back(step->name);
        }
    }
    return names;
}

std::vector<std::string> UndoManager::RedoNames(ULONG viewHandle) const {
    std::vector<std::string> names;
    auto found = histories_.find(viewHandle);
    if (found != histories_.end()) {
        for (auto step = found->second.redo.rbegin(); step != found->second.redo.rend(); ++step) {
            names.push_back(step->name);
        }
    }
    return names;
}

HRESULT UndoManager::Replay(ULONG viewHandle, bool redo, std::string* name) {
    if (name != nullptr) {
        name->clear();
    }
    History& history = histories_[viewHandle];
    std::vector<Step>& from = redo ? history.redo : history.undo;
    if (from.empty()) {
        return S_FALSE;
    }
    Step step = std::move(from.back());
    from.pop_back();
    if (name != nullptr) {
        *name = step.name;
    }
    // The action may call back into the host; a local reference keeps it through the call.
    const HRESULT result = redo ? step.action->Redo() : step.action->Undo();
    // The call may have changed the map (a view closed meanwhile): look the history up again.
    History& after = histories_[viewHandle];
    (redo ? after.undo : after.redo).push_back(std::move(step));
    return result;
}

HRESULT UndoManager::Undo(ULONG viewHandle, std::string* name) {
    return Replay(viewHandle, false, name);
}

HRESULT UndoManager::Redo(ULONG viewHandle, std::string* name) {
    return Replay(viewHandle, true, name);
}

void UndoManager::ClearHistory(ULONG viewHandle) {
    auto found = histories_.find(viewHandle);
    if (found == histories_.end()) {
        return;
    }
    // Released after the map no longer holds them: a last release may call back.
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
    Step step{Held<IUndoRedoAction>(action, context_.ledger, Name()), ""};
    const ULONG number = histories_[viewHandle].pushed + 1;
    const std::u16string preset = WideName("Action " + std::to_string(number));
    BSTR name = SysAllocString(preset.c_str());
    if (SUCCEEDED(action->Name(&name))) {
        step.name = NarrowName(name);
    } else {
        step.name = "Action " + std::to_string(number);
    }
    SysFreeString(name);

    History& history = histories_[viewHandle];
    history.pushed = number;
    // A new action ends what could be redone.
    std::vector<Step> droppedRedo = std::move(history.redo);
    history.redo.clear();
    history.undo.push_back(std::move(step));
    return S_OK;
}

}  // namespace host

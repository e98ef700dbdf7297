// The per-image list of declared id names.
#include "platform/com/NamedGuid.h"

namespace {

// Keeps a linked list that each NamedGuid joins at the front as it is constructed, and that NameOf
// searches by id. The head is a function-local static, so it is ready whichever file's entries are
// constructed first. If an id is listed twice, the entry linked last gives the name.
const NamedGuid*& ListHead() {
    static const NamedGuid* head = nullptr;
    return head;
}

}  // namespace

NamedGuid::NamedGuid(const GUID& id, const char* name) : id_(id), name_(name), next_(ListHead()) {
    ListHead() = this;
}

const char* NamedGuid::NameOf(const GUID& id) {
    for (const NamedGuid* entry = ListHead(); entry != nullptr; entry = entry->next_) {
        if (entry->id_ == id) {
            return entry->name_;
        }
    }
    return nullptr;
}

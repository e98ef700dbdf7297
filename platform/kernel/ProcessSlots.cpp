// The named slots, behind one table pointer that a module may replace by its program's.
#include "platform/kernel/ProcessSlots.h"

#include <map>
#include <mutex>
#include <string>

namespace process_slots {
namespace {

struct SlotTable {
    std::mutex lock;
    std::map<std::string, void*> slots;
};

SlotTable*& Current() {
    static SlotTable* table = nullptr;
    return table;
}

// Made on first use and never freed: slots outlive every module that shares them.
SlotTable* Active() {
    if (!Current())
        Current() = new SlotTable();
    return Current();
}

}  // namespace

void* Slot(const char* name, Creator create) {
    SlotTable* table = Active();
    std::lock_guard<std::mutex> hold(table->lock);
    auto it = table->slots.find(name);
    if (it != table->slots.end())
        return it->second;
    void* made = create();
    table->slots.emplace(name, made);
    return made;
}

void* Table() {
    return Active();
}

void Adopt(void* table) {
    if (table && !Current())
        Current() = static_cast<SlotTable*>(table);
}

}  // namespace process_slots

// Process-wide state that every copy of the platform in one process shares. The program and
// each module it loads carry their own copy of this layer; a module that defines
// ANNOVEX_PROCESS_BINDING is handed the loading program's slots by LoadLibrary before its
// DllMain runs, so state such as the registered class objects is one for the process.
#pragma once

#include "platform/base/Types.h"

namespace process_slots {

using Creator = void* (*)();

// The slot of that name, made by `create` on first use; the same pointer for every copy of
// the platform bound to this one. Slots live until the process ends.
void* Slot(const char* name, Creator create);

// What the loader hands a module, and what the module adopts (before anything of it used a
// slot of its own, or those slots stay its own).
void* Table();
void Adopt(void* table);

}  // namespace process_slots

// The export through which LoadLibrary binds a module to the loading program's slots.
#define ANNOVEX_PROCESS_BINDING                                                              \
    extern "C" __attribute__((visibility("default"))) void AnnovexBindProcess(void* table) { \
        process_slots::Adopt(table);                                                         \
    }

// The part of OLE's persistence interfaces the module and its host call: an object that saves
// its state into, and loads it from, a block of memory the caller owns.
#pragma once

#include "platform/com/Unknown.h"

struct IPersist : IUnknown {
    STDMETHOD(GetClassID)(CLSID* classId) = 0;  // slot 3

protected:
    ~IPersist() = default;
};
DECLARE_INTERFACE_ID(IPersist, "0000010C-0000-0000-C000-000000000046");

struct IPersistMemory : IPersist {
    // S_OK when the state changed since it was last saved, S_FALSE when not.
    STDMETHOD(IsDirty)() = 0;  // slot 4
    // Loads the state from `size` bytes; an object checks every length it reads against `size`.
    STDMETHOD(Load)(void* memory, ULONG size) = 0;
    // Saves at most `size` bytes; clearDirty set makes the object clean afterwards.
    STDMETHOD(Save)(void* memory, BOOL clearDirty, ULONG size) = 0;
    STDMETHOD(GetSizeMax)(ULONG* size) = 0;
    STDMETHOD(InitNew)() = 0;  // slot 8

protected:
    ~IPersistMemory() = default;
};
DECLARE_INTERFACE_ID(IPersistMemory, "BD1AE5E0-A6AE-11CE-BD37-504200C10000");

// The names ids are declared under, kept where each id is declared (DECLARE_INTERFACE_ID,
// DECLARE_NAMED_GUID), so that call records and messages can name an id without a table kept
// by hand. Each including file links its own entries into its image's list before main; the
// list is hidden inside each image, so module copies never share or interpose it.
#pragma once

#include "platform/base/Guid.h"

class __attribute__((visibility("hidden"))) NamedGuid {
public:
    NamedGuid(const GUID& id, const char* name);
    NamedGuid(const NamedGuid&) = delete;
    NamedGuid& operator=(const NamedGuid&) = delete;

    // The name the id was declared under, or null for an id no included header declares.
    static const char* NameOf(const GUID& id);

private:
    const GUID& id_;
    const char* name_;
    const NamedGuid* next_;
};

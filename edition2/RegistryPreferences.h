// The earlier edition's drawing preferences in the registry: its manager's starting values,
// and the one read of them, in which every value the registry lacks is written with the value
// the manager holds.
#pragma once

#include "markup/MarkupModeContext.h"

class RegistryPreferenceStore;

// The values the earlier edition's manager starts from (its registry table's defaults).
void SetEarlierEditionDefaults(MarkupModeContext& context);
// The 31 values in their order, then the context's font rebuilt from what was read.
void LoadPreferencesFromRegistry(MarkupModeContext& context, RegistryPreferenceStore& store);

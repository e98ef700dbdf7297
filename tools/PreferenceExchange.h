// The exchange of a view's drawing preferences with the host's preference store (the manager's
// ExchangePreferences): the current mode context's line, outline, fill, font and text-frame
// values under the context's section ("Annovex" or "Pinnote"), and the manager's callout and
// symbol-library values under "Pinnote", each category read from the store or written to it.
#pragma once

#include <functional>

#include "hostapi/ZELString.h"
#include "markup/MarkupModeContext.h"
#include "tools/ManagerPreferenceFields.h"

// Where a new symbol library goes when the store names none: the user's default library folder
// (empty when it cannot be had), and how a folder is made (an existing one is fine).
struct LibraryFolders {
    std::function<CZELString()> defaultFolder;
    std::function<void(const CZELString&)> makeFolder;
};

// save 0 reads, except for a category whose section the store does not hold yet, which is
// written; save 1 writes. No running preference service: E_FAIL, nothing changed. A category
// that cannot be opened ends the exchange with that result; the symbol-library category's result
// is the exchange's, and a complete exchange sets the context's `prefsLoaded`.
HRESULT ExchangeMarkupPreferences(MarkupModeContext& context, bool calloutContext,
                                  const ViewBindings& view, ManagerPreferenceFields& fields,
                                  const LibraryFolders& folders, BOOL save);

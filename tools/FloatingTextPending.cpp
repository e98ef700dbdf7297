// Text and callout creation at the text and callout tools' point, before it is built: the tools
// keep the point and call these, which do nothing yet. The floating text dialog will take the
// input sinks away, collect the text and make a host floating text markup at the point; the
// floating callout will be made by the host's callout manager at the point, with the tool's
// cursor and the view-event sink back afterwards.
#include "markup/AnnovexManager.h"

HRESULT AnnovexManager::ShowFloatingTextDialog() {
    return S_OK;
}

HRESULT AnnovexManager::PlaceFloatingCallout() {
    return S_OK;
}

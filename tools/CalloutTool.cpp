// The callout tool: the text tool's machine, handing the kept point to the floating callout's
// placement.
#include "markup/AnnovexManager.h"

BOOL AnnovexManager::OnCalloutToolEvent(MSG* message) {
    return OnTextPointToolEvent(message, &AnnovexManager::PlaceFloatingCallout);
}

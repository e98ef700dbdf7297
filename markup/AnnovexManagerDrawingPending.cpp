// The manager's drawing tools before they are built: each consumes nothing. Each leaves this
// file for its own when it is written.
#include "markup/AnnovexManager.h"

BOOL AnnovexManager::OnRectangleToolEvent(MSG*) {
    return FALSE;
}

BOOL AnnovexManager::OnPolygonToolEvent(MSG*) {
    return FALSE;
}

BOOL AnnovexManager::OnEllipseToolEvent(MSG*) {
    return FALSE;
}

BOOL AnnovexManager::OnInsetImageToolEvent(MSG*) {
    return FALSE;
}

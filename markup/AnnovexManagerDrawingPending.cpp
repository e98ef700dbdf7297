// The manager's drawing tools and the inset image choice before they are built: each step does
// nothing and each tool consumes nothing. Each piece leaves this file for its own when it is
// written.
#include "markup/AnnovexManager.h"

void AnnovexManager::ChooseInsetImage() {}

BOOL AnnovexManager::OnTextToolEvent(MSG*) {
    return FALSE;
}

BOOL AnnovexManager::OnLineToolEvent(MSG*) {
    return FALSE;
}

BOOL AnnovexManager::OnPolylineToolEvent(MSG*) {
    return FALSE;
}

BOOL AnnovexManager::OnFreehandToolEvent(MSG*) {
    return FALSE;
}

BOOL AnnovexManager::OnCalloutToolEvent(MSG*) {
    return FALSE;
}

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

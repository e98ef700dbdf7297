// The manager's commands, tool machinery and drawing tools before they are built: each step does
// nothing, each tool consumes nothing and each answer is the quiet one. Each piece leaves this
// file for its own when it is written.
#include "markup/AnnovexManager.h"

void AnnovexManager::SetShapeToDraw(annotationType type) {
    CurrentContext().shapeType = type;
}

void AnnovexManager::ApplyGuiState() {}

HRESULT AnnovexManager::SwitchActiveMode(MARKUP_MODE) {
    return E_NOTIMPL;
}

void AnnovexManager::CancelDrawing() {
    ClearDrawBuffers();
}

void AnnovexManager::ClearDrawBuffers() {
    gesture_.ClearBuffers();
}

void AnnovexManager::ChooseInsetImage() {}

void AnnovexManager::UpdateViewRect() {}

bool AnnovexManager::InsideView(const MSG&) {
    return false;
}

FloatPoint AnnovexManager::ClampToView(FloatPoint point) const {
    return point;
}

HRESULT AnnovexManager::UpdateInputSinks() {
    return S_OK;
}

HRESULT AnnovexManager::SetToolCursor(UINT, int) {
    return S_OK;
}

HRESULT AnnovexManager::SetArrowOrCrossCursor(UINT) {
    return S_OK;
}

HCURSOR AnnovexManager::LoadToolCursor(UINT) {
    return nullptr;
}

void AnnovexManager::SetPrompt(const char*) {}

void AnnovexManager::SetPromptId(UINT) {}

BOOL AnnovexManager::RefreshAnchorMode() {
    return TRUE;
}

BOOL AnnovexManager::RefreshFillMode() {
    return TRUE;
}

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

// The view object: redraw, point conversions, the view window's slots, the model tree and the
// event source that passes the window's messages to the module.
#include "host/HostView.h"

#include <algorithm>
#include <cstring>

#include "host/NodeCall.h"
#include "host/ProductModel.h"
#include "host/TwoCall.h"
#include "host/ViewServices.h"
#include "platform/user/Cursor.h"

namespace host {

// The name is composed once, at construction, so the view's handle must be named before this;
// otherwise the camera is logged under the handle's number.
CameraMount::CameraMount(HostContext& context, ULONG viewHandle)
    : HostObject(context, context.handles.NameOf(viewHandle) + ".Camera") {}

HRESULT CameraMount::GetViewVectorLength(float* length) {
    return AnswerValue(length, length_, "GetViewVectorLength");
}

HostView::HostView(HostContext& context, ViewServices& services, ViewWindow& window,
                   const ProductModel& model)
    : HostObject(context, context.handles.NameOf(window.ViewHandle())),
      services_(services),
      window_(window),
      model_(model),
      eventSinks_(context.ledger, Name() + " event sinks") {
    // The listener captures this object, so the view must still exist whenever the window passes
    // on a message.
    window_.AddMessageListener([this](const MSG& message) { Deliver(message); });
}

void HostView::Deliver(const MSG& message) {
    // The loop runs over a snapshot of the sinks. One that is unadvised during the round still
    // gets this message, and one advised during it gets its first message with the next.
    for (const Held<IViewEventSink>& sink : eventSinks_.Shared()) {
        LONG consumed = 0;
        // Each sink gets a fresh copy, so what one writes into the message does not reach the
        // next. The consumed flag and the result are not looked at: no sink can keep a message
        // from the others.
        MSG copy = message;
        sink->OnViewEvent(&consumed, &copy);
    }
}

HRESULT HostView::Draw() {
    // A planned failure returns before the count and the repaint, so the draw count holds only
    // draws that went through.
    if (auto failure = Enter("Draw")) {
        return *failure;
    }
    ++drawCount_;
    window_.Repaint();
    return S_OK;
}

HRESULT HostView::GetCameraMount(ICameraMount** mount) {
    return AnswerObject(mount, &services_.camera, "GetCameraMount");
}

HRESULT HostView::NormalizedScreenPointFromWorldPoint(const float worldPoint[3],
                                                      float normalizedPoint[2]) {
    // The pointers are tested before the usual entry because logging the call reads the
    // coordinates through them. With a null one the call is still recorded, by its pointers
    // instead of its numbers, and the answer is E_POINTER whatever failure was planned.
    if (worldPoint == nullptr || normalizedPoint == nullptr) {
        Enter("NormalizedScreenPointFromWorldPoint", worldPoint, normalizedPoint);
        return E_POINTER;
    }
    if (auto failure = Enter("NormalizedScreenPointFromWorldPoint", worldPoint[0], worldPoint[1],
                             worldPoint[2])) {
        return *failure;
    }
    // The camera is made anew for each call from the window's present model and size, so a resize
    // or a moved view needs no update here. The point takes two steps: the camera turns world into
    // window coordinates, then the mapping normalizes them.
    const ViewCamera camera(window_.Model(), window_.Mapping().Width(), window_.Mapping().Height());
    const std::array<float, 2> screen =
        camera.ToWindow({worldPoint[0], worldPoint[1], worldPoint[2]});
    window_.Mapping().NormalizedFromScreen(screen.data(), normalizedPoint);
    return S_OK;
}

HRESULT HostView::NormalizedScreenPointFromScreenPoint(const float screenPoint[2],
                                                       float normalizedPoint[2]) {
    if (screenPoint == nullptr || normalizedPoint == nullptr) {
        Enter("NormalizedScreenPointFromScreenPoint", screenPoint, normalizedPoint);
        return E_POINTER;
    }
    if (auto failure =
            Enter("NormalizedScreenPointFromScreenPoint", screenPoint[0], screenPoint[1])) {
        return *failure;
    }
    // Only the window's mapping is involved here; no camera is needed, as the point is already in
    // screen coordinates.
    window_.Mapping().NormalizedFromScreen(screenPoint, normalizedPoint);
    return S_OK;
}

HRESULT HostView::ScreenPointFromNormalizedScreenPoint(const float normalizedPoint[2],
                                                       float screenPoint[2]) {
    if (normalizedPoint == nullptr || screenPoint == nullptr) {
        Enter("ScreenPointFromNormalizedScreenPoint", normalizedPoint, screenPoint);
        return E_POINTER;
    }
    if (auto failure =
            Enter("ScreenPointFromNormalizedScreenPoint", normalizedPoint[0], normalizedPoint[1])) {
        return *failure;
    }
    window_.Mapping().ScreenFromNormalized(normalizedPoint, screenPoint);
    return S_OK;
}

HRESULT HostView::GetNodeRelation(INodeRelation** relation) {
    return AnswerObject(relation, &services_.nodes, "GetNodeRelation");
}

HRESULT HostView::GetDrawingAreaSize(LONG* width, LONG* height) {
    if (auto failure = Enter("GetDrawingAreaSize")) {
        return *failure;
    }
    // Both slots are tested before either is written, so a caller that passes one null does not
    // get half an answer.
    if (width == nullptr || height == nullptr) {
        return E_POINTER;
    }
    *width = window_.Mapping().Width();
    *height = window_.Mapping().Height();
    return S_OK;
}

HRESULT HostView::EnableViewInput(LONG on) {
    if (auto failure = Enter("EnableViewInput", on)) {
        return *failure;
    }
    inputEnabled_ = on != 0;
    return S_OK;
}

HRESULT HostView::SetViewCursor(HCURSOR cursor, LONG on) {
    if (auto failure = Enter("SetViewCursor", cursor, on)) {
        return *failure;
    }
    if (on != 0) {
        // Null is refused when showing because a null shownCursor_ means that the view shows no
        // cursor of its own.
        if (cursor == nullptr) {
            return E_INVALIDARG;
        }
        shownCursor_ = cursor;
        // The cursor is remembered so that a later withdrawal can be matched to it. After showing
        // A and then B, withdrawing A changes nothing, while withdrawing B restores the window's
        // own; A does not come back, since only the latest is kept.
        SetWindowCursor(window_.Window(), cursor);
    } else if (cursor == shownCursor_) {
        // Withdrawing the cursor shown brings back the window's own.
        shownCursor_ = nullptr;
        SetWindowCursor(window_.Window(), nullptr);
    }
    return S_OK;
}

HRESULT HostView::GetParent(ULONG key, ULONG* parent) {
    // Cleared before anything can fail, so a caller that ignores the result reads 0 and not a
    // stale key.
    if (parent != nullptr) {
        *parent = 0;
    }
    // Enter is evaluated as an argument, so the call is logged before AboutNode looks at the slot
    // or the key. The lambda writes through parent unchecked and relies on the flag passed beside
    // it.
    return AboutNode(Enter("GetParent", key), parent != nullptr, model_, key,
                     [&](const ModelNode& node) {
                         *parent = node.parent;
                         return S_OK;
                     });
}

HRESULT HostView::GetName(ULONG key, LONG* size, BYTE** name) {
    if (size != nullptr) {
        *size = 0;
    }
    if (name != nullptr) {
        *name = nullptr;
    }
    // The name handed out points into the model's own string, not a copy: the caller must neither
    // free nor write it, and it lasts only while that node's name is unchanged. The size leaves
    // out the terminating null, so "Arm" gives 3.
    return AboutNode(Enter("GetName", key), size != nullptr && name != nullptr, model_, key,
                     [&](const ModelNode& node) {
                         *size = static_cast<LONG>(node.name.size());
                         *name = reinterpret_cast<BYTE*>(const_cast<char*>(node.name.c_str()));
                         return S_OK;
                     });
}

HRESULT HostView::GetSelectionManager(ISelectionManager** manager) {
    return AnswerObject(manager, &services_.selection, "GetSelectionManager");
}

HRESULT HostView::GetVisibilityManager(IVisibilityManager** manager) {
    return AnswerObject(manager, &services_.visibility, "GetVisibilityManager");
}

HRESULT HostView::GetID(ULONG key, ULONG* size, BYTE* bytes) {
    // The size is logged as the caller passed it in, before it is overwritten with the answer; a
    // null pointer is logged as 0.
    if (auto failure = Enter("GetID", key, size == nullptr ? 0 : *size, bytes)) {
        return *failure;
    }
    if (size == nullptr) {
        return E_POINTER;
    }
    if (model_.Find(key) == nullptr) {
        *size = 0;
        return E_INVALIDARG;
    }
    // A node's ID is the characters of its path, without a terminating null; GetKey turns the same
    // bytes back into a key.
    const std::string path = model_.PathOf(key);
    return HandOutBytes(std::vector<BYTE>(path.begin(), path.end()), size, bytes);
}

HRESULT HostView::GetKey(ULONG size, const BYTE* bytes, ULONG* key) {
    if (key != nullptr) {
        *key = 0;
    }
    if (auto failure = Enter("GetKey", size, bytes)) {
        return *failure;
    }
    // Null bytes are accepted with a size of 0, which makes an empty path; with any other size
    // they would be read.
    if (key == nullptr || (bytes == nullptr && size != 0)) {
        return E_POINTER;
    }
    const std::string path(reinterpret_cast<const char*>(bytes), size);
    *key = model_.KeyOfPath(path);
    // Key 0 stands for no node, so an unknown path leaves 0 in the slot and fails.
    return *key == 0 ? E_INVALIDARG : S_OK;
}

HRESULT HostView::GetLoadedParts(INodeSet* nodes) {
    if (auto failure = Enter("GetLoadedParts", nodes)) {
        return *failure;
    }
    if (nodes == nullptr) {
        return E_POINTER;
    }
    for (const ModelNode& node : model_.Nodes()) {
        // Every node of the model is passed on, not just the parts; the second argument tells them
        // apart, 1 for a part and 0 otherwise. If the set refuses one, the walk stops and the
        // nodes added so far stay in it.
        const HRESULT added = nodes->AddNode(node.key, node.part ? 1 : 0);
        if (FAILED(added)) {
            return added;
        }
    }
    return S_OK;
}

HRESULT HostView::GetExtents(ULONG key, float minimum[3], float maximum[3]) {
    return AboutNode(Enter("GetExtents", key), minimum != nullptr && maximum != nullptr, model_,
                     key, [&](const ModelNode& node) {
                         std::copy(node.low.begin(), node.low.end(), minimum);
                         std::copy(node.high.begin(), node.high.end(), maximum);
                         return S_OK;
                     });
}

HRESULT HostView::Advise(IViewEventSink* sink) {
    if (auto failure = Enter("Advise", sink)) {
        return *failure;
    }
    // No cookie is handed out here, so a sink is withdrawn by its pointer. One advised twice gets
    // each message twice and needs two Unadvise calls, as each removes only the first match.
    return eventSinks_.Add(sink);
}

HRESULT HostView::Unadvise(IViewEventSink* sink) {
    if (auto failure = Enter("Unadvise", sink)) {
        return *failure;
    }
    // Null is answered here because the list, which never holds null, would report it as
    // E_INVALIDARG, like an unknown sink.
    return sink == nullptr ? E_POINTER : eventSinks_.Remove(sink);
}

HRESULT HostView::GetValue(LONG* value) {
    return AnswerValue(value, viewAttribute_, "GetValue");
}

}  // namespace host

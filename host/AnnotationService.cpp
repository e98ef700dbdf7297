// The stand-in annotation service, view annotation managers and groups.
#include "host/AnnotationService.h"

#include <algorithm>

namespace host {

// Each sink gets its own zeroed handled flag, and the flag is not read afterwards, so a sink that
// sets it does not keep the event from the others.
HRESULT AnnotationSinkList::Fire(LONG code, IUnknown* object, LONG data) const {
    return CallEach([&](IAnnotationEventSink* sink) {
        LONG handled = 0;
        return sink->OnAnnotationEvent(&handled, code, object, data);
    });
}

// The handle appears in decimal in the name: 0x100 gives "AnnotationGroup@256". The base is built
// before sinks_, so Name() is ready to label the list.
AnnotationGroup::AnnotationGroup(HostContext& context, ULONG viewHandle)
    : HostObject(context, "AnnotationGroup@" + std::to_string(viewHandle)),
      sinks_(context.ledger, Name()) {}

HRESULT AnnotationGroup::Advise(IAnnotationEventSink* sink) {
    if (auto failure = Enter("Advise", sink)) {
        return *failure;
    }
    return sinks_.Add(sink);
}

HRESULT AnnotationGroup::Unadvise(IAnnotationEventSink* sink) {
    if (auto failure = Enter("Unadvise", sink)) {
        return *failure;
    }
    return sinks_.Remove(sink);
}

HRESULT AnnotationGroup::ReportChange(IUnknown* markup, const std::function<void()>& edit) {
    // The result is kept and not returned at once, so that the edit and the closing event follow
    // even when a sink fails; a begin is thus paired with an end.
    const HRESULT begun = sinks_.Fire(hostapi::annotation_event::kChangeBegins, markup, 0);
    if (edit) {
        edit();
    }
    const HRESULT ended = sinks_.Fire(hostapi::annotation_event::kChangeEnds, markup, 0);
    // A failure from the begin event hides one from the end event.
    return FAILED(begun) ? begun : ended;
}

AnnotationManager3D::AnnotationManager3D(HostContext& context, ULONG viewHandle)
    : HostObject(context, "AnnotationManager3D@" + std::to_string(viewHandle)),
      group_(context, viewHandle),
      markups_(context.ledger, Name()) {}

// Empties the manager but leaves it usable. The callback runs last, so it sees the markups already
// gone.
void AnnotationManager3D::DropMarkups() {
    markups_.Drop();
    group_.Sinks().Drop();
    Changed();
}

HRESULT AnnotationManager3D::AddAnnotation(IAnnotationObject3D* markup) {
    if (auto failure = Enter("AddAnnotation", markup)) {
        return *failure;
    }
    // The callback runs after the list was updated and whatever Add returned. Only a call that
    // Enter refuses skips it.
    const HRESULT result = markups_.Add(markup);
    Changed();
    return result;
}

HRESULT AnnotationManager3D::RemoveAnnotation(IAnnotationObject3D* markup) {
    if (auto failure = Enter("RemoveAnnotation", markup)) {
        return *failure;
    }
    const HRESULT result = markups_.Remove(markup);
    Changed();
    return result;
}

HRESULT AnnotationManager3D::GetAnnotationGroup3D(IAnnotationGroup3D** group) {
    return AnswerObject(group, &group_, "GetAnnotationGroup3D");
}

AnnotationService::AnnotationService(HostContext& context)
    : HostObject(context, "AnnotationService"), sinks_(context.ledger, "AnnotationService") {}

// Looking up a new handle inserts an empty entry, which is filled at once. From then on HasView
// answers true for that handle, so asking for a manager also registers the view.
AnnotationManager3D& AnnotationService::ManagerOf(ULONG viewHandle) {
    auto& view = views_[viewHandle];
    if (!view) {
        view = std::make_unique<AnnotationManager3D>(context_, viewHandle);
    }
    return *view;
}

// The entry stays in views_, so pointers to the manager remain valid, HasView stays true, and
// reopening the same handle finds the same manager, emptied.
void AnnotationService::DropView(ULONG viewHandle) {
    auto found = views_.find(viewHandle);
    if (found != views_.end()) {
        found->second->DropMarkups();
    }
}

void AnnotationService::DropModuleObjects() {
    for (auto& [view, manager] : views_) {
        manager->DropMarkups();
    }
    sinks_.Drop();
}

// ManagerOf makes a missing manager, so the event carries one even for a handle that was not
// opened before.
HRESULT AnnotationService::ReportViewSupportCreated(ULONG viewHandle) {
    IAnnotationManager3D* manager = &ManagerOf(viewHandle);
    return sinks_.Fire(hostapi::annotation_event::kViewSupportCreated, manager, 0);
}

HRESULT AnnotationService::ReportViewSupportDestroyed(ULONG viewHandle) {
    IAnnotationManager3D* manager = &ManagerOf(viewHandle);
    return sinks_.Fire(hostapi::annotation_event::kViewSupportDestroyed, manager, 0);
}

HRESULT AnnotationService::GetAnnotationManager(ULONG viewHandle, IAnnotationManager3D** manager) {
    // Cleared before any check, so a caller sees null on each failure path.
    if (manager != nullptr) {
        *manager = nullptr;
    }
    if (auto failure = Enter("GetAnnotationManager", NamedHandle(viewHandle))) {
        return *failure;
    }
    if (manager == nullptr) {
        return E_POINTER;
    }
    // Tested before ManagerOf, which would create a manager for an unknown handle and hide the
    // error.
    if (!HasView(viewHandle)) {
        return E_HANDLE;
    }
    AnnotationManager3D& view = ManagerOf(viewHandle);
    // This reference is the caller's to release; views_ keeps owning the object.
    view.AddRef();
    *manager = &view;
    return S_OK;
}

HRESULT AnnotationService::GetCalloutManager(ULONG viewHandle, ICalloutManager** manager) {
    if (manager != nullptr) {
        *manager = nullptr;
    }
    // The callout manager arrives with the interactive report.
    return Unmodelled("GetCalloutManager", NamedHandle(viewHandle));
}

// These sinks hear the view support events. Change events go to the sinks of a view's group, which
// are advised separately.
HRESULT AnnotationService::Advise(IAnnotationEventSink* sink) {
    if (auto failure = Enter("Advise", sink)) {
        return *failure;
    }
    return sinks_.Add(sink);
}

HRESULT AnnotationService::Unadvise(IAnnotationEventSink* sink) {
    if (auto failure = Enter("Unadvise", sink)) {
        return *failure;
    }
    return sinks_.Remove(sink);
}

}  // namespace host

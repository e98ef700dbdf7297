// The stand-in annotation service, view annotation managers and groups.
#include "host/AnnotationService.h"

#include <algorithm>

namespace host {

HRESULT AnnotationSinkList::Advise(IAnnotationEventSink* sink) {
    if (sink == nullptr) {
        return E_POINTER;
    }
    sinks_.emplace_back(sink, ledger_, holder_);
    return S_OK;
}

HRESULT AnnotationSinkList::Unadvise(IAnnotationEventSink* sink) {
    auto found = std::find_if(sinks_.begin(), sinks_.end(),
                              [&](const auto& held) { return held.Get() == sink; });
    if (found == sinks_.end()) {
        return E_INVALIDARG;
    }
    Held<IAnnotationEventSink> dropped = std::move(*found);
    sinks_.erase(found);
    return S_OK;
}

HRESULT AnnotationSinkList::Fire(LONG code, IUnknown* object, LONG data) {
    for (const auto& sink : ShareAll(sinks_)) {
        LONG handled = 0;
        const HRESULT result = sink->OnAnnotationEvent(&handled, code, object, data);
        if (FAILED(result)) {
            return result;
        }
    }
    return S_OK;
}

void AnnotationSinkList::Drop() {
    std::vector<Held<IAnnotationEventSink>> dropped = std::move(sinks_);
    sinks_.clear();
}

AnnotationGroup::AnnotationGroup(HostContext& context, ULONG viewHandle)
    : HostObject(context, "AnnotationGroup@" + std::to_string(viewHandle)),
      sinks_(context.ledger, Name()) {}

HRESULT AnnotationGroup::Advise(IAnnotationEventSink* sink) {
    if (auto failure = Enter("Advise", sink)) {
        return *failure;
    }
    return sinks_.Advise(sink);
}

HRESULT AnnotationGroup::Unadvise(IAnnotationEventSink* sink) {
    if (auto failure = Enter("Unadvise", sink)) {
        return *failure;
    }
    return sinks_.Unadvise(sink);
}

AnnotationManager3D::AnnotationManager3D(HostContext& context, ULONG viewHandle)
    : HostObject(context, "AnnotationManager3D@" + std::to_string(viewHandle)),
      group_(context, viewHandle) {}

bool AnnotationManager3D::Holds(const IAnnotationObject3D* markup) const {
    return std::any_of(markups_.begin(), markups_.end(),
                       [&](const auto& held) { return held.Get() == markup; });
}

void AnnotationManager3D::DropMarkups() {
    std::vector<Held<IAnnotationObject3D>> dropped = std::move(markups_);
    markups_.clear();
    group_.Sinks().Drop();
}

HRESULT AnnotationManager3D::AddAnnotation(IAnnotationObject3D* markup) {
    if (auto failure = Enter("AddAnnotation", markup)) {
        return *failure;
    }
    if (markup == nullptr) {
        return E_POINTER;
    }
    markups_.emplace_back(markup, context_.ledger, Name());
    return S_OK;
}

HRESULT AnnotationManager3D::Reserved4() {
    Enter("Reserved4");
    return E_NOTIMPL;
}
HRESULT AnnotationManager3D::Reserved5() {
    Enter("Reserved5");
    return E_NOTIMPL;
}
HRESULT AnnotationManager3D::Reserved6() {
    Enter("Reserved6");
    return E_NOTIMPL;
}

HRESULT AnnotationManager3D::RemoveAnnotation(IAnnotationObject3D* markup) {
    if (auto failure = Enter("RemoveAnnotation", markup)) {
        return *failure;
    }
    auto found = std::find_if(markups_.begin(), markups_.end(),
                              [&](const auto& held) { return held.Get() == markup; });
    if (found == markups_.end()) {
        return E_INVALIDARG;
    }
    Held<IAnnotationObject3D> dropped = std::move(*found);
    markups_.erase(found);
    return S_OK;
}

HRESULT AnnotationManager3D::GetAnnotationGroup3D(IAnnotationGroup3D** group) {
    if (group != nullptr) {
        *group = nullptr;
    }
    if (auto failure = Enter("GetAnnotationGroup3D")) {
        return *failure;
    }
    if (group == nullptr) {
        return E_POINTER;
    }
    group_.AddRef();
    *group = &group_;
    return S_OK;
}

AnnotationService::AnnotationService(HostContext& context)
    : HostObject(context, "AnnotationService"), sinks_(context.ledger, "AnnotationService") {}

AnnotationManager3D& AnnotationService::ManagerOf(ULONG viewHandle) {
    auto& view = views_[viewHandle];
    if (!view) {
        view = std::make_unique<AnnotationManager3D>(context_, viewHandle);
    }
    return *view;
}

void AnnotationService::DropView(ULONG viewHandle) {
    auto found = views_.find(viewHandle);
    if (found != views_.end()) {
        found->second->DropMarkups();
    }
}

HRESULT AnnotationService::ReportViewSupportCreated(ULONG viewHandle) {
    IAnnotationManager3D* manager = &ManagerOf(viewHandle);
    return sinks_.Fire(hostapi::annotation_event::kViewSupportCreated, manager, 0);
}

HRESULT AnnotationService::ReportViewSupportDestroyed(ULONG viewHandle) {
    IAnnotationManager3D* manager = &ManagerOf(viewHandle);
    return sinks_.Fire(hostapi::annotation_event::kViewSupportDestroyed, manager, 0);
}

HRESULT AnnotationService::GetAnnotationManager(ULONG viewHandle, IAnnotationManager3D** manager) {
    if (manager != nullptr) {
        *manager = nullptr;
    }
    if (auto failure = Enter("GetAnnotationManager", viewHandle)) {
        return *failure;
    }
    if (manager == nullptr) {
        return E_POINTER;
    }
    if (!HasView(viewHandle)) {
        return E_HANDLE;
    }
    AnnotationManager3D& view = ManagerOf(viewHandle);
    view.AddRef();
    *manager = &view;
    return S_OK;
}

HRESULT AnnotationService::Reserved4() {
    Enter("Reserved4");
    return E_NOTIMPL;
}
HRESULT AnnotationService::Reserved5() {
    Enter("Reserved5");
    return E_NOTIMPL;
}
HRESULT AnnotationService::Reserved6() {
    Enter("Reserved6");
    return E_NOTIMPL;
}

HRESULT AnnotationService::GetCalloutManager(ULONG viewHandle, ICalloutManager** manager) {
    if (manager != nullptr) {
        *manager = nullptr;
    }
    Enter("GetCalloutManager", viewHandle);
    return E_NOTIMPL;  // the callout manager arrives with the interactive report
}

HRESULT AnnotationService::Advise(IAnnotationEventSink* sink) {
    if (auto failure = Enter("Advise", sink)) {
        return *failure;
    }
    return sinks_.Advise(sink);
}

HRESULT AnnotationService::Unadvise(IAnnotationEventSink* sink) {
    if (auto failure = Enter("Unadvise", sink)) {
        return *failure;
    }
    return sinks_.Unadvise(sink);
}

}  // namespace host

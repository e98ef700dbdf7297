// The stand-in annotation service: its event source (the module manager's sink hears events 18
// and 36 there), each view's annotation manager with the markups added to it, and each view's
// annotation group with its own event source (the undo bridge listens there).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/HeldList.h"
#include "host/HostObject.h"
#include "host/HostService.h"
#include "hostapi/host/AnnotationService.h"

namespace host {

// The sinks advised on one event source, in order; an advise twice counts twice.
class AnnotationSinkList : public HeldList<IAnnotationEventSink> {
public:
    using HeldList::HeldList;
    // Every advised sink hears the event; the first failure is returned.
    HRESULT Fire(LONG code, IUnknown* object, LONG data) const;
};

class AnnotationGroup : public HostObject<IAnnotationGroup3D, IAnnotationEventSource> {
public:
    AnnotationGroup(HostContext& context, ULONG viewHandle);
    AnnotationSinkList& Sinks() { return sinks_; }
    // The viewer's own edit of one of the view's markups, as the viewer reports it: event 4 (a
    // change begins) to the group's sinks, the edit, then event 16 (the change ends). The edit
    // is made whatever the sinks answer; their first failure is returned.
    HRESULT ReportChange(IUnknown* markup, const std::function<void()>& edit);

    HRESULT Advise(IAnnotationEventSink* sink) override;
    HRESULT Unadvise(IAnnotationEventSink* sink) override;

private:
    AnnotationSinkList sinks_;
};

class AnnotationManager3D : public HostObject<IAnnotationManager3D> {
public:
    AnnotationManager3D(HostContext& context, ULONG viewHandle);

    AnnotationGroup& Group() { return group_; }
    size_t MarkupCount() const { return markups_.Count(); }
    bool Holds(const IAnnotationObject3D* markup) const { return markups_.Holds(markup); }
    // The markups added, in the order they came.
    std::vector<IAnnotationObject3D*> Markups() const { return markups_.Objects(); }
    void DropMarkups();
    // Told whenever a markup is added or removed, so the view shows the change at its next
    // paint.
    void OnMarkupsChanged(std::function<void()> changed) { changed_ = std::move(changed); }

    // IAnnotationManager3D
    HRESULT AddAnnotation(IAnnotationObject3D* markup) override;
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HOST_UNMODELLED(Reserved6)
    HRESULT RemoveAnnotation(IAnnotationObject3D* markup) override;
    HRESULT GetAnnotationGroup3D(IAnnotationGroup3D** group) override;

private:
    void Changed() const {
        if (changed_)
            changed_();
    }

    AnnotationGroup group_;
    HeldList<IAnnotationObject3D> markups_;
    std::function<void()> changed_;
};

class AnnotationService : public HostObject<IKPAnnotationManager, IAnnotationEventSource>,
                          public HostService {
public:
    explicit AnnotationService(HostContext& context);

    // HostService: a view's annotation manager is made with the view.
    void ViewOpened(ULONG viewHandle) override { ManagerOf(viewHandle); }
    void ViewClosed(ULONG viewHandle) override { DropView(viewHandle); }
    void DropModuleObjects() override;

    AnnotationSinkList& Sinks() { return sinks_; }
    // The view's annotation manager, made on first need; the host owns it for its whole life.
    AnnotationManager3D& ManagerOf(ULONG viewHandle);
    bool HasView(ULONG viewHandle) const { return views_.count(viewHandle) != 0; }
    void DropView(ULONG viewHandle);

    // The host tells the service's sinks that a view's annotation support came (18) or went
    // (36); the event carries the view's annotation manager.
    HRESULT ReportViewSupportCreated(ULONG viewHandle);
    HRESULT ReportViewSupportDestroyed(ULONG viewHandle);

    // IKPAnnotationManager
    HRESULT GetAnnotationManager(ULONG viewHandle, IAnnotationManager3D** manager) override;
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HOST_UNMODELLED(Reserved6)
    HRESULT GetCalloutManager(ULONG viewHandle, ICalloutManager** manager) override;

    // IAnnotationEventSource
    HRESULT Advise(IAnnotationEventSink* sink) override;
    HRESULT Unadvise(IAnnotationEventSink* sink) override;

private:
    AnnotationSinkList sinks_;
    std::map<ULONG, std::unique_ptr<AnnotationManager3D>> views_;
};

}  // namespace host

// A double of the module's sinks on a view's services: it hears view messages, visibility
// changes, node changes and settings changes, records each as a line and counts its references
// through the host's ledger, so a test also sees what a service still holds of it.
#pragma once

#include <string>
#include <vector>

#include "host/HostObject.h"
#include "hostapi/host/ModelTree.h"
#include "hostapi/host/NodeServices.h"
#include "hostapi/host/View3D.h"
#include "hostapi/host/ViewSettings.h"

namespace host::testing {

class ViewSinkDouble
    : public HostObject<IViewEventSink, IVisibilitySink, INodeChangeSink, IViewSettingsSink> {
public:
    explicit ViewSinkDouble(HostContext& context) : HostObject(context, "ViewSinkDouble") {}

    std::vector<std::string> calls;
    LONG consume = 0;

    HRESULT OnViewEvent(LONG* consumed, MSG* message) override {
        calls.push_back("OnViewEvent(" + std::to_string(message->message) + ", " +
                        std::to_string(message->pt.x) + ", " + std::to_string(message->pt.y) + ")");
        *consumed = consume;
        return S_OK;
    }
    HRESULT NotifyVisible(ULONG key) override { return Note("NotifyVisible", key); }
    HRESULT NotifyInvisible(ULONG key) override { return Note("NotifyInvisible", key); }
    HRESULT NotifySetState(INodeSet*) override { return Note("NotifySetState", 0); }
    HRESULT NotifyShowAll() override { return Note("NotifyShowAll", 0); }
    HRESULT NotifyHideAll() override { return Note("NotifyHideAll", 0); }
    HRESULT NotifyBeginVisibility() override { return E_NOTIMPL; }
    HRESULT NotifyEndVisibility() override { return E_NOTIMPL; }
    HRESULT OnNodeChange(ULONG, NodeChangeNotice* notice) override {
        std::string line = "OnNodeChange(" + std::to_string(notice->kind) + ", " +
                           std::to_string(notice->phase) + ",";
        for (ULONG i = 0; i < notice->count; ++i) {
            line += " " + std::to_string(notice->keys[i]);
        }
        calls.push_back(line + ", " + std::to_string(notice->status) + ")");
        return S_OK;
    }
    HRESULT OnViewSettingsChanged(ViewSettingsRecord* settings, LONG, LONG) override {
        calls.push_back("OnViewSettingsChanged(" + std::to_string(settings->unitsEnabled) + ", " +
                        std::to_string(settings->unit) + ")");
        return S_OK;
    }

private:
    HRESULT Note(const char* method, ULONG key) {
        calls.push_back(std::string(method) + "(" + std::to_string(key) + ")");
        return S_OK;
    }
};

}  // namespace host::testing

// The binding line of a view: each service counts as bound when the record shows a successful
// call that hands it out, and a sink as advised while the service holds it.
#include "apps/annovex-host/ViewBindings.h"

#include <vector>

namespace hostapp {

namespace {

// Turns one view's part of the host's call record into a sentence for the account. Whether a
// service is bound comes from the text of the logged calls, while whether a sink is advised comes
// from the sink counts the view's services hold at that moment. Both lists of names go through the
// same joining helper, which gives "a", "a and b" or "a, b and c" for one, two or three names.
std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) {
        // The first position is tested before the last, so a single name gets no " and " in front
        // of it.
        joined += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return joined;
}

}  // namespace

std::string DescribeViewBindings(host::StandInHost& host, ULONG view, size_t firstCall) {
    const std::string viewName = host.Context().handles.NameOf(view);
    struct Service {
        const char* name;
        std::string call;  // a line that starts with this and did not fail
    };
    const Service services[] = {
        {"the 3D view", "ObjectBroker.GetInterface(" + viewName + ", IView3DObjects)"},
        {"the model tree", viewName + ".GetVisibilityManager()"},
        {"the selection manager", viewName + ".GetSelectionManager()"},
        {"the visibility manager", viewName + ".GetVisibilityManager()"},
        {"the annotation service",
         "ObjectBroker.GetInterface(AnnotationService, IKPAnnotationManager)"},
        {"the document", viewName + ".Document.GetDocumentHandle()"},
        {"the transform service", "ObjectBroker.GetInterface(TransformService, ITransformService)"},
        {"the anchor-file service",
         "ObjectBroker.GetInterface(AnchorFileService, IAnchorFileService)"},
        {"the view settings", "ObjectBroker.GetInterface(" + viewName + ", IViewSettings)"},
    };
    const std::vector<std::string>& lines = host.Log().Lines();
    std::vector<std::string> bound;
    for (const Service& service : services) {
        // A firstCall at or past the end of the record skips the loop, so nothing counts as bound.
        for (size_t i = firstCall; i < lines.size(); ++i) {
            // The whole line must equal the call text; a line with anything added after the call
            // does not count. Leaving at the first match names a service once however often it was
            // asked for.
            if (lines[i] == service.call) {
                bound.push_back(service.name);
                break;
            }
        }
    }
    std::vector<std::string> advised;
    host::ViewServices& viewServices = host.ViewOf(view);
    if (viewServices.visibility.SinkCount() != 0) {
        advised.push_back("visibility sink");
    }
    if (viewServices.settings.SinkCount() != 0) {
        advised.push_back("view-settings sink");
    }
    if (viewServices.nodes.ChangeSinkCount() != 0) {
        advised.push_back("node-change sink");
    }
    if (viewServices.view.EventSinkCount() != 0) {
        advised.push_back("view-event sink");
    }
    std::string text = bound.empty() ? "bound none of the view's services" : "bound " + Join(bound);
    if (!advised.empty()) {
        // One sink gives "; its visibility sink is advised", two give "; its visibility sink and
        // node-change sink are advised".
        text += "; its " + Join(advised) + (advised.size() == 1 ? " is" : " are") + " advised";
    }
    return text;
}

}  // namespace hostapp

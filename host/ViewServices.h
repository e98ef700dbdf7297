// Everything the stand-in host keeps for one open view: its window, the view object the module
// reaches through the view handle (3D objects, view window, model tree, event source), the camera,
// selection, visibility, node service, unit settings and document. The host owns them for its
// whole life, so that a late release by the module stays safe; closing the view drops the module
// objects they hold.
#pragma once

#include <memory>

#include "host/HostView.h"
#include "host/ModelTreeServices.h"
#include "host/ViewSettingsService.h"
#include "host/ViewWindow.h"

namespace host {

class ObjectBroker;
class ProductModel;

struct ViewServices {
    ViewServices(HostContext& context, ULONG viewHandle, ULONG documentHandle,
                 const ProductModel& model, LONG width, LONG height);
    ViewServices(const ViewServices&) = delete;
    ViewServices& operator=(const ViewServices&) = delete;

    // Answers GetInterface on the view handle for the view, its settings and its document.
    void Register(ObjectBroker& broker, ULONG viewHandle);
    // Lets go of every sink of the module the view's services hold.
    void DropSinks();

    ViewWindow window;
    CameraMount camera;
    SelectionManager selection;
    VisibilityManager visibility;
    NodeService nodes;
    ViewSettingsService settings;
    DocumentView document;
    HostView view;
};

}  // namespace host

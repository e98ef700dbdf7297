// The services of one view, made together and reached through the view handle.
#include "host/ViewServices.h"

#include "host/ObjectBroker.h"
#include "host/ProductModel.h"

namespace host {

// Builds one view's services in the header's member order, so view comes last: it takes *this and
// the window, whose other members are constructed by then. Register puts three of them under the
// same view handle, and DropSinks empties the sink holders while the objects themselves live on.
ViewServices::ViewServices(HostContext& context, ULONG viewHandle, ULONG documentHandle,
                           const ProductModel& model, LONG width, LONG height)
    : window(viewHandle, width, height, model.Boxes()),
      camera(context, viewHandle),
      selection(context, viewHandle, model),
      visibility(context, viewHandle, model),
      nodes(context, viewHandle, model),
      settings(context, viewHandle),
      document(context, viewHandle, documentHandle),
      view(context, *this, window, model) {}

void ViewServices::Register(ObjectBroker& broker, ULONG viewHandle) {
    broker.AddObject(viewHandle, view.Identity());
    broker.AddObject(viewHandle, settings.Identity());
    broker.AddObject(viewHandle, document.Identity());
}

void ViewServices::DropSinks() {
    view.DropSinks();
    visibility.DropSinks();
    nodes.DropSinks();
    settings.DropSinks();
}

}  // namespace host

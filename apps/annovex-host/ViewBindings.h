// What a view's markup manager bound of the view's host services, read from the stand-in host's
// call record and from the sinks the services hold, as one line of the host program's transcript.
#pragma once

#include <string>

#include "host/StandInHost.h"

namespace hostapp {

// "bound the 3D view, the model tree, ...; advised the visibility sink, ..." for the calls made
// from the record's line firstCall on; "bound none of the view's services" when it asked for none.
std::string DescribeViewBindings(host::StandInHost& host, ULONG view, size_t firstCall);

}  // namespace hostapp

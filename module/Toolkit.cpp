// A plain counter: every call comes on the host's user-interface thread.
#include "module/Toolkit.h"

#include "hostapi/TessaLib.h"

namespace {

int& UseCount() {
    static int count = 0;
    return count;
}

}  // namespace

void AcquireToolkit() {
    if (++UseCount() <= 1)
        TessaLib::init();
}

void ReleaseToolkit() {
    if (--UseCount() <= 0)
        TessaLib::fini();
}

int ToolkitUseCount() {
    return UseCount();
}

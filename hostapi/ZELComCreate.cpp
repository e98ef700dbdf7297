// ZELCoCreateInstance over the platform's COM activation.
#include "hostapi/ZELComCreate.h"

HRESULT ZELCoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                            void** object) {
    return CoCreateInstance(clsid, outer, context, iid, object);
}

// The host's numbered notifications as the module manager reads them: any sequence of codes
// with messages of any length (the view handles and session records they name included), sent
// to a started module manager whose views get markup-manager doubles. Nothing may be read past
// a message or a session record, and the stop must leave nothing referenced.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/ModuleLink.h"
#include "host/StandInHost.h"
#include "module/objects/AnnovexModuleManager.h"
#include "platform/com/Activation.h"
#include "tests/module/support/MarkupManagerDouble.h"

namespace {

const USHORT kCodes[] = {1, 2, 3, 5, 8, 11, 12, 15, 21, 23, 4, 0xFFFF};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::StandInHost host(2);
    module_testing::DoubleClassObject<module_testing::MarkupManagerDouble> managers(host.Context(),
                                                                                    "Manager");
    DWORD cookie = 0;
    CoRegisterClassObject(CLSID_AnnovexManager, &managers, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                          &cookie);
    // The first bytes are the session records of attached handle 0x100 (the first view's).
    size_t used = 0;
    if (size >= 1) {
        const size_t recordSize = data[0] % 32u;
        used = 1;
        if (size - used >= recordSize) {
            std::vector<BYTE> record(data + used, data + used + recordSize);
            host.Frame().SetSessionRecord(kSessionDataRecordKey, 0x100, record);
            if (recordSize % 2 == 1) {
                host.Frame().SetSessionRecord(kOldMarkupRecordKey, 0x100, record);
            }
            used += recordSize;
        }
    }
    managers.prepare = [&](module_testing::MarkupManagerDouble& manager) {
        manager.sessionBytes.assign(data, data + std::min<size_t>(size, 8));
    };
    {
        CComObject<AnnovexModuleManager>* made = nullptr;
        if (CComObject<AnnovexModuleManager>::CreateInstance(&made) == S_OK) {
            CComPtr<IUnknown> object = made->GetUnknown();
            host::ModuleLink link(host.Broker());
            link.Attach(object);
            link.Start();
            host.OpenView();
            while (used + 2 <= size) {
                const USHORT code = kCodes[data[used] % (sizeof(kCodes) / sizeof(kCodes[0]))];
                const size_t length = data[used + 1] % 12u;
                used += 2;
                if (size - used < length) {
                    break;
                }
                // Exactly as long as the input says, so a read past it shows.
                link.SendBytes(code, std::vector<BYTE>(data + used, data + used + length));
                used += length;
            }
            link.Stop();
            object.Release();
            link.Detach();
        }
    }
    CoRevokeClassObject(cookie);
    const std::vector<std::string> problems = host.Problems();
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "reference problem: %s\n", problem.c_str());
    }
    if (!problems.empty()) {
        __builtin_trap();
    }
    return 0;
}

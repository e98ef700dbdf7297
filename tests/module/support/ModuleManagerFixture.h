// The module manager as the host meets it: an edition's module library loaded from a copy of
// its own, the module manager made through the library's class object and linked to a
// stand-in host, and doubles of the markup manager and the undo bridge registered as the
// program's class objects. Every test ends by stopping the module, letting go of it and
// checking that nothing of either side is still referenced and the library may unload.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/ModuleLink.h"
#include "host/StandInHost.h"
#include "hostapi/TessaLib.h"
#include "module/ClassIds.h"
#include "platform/atl/ComPtr.h"
#include "platform/com/Activation.h"
#include "platform/loader/Module.h"
#include "tests/markup/support/PartObjectDouble.h"
#include "tests/module/support/MarkupManagerDouble.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempHive.h"

namespace module_testing {

struct EditionUnderTest {
    const char* name;
    const char* library;
    bool current;
};

inline const EditionUnderTest kCurrentEdition = {"current", ANNOVEX_MODULE_CURRENT, true};
inline const EditionUnderTest kEarlierEdition = {"earlier", ANNOVEX_MODULE_EARLIER, false};

// The earlier edition's id of a current edition's command (0: it has none), as its own menus
// number them.
inline ULONG EarlierId(ULONG current) {
    static const std::map<ULONG, ULONG> kEarlier = {
        {147, 32768}, {148, 32776},   {149, 32777},   {150, 32778},   {151, 32779},
        {152, 32782}, {153, 32784},   {154, 32788},   {155, 32793},   {156, 32801},
        {157, 32805}, {158, 32806},   {159, 32807},   {1030, 32872},  {200, 32873},
        {205, 32888}, {57632, 57632}, {57634, 57634}, {57635, 57635}, {57637, 57637}};
    auto found = kEarlier.find(current);
    return found == kEarlier.end() ? 0 : found->second;
}

// The test's name line shows the edition, not the parameter's address.
inline void PrintTo(const EditionUnderTest* edition, std::ostream* out) {
    *out << edition->name;
}

inline std::string EditionName(const ::testing::TestParamInfo<const EditionUnderTest*>& info) {
    return info.param->name;
}

class ModuleManagerTest : public ::testing::TestWithParam<const EditionUnderTest*> {
protected:
    void SetUp() override { MakeHost(host::StandInHost::Services{}, 2); }

    void TearDown() override {
        if (link_ && link_->Handle() != 0 && !stopped_) {
            link_->Stop();
        }
        ReleaseModule();
        RevokeRegistrations();
        if (host_) {
            EXPECT_THAT(host_->Problems(), ::testing::IsEmpty());
        }
        // A library whose objects are still alive stays loaded, so the failure is reported
        // rather than crashing the objects' later releases.
        const bool canUnload = !module_ || CanUnloadNow() == S_OK;
        EXPECT_TRUE(canUnload);
        EXPECT_EQ(TessaLib::useCount(), 0);
        if (!canUnload) {
            // Everything the live objects may still call stays too.
            (void)host_.release();
            (void)managers_.release();
            (void)bridges_.release();
            (void)parts_.release();
            return;
        }
        UnloadLibrary();
        RevokeDoubles();
        host_.reset();
    }

    bool Current() const { return GetParam()->current; }

    // A host with other services or another mode; before the module is made.
    void MakeHost(host::StandInHost::Services services, LONG hostMode) {
        RevokeDoubles();
        host_ = std::make_unique<host::StandInHost>(services, hostMode);
        managers_ =
            std::make_unique<DoubleClassObject<MarkupManagerDouble>>(host_->Context(), "Manager");
        bridges_ =
            std::make_unique<DoubleClassObject<UndoBridgeDouble>>(host_->Context(), "Bridge");
        ASSERT_EQ(CoRegisterClassObject(CLSID_AnnovexManager, managers_.get(), CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &managerCookie_),
                  S_OK);
        ASSERT_EQ(CoRegisterClassObject(CLSID_AnnovexUndoRedo, bridges_.get(), CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &bridgeCookie_),
                  S_OK);
    }

    // The module's own markup manager serves the views instead of the double: the library is
    // registered in the test's hive and the double's class object revoked; a part-object
    // double stands in for the part object's class.
    void UseRealManager() {
        LoadLibrary();
        auto registerServer = ProcAs<HRESULT (*)()>(GetProcAddress(module_, "DllRegisterServer"));
        ASSERT_TRUE(registerServer);
        ASSERT_EQ(registerServer(), S_OK);
        CoRevokeClassObject(managerCookie_);
        managerCookie_ = 0;
        parts_ = std::make_unique<DoubleClassObject<markup_testing::PartObjectDouble>>(
            host_->Context(), "Part");
        ASSERT_EQ(CoRegisterClassObject(CLSID_AnnovexPart, parts_.get(), CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &partCookie_),
                  S_OK);
    }

    // The module's own undo bridge serves event 18 too (after UseRealManager, which registers
    // the library): the double's class object is revoked.
    void UseRealBridge() {
        if (bridgeCookie_ != 0) {
            CoRevokeClassObject(bridgeCookie_);
        }
        bridgeCookie_ = 0;
    }

    void LoadLibrary() {
        if (module_) {
            return;
        }
        const std::string path = folder_.Copy(GetParam()->library, "Annovex.dll");
        module_ = LoadLibraryA(path.c_str());
        ASSERT_NE(module_, nullptr);
    }

    // A new module manager from the library's class object, as the host makes it.
    CComPtr<IUnknown> MakeModuleManager() {
        LoadLibrary();
        auto getClassObject =
            ProcAs<DllGetClassObjectFunction>(GetProcAddress(module_, "DllGetClassObject"));
        CComPtr<IClassFactory> factory;
        EXPECT_EQ(getClassObject(CLSID_AnnovexModuleManager, IID_IClassFactory,
                                 reinterpret_cast<void**>(&factory)),
                  S_OK);
        CComPtr<IUnknown> object;
        if (factory) {
            EXPECT_EQ(
                factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)),
                S_OK);
        }
        return object;
    }

    // The module manager made and handed the broker (SetObjectBroker).
    void Attach() {
        module_manager_ = MakeModuleManager();
        ASSERT_TRUE(module_manager_);
        link_ = std::make_unique<host::ModuleLink>(host_->Broker());
        ASSERT_EQ(link_->Attach(module_manager_), S_OK);
    }
    // Attached and started (notification 1).
    void Start() {
        Attach();
        link_->Start();
    }
    void Stop() {
        link_->Stop();
        stopped_ = true;
    }
    // A view opened by the host and made known to the module: created, attached, activated.
    ULONG OpenView() {
        const ULONG view = host_->OpenView();
        link_->ViewCreated(view);
        link_->ViewAttached(view);
        link_->ViewActivated(view);
        return view;
    }

    template <class Interface>
    CComPtr<Interface> As() {
        CComPtr<Interface> result;
        EXPECT_EQ(module_manager_->QueryInterface(IID_PPV_ARGS(&result)), S_OK);
        return result;
    }

    // The log lines of the host's services, without those of the doubles.
    std::vector<std::string> HostCalls() const {
        std::vector<std::string> lines;
        for (const std::string& line : host_->Log().Lines()) {
            if (line.rfind("Manager", 0) != 0 && line.rfind("Bridge", 0) != 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    std::vector<std::string> CallsOf(const std::string& prefix) const {
        return host_->Log().LinesOf(prefix);
    }

    // What is unbalanced now, leaving out the test's own class-object registrations.
    std::vector<std::string> Problems() const {
        std::vector<std::string> problems;
        for (const std::string& line : host_->Problems()) {
            if (line.find("ClassObject:") == std::string::npos) {
                problems.push_back(line);
            }
        }
        return problems;
    }

    HRESULT CanUnloadNow() {
        auto canUnload =
            ProcAs<DllCanUnloadNowFunction>(GetProcAddress(module_, "DllCanUnloadNow"));
        return canUnload ? canUnload() : E_FAIL;
    }

    void ReleaseModule() {
        module_manager_.Release();
        if (link_) {
            link_->Detach();
        }
        link_.reset();
    }
    // The module stopped and let go of, with nothing of either side still held: the end of one
    // case of a test that starts the module again for the next.
    void StopAndExpectNothingHeld() {
        Stop();
        ReleaseModule();
        EXPECT_THAT(Problems(), ::testing::IsEmpty());
    }

    std::unique_ptr<host::StandInHost> host_;
    std::unique_ptr<DoubleClassObject<MarkupManagerDouble>> managers_;
    std::unique_ptr<DoubleClassObject<UndoBridgeDouble>> bridges_;
    std::unique_ptr<DoubleClassObject<markup_testing::PartObjectDouble>> parts_;
    std::unique_ptr<host::ModuleLink> link_;
    CComPtr<IUnknown> module_manager_;
    bool stopped_ = false;

private:
    void UnloadLibrary() {
        if (module_) {
            FreeLibrary(module_);
        }
        module_ = nullptr;
    }
    void RevokeRegistrations() {
        if (managerCookie_ != 0) {
            CoRevokeClassObject(managerCookie_);
        }
        if (bridgeCookie_ != 0) {
            CoRevokeClassObject(bridgeCookie_);
        }
        if (partCookie_ != 0) {
            CoRevokeClassObject(partCookie_);
        }
        managerCookie_ = bridgeCookie_ = partCookie_ = 0;
    }
    void RevokeDoubles() {
        RevokeRegistrations();
        bridges_.reset();
        managers_.reset();
        parts_.reset();
    }

    TempHive hive_;
    TempFolder folder_;
    HMODULE module_ = nullptr;
    DWORD managerCookie_ = 0;
    DWORD bridgeCookie_ = 0;
    DWORD partCookie_ = 0;
};

}  // namespace module_testing

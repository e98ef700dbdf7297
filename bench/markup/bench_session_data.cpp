// Writing and reading a view's session data of 1,000, 10,000 and 100,000 markups in 10 layers
// (lines of the stand-in host, each a layer item): GetSessionData over the stand-in layer
// manager, and LoadSessionData into a fresh view of a fresh host. The cost should grow linearly
// with the number of markups (100,000 at most 11 times 10,000); the counters give the bytes per
// markup.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "host/StandInHost.h"
#include "host/markups/MarkupState.h"
#include "hostapi/ZELComCreate.h"
#include "hostapi/host/MarkupClassIds.h"
#include "markup/AnnovexManager.h"
#include "markup/SessionStream.h"
#include "platform/base/ByteWriter.h"
#include "platform/com/Activation.h"
#include "tests/markup/support/ModuleManagerDouble.h"
#include "tests/markup/support/PartObjectDouble.h"
#include "tests/module/support/MarkupManagerDouble.h"

namespace {

constexpr int kLayers = 10;

// One view of a stand-in host with its markup manager bound, its layer manager too.
class BoundView {
public:
    BoundView() {
        parts_ =
            std::make_unique<module_testing::DoubleClassObject<markup_testing::PartObjectDouble>>(
                host_.Context(), "Part");
        CoRegisterClassObject(CLSID_AnnovexPart, parts_.get(), CLSCTX_INPROC_SERVER,
                              REGCLS_MULTIPLEUSE, &partCookie_);
        moduleManager_ = std::make_unique<markup_testing::ModuleManagerDouble>(
            host_.Context(), static_cast<IQDObjectBroker*>(&host_.Broker()),
            static_cast<IQDFrameBroker*>(&host_.Frame()));
        view_ = host_.OpenView();
        CComObject<AnnovexManager>* made = nullptr;
        CComObject<AnnovexManager>::CreateInstance(&made);
        object_ = made;
        manager_ = static_cast<IAnnovexManager*>(made);
        manager_->BindAnnovexModuleManager(moduleManager_.get());
        manager_->BindViewHandle(view_);
        manager_->NotifyObjCreate();
        layers_ = &host_.Layers().ManagerOf(view_);
        CComPtr<IAnnovexManagerPrivate> lists;
        manager_->QueryInterface(IID_PPV_ARGS(&lists.p));
        lists->SetLayerManager(layers_);
        host_.Log().Clear();
    }
    AnnovexManager& Manager() { return *object_; }
    IAnnovexManager* Interface() { return manager_; }
    host::StandInHost& Host() { return host_; }

    // Restores a session into the view.
    void Load(std::vector<BYTE> bytes) {
        ULONG size = static_cast<ULONG>(bytes.size());
        manager_->LoadSessionData(bytes.data(), &size);
        host_.Log().Clear();
    }

private:
    host::StandInHost host_;
    std::unique_ptr<module_testing::DoubleClassObject<markup_testing::PartObjectDouble>> parts_;
    std::unique_ptr<markup_testing::ModuleManagerDouble> moduleManager_;
    DWORD partCookie_ = 0;
    ULONG view_ = 0;
    AnnovexManager* object_ = nullptr;
    CComPtr<IAnnovexManager> manager_;
    host::LayerManager* layers_ = nullptr;
};

// The session data of `count` lines of the stand-in host spread over kLayers layers, in the
// stored form.
std::vector<BYTE> SessionOfLines(int count) {
    host::MarkupState line;
    line.kind = host::MarkupKind::Line;
    line.lineWidth = 2;
    line.points = {0.25f, 0.25f, 0.75f, 0.5f};
    const std::vector<BYTE> state = host::SaveMarkupState(line);
    std::vector<BYTE> bytes;
    ByteWriter out(bytes);
    out.PutU32LE(session_stream::kMarker);
    out.PutU32LE(2);
    out.PutU32LE(kLayers);
    for (int layer = 0; layer < kLayers; ++layer) {
        const std::u16string name =
            u"Layer " + std::u16string(1, static_cast<char16_t>(u'0' + layer));
        out.PutU32LE(static_cast<DWORD>(name.size() + 1));
        out.PutUtf16LE(name);
        out.PutU16LE(0);
        out.PutU32LE(0);
        const int items = count / kLayers + (layer < count % kLayers ? 1 : 0);
        out.PutU32LE(static_cast<DWORD>(items));
        for (int item = 0; item < items; ++item) {
            out.PutU32LE(static_cast<DWORD>(state.size()));
            out.PutU32LE(1);
            out.PutGuid(hostapi::CLSID_LineMarkup);
            out.PutBytes(state.data(), state.size());
        }
    }
    return bytes;
}

// Views are never torn down here: the stand-in host's bookkeeping of released objects is made
// for tests of a few markups, not for 100,000, and the process ends soon anyway.
BoundView& KeptView() {
    return *new BoundView();  // NOLINT: kept to the end of the process on purpose
}

void BM_WriteSessionData(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BoundView& view = KeptView();
    view.Load(SessionOfLines(count));
    size_t size = 0;
    for (auto _ : state) {
        BYTE* bytes = nullptr;
        ULONG written = 0;
        view.Interface()->GetSessionData(&bytes, &written);
        std::unique_ptr<BYTE[]> owned(bytes);
        size = written;
        benchmark::DoNotOptimize(bytes);
        state.PauseTiming();
        view.Host().Log().Clear();
        state.ResumeTiming();
    }
    state.counters["bytes_per_markup"] = static_cast<double>(size) / count;
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ReadSessionData(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<BYTE> session = SessionOfLines(count);
    for (auto _ : state) {
        state.PauseTiming();
        BoundView& view = KeptView();
        std::vector<BYTE> bytes = session;
        ULONG size = static_cast<ULONG>(bytes.size());
        state.ResumeTiming();
        view.Interface()->LoadSessionData(bytes.data(), &size);
    }
    state.counters["bytes_per_markup"] = static_cast<double>(session.size()) / count;
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_WriteSessionData)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSessionData)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

// A view's session data as its markup manager writes them (version 2) from the stand-in layer
// manager: the bytes as the format lays them out, read back into another view as the same layers
// and markups, and what the writer does when the host fails or a markup cannot be saved.
#include <memory>
#include <string>
#include <vector>

#include "hostapi/ZELComCreate.h"
#include "hostapi/host/MarkupClassIds.h"
#include "markup/SessionStream.h"
#include "tests/markup/support/SessionFixture.h"

namespace markup_testing {
namespace {

using host::MarkupKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SessionDataSaveTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        BindView();
        layers_ = &host_.Layers().ManagerOf(view_);
        ASSERT_EQ(As<IAnnovexManagerPrivate>()->SetLayerManager(layers_), S_OK);
        layers_->HoldClient(As<ILayerClient>());
    }
    void TearDown() override {
        if (manager_) {
            layers_->DropClients();
            As<IAnnovexManagerPrivate>()->SetLayerManager(nullptr);
        }
        SessionTest::TearDown();
    }
    ULONG NewLayer(const char* name, const char* description) {
        ULONG id = 0;
        EXPECT_EQ(object_->CreateLayer(name, description, &id), S_OK);
        return id;
    }
    CComPtr<IAnnotationObject3D> AttachedTo(ULONG layer, MarkupKind kind, float width, LONG state) {
        CComPtr<IAnnotationObject3D> markup;
        EXPECT_EQ(ZELCoCreateInstance(host::MarkupStore::ClassIdOf(kind), nullptr,
                                      CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&markup.p)),
                  S_OK);
        host_.Markups().Find(markup)->State().lineWidth = width;
        EXPECT_EQ(manager_->AddAnnotationMarkup(markup, 1, layer, 0, state), S_OK);
        return markup;
    }
    std::vector<BYTE> Written(HRESULT expected = S_OK) {
        BYTE* bytes = nullptr;
        ULONG size = 0;
        EXPECT_EQ(manager_->GetSessionData(&bytes, &size), expected);
        std::unique_ptr<BYTE[]> owned(bytes);
        if (bytes == nullptr) {
            EXPECT_EQ(size, 0u);
            return {};
        }
        return {bytes, bytes + size};
    }
    host::LayerManager* layers_ = nullptr;
};

TEST_F(SessionDataSaveTest, WritesVersion2AsTheFormatLaysItOut) {
    const ULONG notes = NewLayer("Notes",
                                 "R\xE9"
                                 "d");
    const ULONG plain = NewLayer("", nullptr);
    CComPtr<IAnnotationObject3D> line = AttachedTo(notes, MarkupKind::Line, 3, 1);
    CComPtr<IAnnotationObject3D> callout = AttachedTo(plain, MarkupKind::Callout, 4, 0);
    const std::vector<BYTE> written = Written();

    HandStream expected;
    expected.U32(0xFFFF).U32(2).U32(2);
    expected.Wide(u"Notes").Wide(u"R\u00E9d").U32(1);
    expected.Item(hostapi::CLSID_LineMarkup, 1,
                  host::SaveMarkupState(host_.Markups().Find(line)->State()));
    expected.Wide(u"").U32(0).U32(1);
    expected.Item(hostapi::CLSID_CalloutMarkup, 0,
                  host::SaveMarkupState(host_.Markups().Find(callout)->State()));
    EXPECT_EQ(written, expected.bytes);
}

// The stand-in markup a layer item holds (its object is the markup's IPersistMemory).
const host::HostMarkup* MarkupOf(host::StandInHost& host, const host::LayerItem* item) {
    CComPtr<IAnnotationObject3D> markup;
    if (item->Object() == nullptr ||
        FAILED(item->Object()->QueryInterface(IID_PPV_ARGS(&markup.p)))) {
        return nullptr;
    }
    return host.Markups().Find(markup);
}

// What the view's layers hold, as "Notes (Red): Line w3 item 1 shown 1, ...".
std::vector<std::string> LayerPicture(host::StandInHost& host, const host::LayerManager& layers) {
    std::vector<std::string> picture;
    for (const host::LayerManager::LayerEntry& entry : layers.Layers()) {
        std::string line = host::NarrowLayerText(entry.layer->LayerName()) + " (" +
                           host::NarrowLayerText(entry.layer->Description()) + "):";
        for (const host::LayerItem* item : entry.items) {
            const host::HostMarkup* markup = MarkupOf(host, item);
            line += " " +
                    std::string(markup != nullptr ? host::MarkupKindName(markup->Kind()) : "?") +
                    " w" +
                    std::to_string(markup != nullptr ? static_cast<int>(markup->State().lineWidth)
                                                     : -1) +
                    " item " + std::to_string(item->State()) + " shown " +
                    std::to_string(markup != nullptr ? markup->State().visible : -1);
        }
        picture.push_back(line);
    }
    return picture;
}

TEST_F(SessionDataSaveTest, WhatIsWrittenReadsBackAsTheSameLayersAndMarkups) {
    const ULONG notes = NewLayer("Notes", "Red");
    const ULONG shapes = NewLayer("Shapes", nullptr);
    AttachedTo(notes, MarkupKind::Line, 1, 1);
    AttachedTo(shapes, MarkupKind::Ellipse, 2, 0);
    AttachedTo(notes, MarkupKind::Polygon, 3, 1);
    AttachedTo(shapes, MarkupKind::Callout, 4, 1);
    const std::vector<std::string> before = LayerPicture(host_, *layers_);
    EXPECT_THAT(before,
                ElementsAre("Notes (Red): Line w1 item 1 shown 1 Polygon w3 item 1 shown 1",
                            "Shapes (): Ellipse w2 item 0 shown 1 Callout w4 item 1 shown 1"));
    std::vector<BYTE> written = Written();
    // The format's own count: header, two layers, four items.
    size_t stateBytes = 0;
    for (const auto& layer : layers_->Layers()) {
        for (const host::LayerItem* item : layer.items) {
            stateBytes += host::SaveMarkupState(MarkupOf(host_, item)->State()).size();
        }
    }
    EXPECT_EQ(written.size(), 12 + (12 + 2 * (6 + 4)) + (12 + 2 * 7) + 4 * 24 + stateBytes);

    // The layers go, with their markups; the session brings them back.
    ASSERT_EQ(As<IMarkupLayers>()->RemoveAllLayers(), S_OK);
    EXPECT_EQ(host_.Annotation().ManagerOf(view_).MarkupCount(), 0u);
    ULONG size = static_cast<ULONG>(written.size());
    ASSERT_EQ(manager_->LoadSessionData(written.data(), &size), S_OK);
    // Stored item states come back; the hidden ellipse stays hidden.
    EXPECT_THAT(LayerPicture(host_, *layers_),
                ElementsAre("Notes (Red): Line w1 item 1 shown 1 Polygon w3 item 1 shown 1",
                            "Shapes (): Ellipse w2 item 0 shown 0 Callout w4 item 1 shown 1"));
    EXPECT_THAT(messages_.Texts(), IsEmpty());
    // Restored, written, removed and restored again: the same bytes (the first restore changed
    // what the markups hold, the hidden ellipse's visibility among it; after that nothing).
    std::vector<BYTE> again = Written();
    ASSERT_EQ(As<IMarkupLayers>()->RemoveAllLayers(), S_OK);
    size = static_cast<ULONG>(again.size());
    ASSERT_EQ(manager_->LoadSessionData(again.data(), &size), S_OK);
    EXPECT_EQ(Written(), again);
}

TEST_F(SessionDataSaveTest, WithoutLayersOnlyAnEmptyViewHasNothingToWrite) {
    // A layer manager without layers: nothing to write.
    EXPECT_THAT(Written(), IsEmpty());
    // No layer manager: an empty view writes nothing; one holding markups cannot be saved.
    layers_->DropClients();
    ASSERT_EQ(As<IAnnovexManagerPrivate>()->SetLayerManager(nullptr), S_OK);
    EXPECT_THAT(Written(), IsEmpty());
    CComPtr<IAnnotationObject3D> line = AttachedTo(0, MarkupKind::Line, 1, 1);
    EXPECT_THAT(Written(E_FAIL), IsEmpty());
    manager_->RemoveAllMarkups(0);
    ASSERT_EQ(As<IAnnovexManagerPrivate>()->SetLayerManager(layers_), S_OK);
    layers_->HoldClient(As<ILayerClient>());
    BYTE* bytes = reinterpret_cast<BYTE*>(1);
    EXPECT_EQ(manager_->GetSessionData(&bytes, nullptr), E_POINTER);
    EXPECT_EQ(manager_->GetSessionData(nullptr, nullptr), E_POINTER);
}

TEST_F(SessionDataSaveTest, AHostFailureWritesNothingAndAMarkupThatCannotBeSavedIsLeftOut) {
    const ULONG notes = NewLayer("Notes", nullptr);
    CComPtr<IAnnotationObject3D> line = AttachedTo(notes, MarkupKind::Line, 1, 1);
    CComPtr<IAnnotationObject3D> ellipse = AttachedTo(notes, MarkupKind::Ellipse, 2, 1);
    const std::string lineName = host_.Markups().Find(line)->Name();
    struct Case {
        const char* what;
        std::string call;
        std::vector<std::string> items;  // of the layer read back; empty: nothing written
    };
    const Case cases[] = {
        {"the layer list", "LayerManager@" + std::to_string(view_) + ".GetLayerIds", {}},
        {"a layer", "LayerManager@" + std::to_string(view_) + ".GetLayer", {}},
        {"a layer's name", "Layer1.GetName", {}},
        {"a layer's description", "Layer1.GetDescription", {}},
        {"an item's state", "LayerItem1.GetState", {}},
        {"an item", "LayerManager@" + std::to_string(view_) + ".GetItem(", {}},
        // One markup whose size cannot be had is left out of its layer; the rest is saved.
        {"a markup's size", lineName + ".GetSizeMax", {"Ellipse"}},
        // One that fails to save still takes its bytes, as zeros, and is refused on reading.
        {"a markup's save", lineName + ".Save", {"Ellipse"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.Faults().Fail(c.call, E_ACCESSDENIED);
        const std::vector<BYTE> written = Written(c.items.empty() ? E_ACCESSDENIED : S_OK);
        EXPECT_THAT(host_.Faults().Unfired(), IsEmpty());
        host_.Faults().Clear();
        if (c.items.empty()) {
            EXPECT_THAT(written, IsEmpty());
            continue;
        }
        session_stream::SessionContents contents;
        ASSERT_EQ(session_stream::ReadSessionData(written.data(), written.size(), contents),
                  session_stream::ReadOutcome::kRead);
        ASSERT_TRUE(contents.complete);
        ASSERT_EQ(contents.layers.size(), 1u);
        std::vector<std::string> restorable;
        for (const auto& item : contents.layers[0].items) {
            host::MarkupState state;
            const auto kind = host::MarkupStore::KindOfClass(item.classId);
            ASSERT_TRUE(kind.has_value());
            if (host::LoadMarkupState(item.bytes, item.size, *kind, state)) {
                restorable.push_back(host::MarkupKindName(*kind));
            } else {
                // Zeros only.
                EXPECT_EQ(std::count(item.bytes, item.bytes + item.size, 0),
                          static_cast<std::ptrdiff_t>(item.size));
            }
        }
        EXPECT_EQ(restorable, c.items);
    }
}

}  // namespace
}  // namespace markup_testing

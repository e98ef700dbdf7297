// The undo bridge and its steps against the stand-in host's undo history: creations, changes and
// deletions recorded, undone and redone one after another and interleaved, markups re-created
// from their stored bytes, steps that outlive their bridge and view, and every reference given
// back once the history is dropped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/StandInHost.h"
#include "hostapi/host/MarkupClassIds.h"
#include "markup/AnnovexUndoRedo.h"
#include "markup/UndoRedoObj.h"
#include "platform/com/Activation.h"
#include "tests/markup/support/ListingManagerDouble.h"

namespace markup_testing {
namespace {

using host::MarkupKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace event = hostapi::annotation_event;

class UndoBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        view_ = host_.OpenView();
        // Steps are made by class id, as the module makes them.
        ASSERT_EQ(UndoRedoObj::CreateClassFactory(nullptr, IID_IClassFactory,
                                                  reinterpret_cast<void**>(&stepClass_.p)),
                  S_OK);
        ASSERT_EQ(CoRegisterClassObject(CLSID_UndoRedoObj, stepClass_, CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &stepCookie_),
                  S_OK);
        manager_ = std::make_unique<ListingManagerDouble>(host_.Context(), host_.Markups());
        MakeBridge();
        ASSERT_EQ(Bind(), S_OK);
    }

    void TearDown() override {
        if (bridge_) {
            bridge_->BindData(0, nullptr, nullptr, nullptr, nullptr);
        }
        manager_->DropAll();
        object_ = nullptr;
        bridge_.Release();
        host_.Undo().ClearAll();
        CoRevokeClassObject(stepCookie_);
        stepClass_.Release();
        EXPECT_THAT(host_.Problems(), IsEmpty());
    }

    void MakeBridge() {
        CComObject<AnnovexUndoRedo>* made = nullptr;
        ASSERT_EQ(CComObject<AnnovexUndoRedo>::CreateInstance(&made), S_OK);
        object_ = made;
        bridge_ = static_cast<IAnnovexUndoRedo*>(made);
    }
    // Bound as the module manager binds it at event 18, and handed to the manager.
    HRESULT Bind() {
        const HRESULT result =
            bridge_->BindData(view_, &Annotations(), &host_.Undo(), nullptr, manager_.get());
        manager_->SetUndoObject(bridge_);
        return result;
    }

    host::AnnotationManager3D& Annotations() { return host_.Annotation().ManagerOf(view_); }
    host::HostMarkup& HostOf(IUnknown* markup) { return *host_.Markups().Find(markup); }
    // A markup drawn with a line width and attached to the manager in a layer.
    IAnnotationObject3D* Draw(MarkupKind kind, float width = 1, ULONG layerId = 0) {
        host::HostMarkup& markup = host_.Markups().Make(kind);
        markup.State().lineWidth = width;
        markup.State().points = {0.25f, 0.25f, 0.75f, 0.5f};
        auto* object = static_cast<IAnnotationObject3D*>(&markup);
        manager_->Attach(object, layerId);
        return object;
    }
    // The viewer's own edit of a markup: events 4 and 16 on the view's annotation group.
    HRESULT Change(IAnnotationObject3D* markup, float width) {
        return Annotations().Group().ReportChange(
            markup, [&] { HostOf(markup).State().lineWidth = width; });
    }
    float Width(IUnknown* markup) { return HostOf(markup).State().lineWidth; }
    HRESULT Undo() { return host_.Undo().Undo(view_); }
    HRESULT Redo() { return host_.Undo().Redo(view_); }
    size_t UndoCount() { return host_.Undo().UndoCount(view_); }
    size_t RedoCount() { return host_.Undo().RedoCount(view_); }
    // The manager's markups, newest first, by kind and width ("line 4").
    std::vector<std::string> Listed() {
        std::vector<std::string> listed;
        for (const auto& entry : manager_->listed) {
            const host::HostMarkup& markup = HostOf(entry.markup);
            listed.push_back(std::string(markup.Kind() == MarkupKind::Line ? "line" : "ellipse") +
                             " " + std::to_string(static_cast<int>(markup.State().lineWidth)));
        }
        return listed;
    }

    host::StandInHost host_;
    ULONG view_ = 0;
    std::unique_ptr<ListingManagerDouble> manager_;
    CComPtr<IAnnovexUndoRedo> bridge_;
    AnnovexUndoRedo* object_ = nullptr;

private:
    CComPtr<IClassFactory> stepClass_;
    DWORD stepCookie_ = 0;
};

TEST_F(UndoBridgeTest, CreateChangeAndDeleteUndoAndRedoInTurn) {
    IAnnotationObject3D* line = Draw(MarkupKind::Line, 1);
    ASSERT_EQ(Change(line, 4), S_OK);
    ASSERT_EQ(manager_->DeleteByCommand(line), S_OK);
    // The host's names stay as it gave them: the step leaves them untouched.
    EXPECT_THAT(host_.Undo().UndoNames(view_), ElementsAre("Action 3", "Action 2", "Action 1"));
    EXPECT_THAT(Listed(), IsEmpty());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(Undo(), S_OK);  // the deletion: re-created with its bytes after the change
        EXPECT_THAT(Listed(), ElementsAre("line 4"));
        ASSERT_EQ(Undo(), S_OK);  // the change: the re-created markup takes the earlier bytes
        EXPECT_THAT(Listed(), ElementsAre("line 1"));
        ASSERT_EQ(Undo(), S_OK);  // the creation
        EXPECT_THAT(Listed(), IsEmpty());
        // Re-creations record no creation step of their own.
        EXPECT_EQ(UndoCount(), 0u);
        EXPECT_EQ(RedoCount(), 3u);

        ASSERT_EQ(Redo(), S_OK);
        EXPECT_THAT(Listed(), ElementsAre("line 1"));
        ASSERT_EQ(Redo(), S_OK);
        EXPECT_THAT(Listed(), ElementsAre("line 4"));
        ASSERT_EQ(Redo(), S_OK);
        EXPECT_THAT(Listed(), IsEmpty());
        EXPECT_EQ(UndoCount(), 3u);
        EXPECT_EQ(RedoCount(), 0u);
    }
    EXPECT_EQ(object_->LiveStepCount(), 3u);
}

TEST_F(UndoBridgeTest, EachCreationStepDeletesItsOwnReCreatedMarkup) {
    IAnnotationObject3D* line = Draw(MarkupKind::Line, 1);
    IAnnotationObject3D* ellipse = Draw(MarkupKind::Ellipse, 2);
    ASSERT_EQ(manager_->DeleteByCommand(line), S_OK);
    ASSERT_EQ(manager_->DeleteByCommand(ellipse), S_OK);

    ASSERT_EQ(Undo(), S_OK);
    EXPECT_THAT(Listed(), ElementsAre("ellipse 2"));
    ASSERT_EQ(Undo(), S_OK);
    EXPECT_THAT(Listed(), ElementsAre("line 1", "ellipse 2"));
    ASSERT_EQ(Undo(), S_OK);  // the ellipse's creation
    EXPECT_THAT(Listed(), ElementsAre("line 1"));
    ASSERT_EQ(Undo(), S_OK);  // the line's creation
    EXPECT_THAT(Listed(), IsEmpty());

    // Redone the other way round, each step finds the markup it made last.
    ASSERT_EQ(Redo(), S_OK);
    ASSERT_EQ(Redo(), S_OK);
    EXPECT_THAT(Listed(), ElementsAre("ellipse 2", "line 1"));
    ASSERT_EQ(Redo(), S_OK);
    EXPECT_THAT(Listed(), ElementsAre("ellipse 2"));
}

TEST_F(UndoBridgeTest, OverlappingChangesOfTwoMarkupsKeepTheirOwnBeforeStates) {
    IAnnotationObject3D* line = Draw(MarkupKind::Line, 1);
    IAnnotationObject3D* ellipse = Draw(MarkupKind::Ellipse, 2);
    host::AnnotationSinkList& group = Annotations().Group().Sinks();
    ASSERT_EQ(group.Fire(event::kChangeBegins, line, 0), S_OK);
    ASSERT_EQ(group.Fire(event::kChangeBegins, ellipse, 0), S_OK);
    EXPECT_EQ(object_->SnapshotCount(), 2u);
    HostOf(line).State().lineWidth = 10;
    HostOf(ellipse).State().lineWidth = 20;
    ASSERT_EQ(group.Fire(event::kChangeEnds, line, 0), S_OK);
    ASSERT_EQ(group.Fire(event::kChangeEnds, ellipse, 0), S_OK);
    EXPECT_EQ(object_->SnapshotCount(), 0u);

    ASSERT_EQ(Undo(), S_OK);
    EXPECT_THAT(Listed(), ElementsAre("ellipse 2", "line 10"));
    ASSERT_EQ(Undo(), S_OK);
    EXPECT_THAT(Listed(), ElementsAre("ellipse 2", "line 1"));
    ASSERT_EQ(Redo(), S_OK);
    ASSERT_EQ(Redo(), S_OK);
    EXPECT_THAT(Listed(), ElementsAre("ellipse 20", "line 10"));
    // The layers were told of each change.
    EXPECT_THAT(manager_->layersChanged, ElementsAre(0u, 0u, 0u, 0u));
}

TEST_F(UndoBridgeTest, EventsThatRecordNothing) {
    IAnnotationObject3D* line = Draw(MarkupKind::Line, 1);
    host::AnnotationSinkList& group = Annotations().Group().Sinks();
    const size_t recorded = UndoCount();

    // A change that ends without having begun.
    EXPECT_EQ(group.Fire(event::kChangeEnds, line, 0), S_OK);
    // A markup the manager does not list: every code is passed over.
    auto* stranger = static_cast<IAnnotationObject3D*>(&host_.Markups().Make(MarkupKind::Line));
    for (LONG code : {event::kCreated, event::kChangeBegins, event::kChangeEnds, event::kDeleted}) {
        EXPECT_EQ(group.Fire(code, stranger, 0), S_OK) << code;
    }
    // Selection goes to the manager, and is no step.
    const size_t calls = host_.Log().Lines().size();
    EXPECT_EQ(group.Fire(event::kSelected, line, 0), S_OK);
    EXPECT_EQ(group.Fire(event::kDeselected, line, 0), S_OK);
    const std::vector<std::string>& lines = host_.Log().Lines();
    std::vector<std::string> selection(lines.begin() + static_cast<std::ptrdiff_t>(calls),
                                       lines.end());
    EXPECT_THAT(selection, ElementsAre("Manager.MarkupSelected(Line1, 1)",
                                       "Manager.MarkupSelected(Line1, 0)"));
    EXPECT_EQ(UndoCount(), recorded);
    EXPECT_EQ(HostOf(stranger).Sinks().Count(), 0u);
}

TEST_F(UndoBridgeTest, WhatTheMarkupOrItsLayerForbidsIsLeftAsItIs) {
    // Undoing a deletion in a layer where nothing may be created leaves the markup deleted.
    IAnnotationObject3D* locked = Draw(MarkupKind::Line, 1, 7);
    ASSERT_EQ(manager_->DeleteByCommand(locked), S_OK);
    manager_->lockedLayers = {7};
    EXPECT_EQ(Undo(), S_OK);
    EXPECT_THAT(Listed(), IsEmpty());
    manager_->lockedLayers.clear();
    host_.Undo().ClearHistory(view_);

    // A markup that may not be edited keeps its change and its existence.
    IAnnotationObject3D* line = Draw(MarkupKind::Line, 1);
    ASSERT_EQ(Change(line, 5), S_OK);
    ASSERT_EQ(HostOf(line).SetEditAllowed(0), S_OK);
    EXPECT_EQ(Undo(), S_OK);
    EXPECT_THAT(Listed(), ElementsAre("line 5"));
    EXPECT_EQ(Undo(), S_OK);
    EXPECT_THAT(Listed(), ElementsAre("line 5"));
}

TEST_F(UndoBridgeTest, AManagerWithoutLayerPermissionsReCreatesInEveryLayer) {
    // The earlier edition's manager answers no IMarkupPermissions.
    manager_->Withhold(IID_IMarkupPermissions);
    IAnnotationObject3D* line = Draw(MarkupKind::Line, 2, 7);
    ASSERT_EQ(manager_->DeleteByCommand(line), S_OK);
    EXPECT_EQ(Undo(), S_OK);
    EXPECT_THAT(Listed(), ElementsAre("line 2"));
    EXPECT_EQ(manager_->listed.front().layerId, 7u);
}

TEST_F(UndoBridgeTest, DeletionOfAMarkupAttachedBeforeTheBridgeIsRecorded) {
    manager_->SetUndoObject(nullptr);
    IAnnotationObject3D* early = Draw(MarkupKind::Ellipse, 3);
    manager_->SetUndoObject(bridge_);
    EXPECT_EQ(UndoCount(), 0u);
    // The bridge was never advised on it; the deletion is recorded all the same.
    ASSERT_EQ(manager_->DeleteByCommand(early), S_OK);
    EXPECT_EQ(UndoCount(), 1u);
    ASSERT_EQ(Undo(), S_OK);
    EXPECT_THAT(Listed(), ElementsAre("ellipse 3"));
}

TEST_F(UndoBridgeTest, ADeletionRecordedBeforeItFailedMakesNoSecondCopy) {
    IAnnotationObject3D* line = Draw(MarkupKind::Line, 1);
    manager_->deleteResult = E_ACCESSDENIED;
    EXPECT_EQ(manager_->DeleteByCommand(line), E_ACCESSDENIED);
    manager_->deleteResult = S_OK;
    ASSERT_EQ(UndoCount(), 2u);
    // The markup is still listed: undoing the deletion that never happened changes nothing,
    // and its creation step works on it again.
    EXPECT_EQ(Undo(), S_OK);
    EXPECT_THAT(Listed(), ElementsAre("line 1"));
    EXPECT_EQ(Undo(), S_OK);
    EXPECT_THAT(Listed(), IsEmpty());
}

TEST_F(UndoBridgeTest, BindingAdvisesOnceAndUnbindingWithdrawsEverything) {
    IAnnotationObject3D* line = Draw(MarkupKind::Line, 1);
    EXPECT_EQ(Annotations().Group().Sinks().Count(), 1u);
    EXPECT_EQ(HostOf(line).Sinks().Count(), 1u);
    // Bound again to the same view: still advised once.
    ASSERT_EQ(Bind(), S_OK);
    EXPECT_EQ(Annotations().Group().Sinks().Count(), 1u);

    ASSERT_EQ(bridge_->BindData(0, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(Annotations().Group().Sinks().Count(), 0u);
    EXPECT_EQ(HostOf(line).Sinks().Count(), 0u);
    EXPECT_FALSE(object_->Bound());
    // Unbound, it hears nothing and does nothing.
    const int redraws = manager_->redraws;
    EXPECT_EQ(bridge_->ForceRedraw(), S_OK);
    EXPECT_EQ(manager_->redraws, redraws);
    LONG handled = 7;
    CComPtr<IAnnotationEventSink> sink;
    ASSERT_EQ(bridge_->QueryInterface(IID_PPV_ARGS(&sink.p)), S_OK);
    EXPECT_EQ(sink->OnAnnotationEvent(&handled, event::kDeleted, line, 0), S_OK);
    EXPECT_EQ(handled, 7);
    EXPECT_EQ(bridge_->DeleteMarkup(line), E_FAIL);
    EXPECT_EQ(bridge_->AddMarkup(hostapi::CLSID_LineMarkup, 0, nullptr, line, 0), E_FAIL);
    EXPECT_THAT(Listed(), ElementsAre("line 1"));
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(UndoBridgeTest, StepsOutlivingTheirBridgeAndViewDoNothing) {
    IAnnotationObject3D* line = Draw(MarkupKind::Line, 1);
    ASSERT_EQ(Change(line, 3), S_OK);
    ASSERT_EQ(bridge_->BindData(0, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(Undo(), E_FAIL);
    EXPECT_EQ(Width(line), 3);
    EXPECT_EQ(Redo(), E_FAIL);
    EXPECT_EQ(Width(line), 3);

    // Everyone but the history lets go of the bridge and the manager's markups go: the steps
    // keep what they need to stay safe, and still do nothing.
    manager_->DropAll();
    object_ = nullptr;
    bridge_.Release();
    EXPECT_EQ(Undo(), E_FAIL);
    EXPECT_EQ(Undo(), E_FAIL);
    EXPECT_EQ(Redo(), E_FAIL);
    EXPECT_EQ(Width(line), 3);
    // The history goes with the view; the steps, and with them the bridge, go too.
    host_.CloseView(view_);
    EXPECT_EQ(UndoCount() + RedoCount(), 0u);
}

TEST_F(UndoBridgeTest, ALongHistoryGivesEveryReferenceBackWhenDropped) {
    const MarkupKind kinds[] = {MarkupKind::Line, MarkupKind::Ellipse};
    for (int i = 0; i < 60; ++i) {
        IAnnotationObject3D* markup = Draw(kinds[i % 2], static_cast<float>(i));
        ASSERT_EQ(Change(markup, static_cast<float>(i + 100)), S_OK);
        if (i % 3 == 0) {
            ASSERT_EQ(manager_->DeleteByCommand(markup), S_OK);
        }
        if (i % 5 == 0) {
            ASSERT_EQ(Undo(), S_OK);
            ASSERT_EQ(Undo(), S_OK);
            ASSERT_EQ(Redo(), S_OK);
        }
    }
    // Back to the start and half way forward again.
    while (UndoCount() > 0) {
        ASSERT_EQ(Undo(), S_OK);
    }
    EXPECT_THAT(Listed(), IsEmpty());
    for (size_t i = RedoCount() / 2; i > 0; --i) {
        ASSERT_EQ(Redo(), S_OK);
    }
    // Every step the history holds is alive, and no other.
    EXPECT_EQ(object_->LiveStepCount(), UndoCount() + RedoCount());

    host_.Undo().ClearHistory(view_);
    EXPECT_EQ(object_->LiveStepCount(), 0u);
    // TearDown checks the ledger once the bridge and the manager let go.
}

}  // namespace
}  // namespace markup_testing

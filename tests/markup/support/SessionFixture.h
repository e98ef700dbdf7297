// A bound markup manager of one view with the module's resources and a message-box responder
// that keeps every text it is shown, for the tests of session data and markup records; and the
// stored forms put together by hand (not by the module's writer) around the saved bytes of
// stand-in host markups.
#pragma once

#include <string>
#include <vector>

#include "host/markups/MarkupStore.h"
#include "tests/markup/support/MarkupManagerFixture.h"
#include "tests/markup/support/UndoBridgeDouble.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ResourceModuleScope.h"

namespace markup_testing {

// Little-endian values and class ids in their stored layout, appended by hand.
class HandStream {
public:
    HandStream& U32(DWORD value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<BYTE>(value >> shift));
        }
        return *this;
    }
    HandStream& Id(const GUID& id) {
        U32(id.Data1);
        bytes.push_back(static_cast<BYTE>(id.Data2));
        bytes.push_back(static_cast<BYTE>(id.Data2 >> 8));
        bytes.push_back(static_cast<BYTE>(id.Data3));
        bytes.push_back(static_cast<BYTE>(id.Data3 >> 8));
        bytes.insert(bytes.end(), id.Data4, id.Data4 + 8);
        return *this;
    }
    HandStream& Raw(const std::vector<BYTE>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    // UTF-16 units with the NUL, after their count.
    HandStream& Wide(const std::u16string& text) {
        U32(static_cast<DWORD>(text.size() + 1));
        for (char16_t unit : text) {
            bytes.push_back(static_cast<BYTE>(unit));
            bytes.push_back(static_cast<BYTE>(unit >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
        return *this;
    }
    // A record of a record list.
    HandStream& Record(const GUID& id, const std::vector<BYTE>& state) {
        return Id(id).U32(static_cast<DWORD>(state.size())).Raw(state);
    }
    // An item of a session layer.
    HandStream& Item(const GUID& id, LONG itemState, const std::vector<BYTE>& state) {
        return U32(static_cast<DWORD>(state.size()))
            .U32(static_cast<DWORD>(itemState))
            .Id(id)
            .Raw(state);
    }
    std::vector<BYTE> bytes;
};

class SessionTest : public MarkupManagerTest {
protected:
    void SetUp() override {
        MarkupManagerTest::SetUp();
        ASSERT_TRUE(resources_.Use(ANNOVEX_RESOURCE_MODULE));
        view_ = host_.OpenView();
        MakeBoundManager(view_);
        bridge_.store = &host_.Markups();
    }
    void TearDown() override {
        CloseManagerView();
        resources_.Restore();
        MarkupManagerTest::TearDown();
    }

    // The view's services bound, as the host's NotifyObjCreate binds them.
    void BindView() { ASSERT_EQ(manager_->NotifyObjCreate(), S_OK); }
    // The saved bytes of a new stand-in markup of a kind, its line width marking it.
    std::vector<BYTE> Saved(host::MarkupKind kind, float lineWidth) {
        host::MarkupState state;
        state.kind = kind;
        state.lineWidth = lineWidth;
        return host::SaveMarkupState(state);
    }
    // The markups of the current list, newest first, as "Line2 w3" (name and line width).
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (const CComPtr<IAnnotationObject3D>& markup : ListedMarkups()) {
            const host::HostMarkup& held = *host_.Markups().Find(markup);
            names.push_back(held.Name() + " w" +
                            std::to_string(static_cast<int>(held.State().lineWidth)));
        }
        return names;
    }
    // The visibility of each listed markup, newest first.
    std::vector<LONG> Visibility() {
        std::vector<LONG> shown;
        for (const CComPtr<IAnnotationObject3D>& markup : ListedMarkups()) {
            shown.push_back(host_.Markups().Find(markup)->State().visible);
        }
        return shown;
    }
    size_t MarkupsMade() { return host_.Markups().Markups().size(); }
    const std::string& LostText() const { return lostText_; }

    MessageCapture messages_;  // every message box shown, answered OK
    UndoBridgeDouble bridge_{host_.Context()};

private:
    ResourceModuleScope resources_;
    const std::string lostText_ =
        "The session data hold one or more markups that can not be restored.";
};

}  // namespace markup_testing

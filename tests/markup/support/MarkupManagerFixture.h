// The markup manager made in this process, as the module manager makes it: its part object a
// registered double, its module manager a double that hands out the stand-in host's brokers.
// Every test ends by letting the manager go and checking that nothing of the host or of the
// doubles is still referenced and no planned failure was left unused.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/StandInHost.h"
#include "hostapi/ZELComCreate.h"
#include "markup/AnnovexManager.h"
#include "module/ClassIds.h"
#include "platform/com/Activation.h"
#include "tests/markup/support/ModuleManagerDouble.h"
#include "tests/markup/support/PartObjectDouble.h"
#include "tests/module/support/MarkupManagerDouble.h"

namespace markup_testing {

class MarkupManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        parts_ = std::make_unique<module_testing::DoubleClassObject<PartObjectDouble>>(
            host_.Context(), "Part");
        ASSERT_EQ(CoRegisterClassObject(CLSID_AnnovexPart, parts_.get(), CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &partCookie_),
                  S_OK);
        moduleManager_ = std::make_unique<ModuleManagerDouble>(
            host_.Context(), static_cast<IQDObjectBroker*>(&host_.Broker()),
            static_cast<IQDFrameBroker*>(&host_.Frame()));
    }

    void TearDown() override {
        ReleaseManager();
        CoRevokeClassObject(partCookie_);
        EXPECT_THAT(Problems(), ::testing::IsEmpty());
    }

    // A new manager as its class object makes it (FinalConstruct included).
    HRESULT MakeManager() {
        CComObject<AnnovexManager>* made = nullptr;
        const HRESULT result = CComObject<AnnovexManager>::CreateInstance(&made);
        if (made != nullptr) {
            object_ = made;
            manager_ = static_cast<IAnnovexManager*>(made);
        }
        return result;
    }
    // Made, and bound to a view and the module manager as the module manager binds it.
    void MakeBoundManager(ULONG view) {
        ASSERT_EQ(MakeManager(), S_OK);
        ASSERT_EQ(manager_->BindAnnovexModuleManager(moduleManager_.get()), S_OK);
        ASSERT_EQ(manager_->BindViewHandle(view), S_OK);
    }
    // Made, bound and created on a view (NotifyObjCreate), as the module manager makes a manager
    // when the host announces the view.
    void CreateManagerOn(ULONG view) {
        ASSERT_NO_FATAL_FAILURE(MakeBoundManager(view));
        ASSERT_EQ(manager_->NotifyObjCreate(), S_OK);
    }
    // The view closing for the manager held (NotifyObjDestroy), as the host closes it.
    void CloseManagerView() {
        if (manager_) {
            manager_->NotifyObjDestroy();
        }
    }
    void ReleaseManager() {
        object_ = nullptr;
        manager_.Release();
    }

    // A new host markup of a class, with the test's reference.
    CComPtr<IAnnotationObject3D> Make(const CLSID& classId) {
        CComPtr<IAnnotationObject3D> markup;
        EXPECT_EQ(
            ZELCoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&markup.p)),
            S_OK);
        return markup;
    }
    // The current list's markups in the manager's order (newest first), read by position.
    std::vector<CComPtr<IAnnotationObject3D>> ListedMarkups() {
        std::vector<CComPtr<IAnnotationObject3D>> listed;
        CComPtr<IAnnovexManagerPrivate> lists = As<IAnnovexManagerPrivate>();
        for (LONG index = 0;; ++index) {
            CComPtr<IAnnotationObject3D> markup;
            if (FAILED(lists->GetMarkupAt(index, &markup.p))) {
                break;
            }
            listed.push_back(markup);
        }
        return listed;
    }

    template <class Interface>
    CComPtr<Interface> As() {
        CComPtr<Interface> result;
        EXPECT_EQ(manager_->QueryInterface(IID_PPV_ARGS(&result)), S_OK);
        return result;
    }

    // What is unbalanced now, leaving out the test's own class-object registration.
    std::vector<std::string> Problems() const {
        std::vector<std::string> problems;
        for (const std::string& line : host_.Problems()) {
            if (line.find("ClassObject:") == std::string::npos) {
                problems.push_back(line);
            }
        }
        return problems;
    }

    host::StandInHost host_;
    std::unique_ptr<module_testing::DoubleClassObject<PartObjectDouble>> parts_;
    std::unique_ptr<ModuleManagerDouble> moduleManager_;
    CComPtr<IAnnovexManager> manager_;
    AnnovexManager* object_ = nullptr;
    ULONG view_ = 0;  // the test's view, once it opens one

private:
    DWORD partCookie_ = 0;
};

// A manager created on a view of its own before each test (CreateManagerOn), the view closed for
// it after.
class ViewManagerTest : public MarkupManagerTest {
protected:
    void SetUp() override {
        MarkupManagerTest::SetUp();
        view_ = host_.OpenView();
        CreateManagerOn(view_);
    }
    void TearDown() override {
        CloseManagerView();
        MarkupManagerTest::TearDown();
    }
};

}  // namespace markup_testing

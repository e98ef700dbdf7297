// The markup classes' class objects and the store of the markups they make.
#include "host/markups/MarkupStore.h"

#include "host/HostClassObject.h"
#include "hostapi/host/MarkupClassIds.h"
#include "platform/com/Activation.h"

namespace host {

// A class object of one markup class. It is the host's own and is not counted in the ledger
// (the process's class table holds it while it is registered); each creation is logged as
// "MarkupClasses.CreateInstance(LineMarkup)" and can be planned to fail.
class MarkupStore::ClassObject final : public HostClassFactory {
public:
    ClassObject(MarkupStore& store, MarkupKind kind) : store_(store), kind_(kind) {}

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        // Recorded before the aggregation check, so a refused aggregation is in the log as well. A
        // planned failure returns here, before a markup is made or a number used.
        if (auto failure = RecordCall(
                store_.context_, std::string("MarkupClasses.CreateInstance(") +
                                     MarkupKindName(kind_) + "Markup, " + GuidName(iid) + ")")) {
            return *failure;
        }
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        // The store owns the new markup, so nothing has to be freed if QueryInterface refuses the
        // interface; the markup then stays in the store and keeps its number.
        HostMarkup& markup = store_.Make(kind_);
        return markup.QueryInterface(iid, object);
    }

private:
    MarkupStore& store_;
    MarkupKind kind_;
};

MarkupStore::MarkupStore(HostContext& context) : context_(context) {
    for (int index = 0; index < kMarkupKindCount; ++index) {
        const auto kind = static_cast<MarkupKind>(index);
        classObjects_.push_back(std::make_unique<ClassObject>(*this, kind));
        DWORD cookie = 0;
        // A cookie is kept only for a registration that succeeded, so the destructor revokes
        // nothing else. The class object lives in classObjects_ either way.
        if (SUCCEEDED(CoRegisterClassObject(ClassIdOf(kind), classObjects_.back().get(),
                                            CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie))) {
            cookies_.push_back(cookie);
        }
    }
}

// The destructor's body runs before the members are destroyed, so the class objects are still
// alive while they are being revoked.
MarkupStore::~MarkupStore() {
    for (DWORD cookie : cookies_) {
        CoRevokeClassObject(cookie);
    }
}

// Each kind counts from 1 on its own: two lines and a callout become Line1, Line2 and Callout1.
// Markups are held by unique_ptr, so the returned reference stays valid when the vector grows.
HostMarkup& MarkupStore::Make(MarkupKind kind) {
    const int number = ++madeOfKind_[static_cast<size_t>(kind)];
    markups_.push_back(std::make_unique<HostMarkup>(
        context_, kind, std::string(MarkupKindName(kind)) + std::to_string(number),
        ClassIdOf(kind)));
    return *markups_.back();
}

// Compares addresses only and calls nothing through the given pointer. With several interfaces one
// object has several addresses, so both its identity and its IAnnotationObject3D pointer are
// tried.
HostMarkup* MarkupStore::Find(const IUnknown* markup) const {
    if (markup == nullptr) {
        return nullptr;
    }
    for (const auto& held : markups_) {
        IUnknown* identity = held->Identity();
        if (identity == markup || static_cast<const IAnnotationObject3D*>(held.get()) == markup) {
            return held.get();
        }
    }
    return nullptr;
}

// Only the sinks are let go; the markups themselves stay in the store and can still be found.
void MarkupStore::DropModuleObjects() {
    for (auto& markup : markups_) {
        markup->Sinks().Drop();
    }
}

// Indexed by the enum's value, so the order must match MarkupKind; registration, creation and
// KindOfClass all rely on this table.
const CLSID& MarkupStore::ClassIdOf(MarkupKind kind) {
    static const CLSID* const kClasses[kMarkupKindCount] = {
        &hostapi::CLSID_TextMarkup,       &hostapi::CLSID_FloatingTextMarkup,
        &hostapi::CLSID_LineMarkup,       &hostapi::CLSID_PolylineMarkup,
        &hostapi::CLSID_FreehandMarkup,   &hostapi::CLSID_RectangleMarkup,
        &hostapi::CLSID_PolygonMarkup,    &hostapi::CLSID_EllipseMarkup,
        &hostapi::CLSID_InsetImageMarkup, &hostapi::CLSID_CalloutMarkup};
    return *kClasses[static_cast<int>(kind)];
}

// The reverse lookup searches the same table, so the two directions agree; an id of another class
// gives nullopt.
std::optional<MarkupKind> MarkupStore::KindOfClass(REFCLSID classId) {
    for (int index = 0; index < kMarkupKindCount; ++index) {
        if (ClassIdOf(static_cast<MarkupKind>(index)) == classId) {
            return static_cast<MarkupKind>(index);
        }
    }
    return std::nullopt;
}

}  // namespace host

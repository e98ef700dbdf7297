// The host's markup classes as the module creates them: one class object per class id,
// registered for the process while the stand-in host lives, so that ZELCoCreateInstance of a
// host markup class (from the module's own copy of the platform too) makes a HostMarkup. The
// store owns every markup made, by the module or by the host itself, for the host's whole life.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/markups/HostMarkup.h"

namespace host {

class MarkupStore {
public:
    explicit MarkupStore(HostContext& context);
    ~MarkupStore();
    MarkupStore(const MarkupStore&) = delete;
    MarkupStore& operator=(const MarkupStore&) = delete;

    // A new markup of a class, named by its kind and a number ("Line1", "Callout2").
    HostMarkup& Make(MarkupKind kind);
    const std::vector<std::unique_ptr<HostMarkup>>& Markups() const { return markups_; }
    // The markup behind an interface pointer of one, or null.
    HostMarkup* Find(const IUnknown* markup) const;
    // The host lets go of the module objects its markups hold (advised sinks).
    void DropModuleObjects();

    static const CLSID& ClassIdOf(MarkupKind kind);
    static std::optional<MarkupKind> KindOfClass(REFCLSID classId);

private:
    class ClassObject;
    HostContext& context_;
    std::vector<std::unique_ptr<HostMarkup>> markups_;
    std::vector<int> madeOfKind_ = std::vector<int>(kMarkupKindCount, 0);
    std::vector<std::unique_ptr<ClassObject>> classObjects_;
    std::vector<DWORD> cookies_;
};

}  // namespace host

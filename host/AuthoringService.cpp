// The stand-in authoring service and its authoring object.
#include "host/AuthoringService.h"

namespace host {

AuthoringObject::AuthoringObject(HostContext& context) : HostObject(context, "AuthoringObject") {}

HRESULT AuthoringObject::GetAuthorAttributes(const BYTE* layerIdentity, IUnknown** attributes) {
    // Cleared first, so the caller is not left with an old pointer when the call fails.
    if (attributes != nullptr) {
        *attributes = nullptr;
    }
    // Author attributes arrive with the layers client.
    return Unmodelled("GetAuthorAttributes", layerIdentity);
}

HRESULT AuthoringObject::FindAuthoredLayer(const BYTE* layerIdentity, BYTE* authoredIdentity) {
    if (auto failure = Enter("FindAuthoredLayer", layerIdentity, authoredIdentity)) {
        return *failure;
    }
    // S_FALSE is a success code, so a caller must compare with S_OK to tell "none" from "found";
    // FAILED does not catch it. authoredIdentity is not written here.
    return S_FALSE;  // no authored layer
}

// Like AuthorControl and GenerateReport, does no work of its own: the answer is Enter's failure,
// if it gives one, or S_OK.
HRESULT AuthoringObject::AuthorLegend() {
    if (auto failure = Enter("AuthorLegend")) {
        return *failure;
    }
    return S_OK;
}

HRESULT AuthoringObject::AuthorControl() {
    if (auto failure = Enter("AuthorControl")) {
        return *failure;
    }
    return S_OK;
}

HRESULT AuthoringObject::GenerateReport() {
    if (auto failure = Enter("GenerateReport")) {
        return *failure;
    }
    return S_OK;
}

// object_ is a member, so each request is answered with the same authoring object, which lives as
// long as the service.
AuthoringService::AuthoringService(HostContext& context)
    : HostObject(context, "AuthoringService"), object_(context) {}

HRESULT AuthoringService::GetAuthoringObject(IAuthoringObject** object) {
    return AnswerObject(object, &object_, "GetAuthoringObject");
}

}  // namespace host

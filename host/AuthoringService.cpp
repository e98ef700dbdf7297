// The stand-in authoring service and its authoring object.
#include "host/AuthoringService.h"

namespace host {

AuthoringObject::AuthoringObject(HostContext& context) : HostObject(context, "AuthoringObject") {}

HRESULT AuthoringObject::GetAuthorAttributes(const BYTE* layerIdentity, IUnknown** attributes) {
    if (attributes != nullptr) {
        *attributes = nullptr;
    }
    if (auto failure = Enter("GetAuthorAttributes", layerIdentity)) {
        return *failure;
    }
    return E_NOTIMPL;  // author attributes arrive with the layers client
}

HRESULT AuthoringObject::FindAuthoredLayer(const BYTE* layerIdentity, BYTE* authoredIdentity) {
    if (auto failure = Enter("FindAuthoredLayer", layerIdentity, authoredIdentity)) {
        return *failure;
    }
    return S_FALSE;  // no authored layer
}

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

HRESULT AuthoringObject::Unnamed(const char* method) {
    Enter(method);
    return E_NOTIMPL;
}

HRESULT AuthoringObject::Reserved3() {
    return Unnamed("Reserved3");
}
HRESULT AuthoringObject::Reserved4() {
    return Unnamed("Reserved4");
}
HRESULT AuthoringObject::Reserved5() {
    return Unnamed("Reserved5");
}
HRESULT AuthoringObject::Reserved6() {
    return Unnamed("Reserved6");
}
HRESULT AuthoringObject::Reserved7() {
    return Unnamed("Reserved7");
}
HRESULT AuthoringObject::Reserved8() {
    return Unnamed("Reserved8");
}
HRESULT AuthoringObject::Reserved9() {
    return Unnamed("Reserved9");
}
HRESULT AuthoringObject::Reserved10() {
    return Unnamed("Reserved10");
}
HRESULT AuthoringObject::Reserved11() {
    return Unnamed("Reserved11");
}
HRESULT AuthoringObject::Reserved12() {
    return Unnamed("Reserved12");
}
HRESULT AuthoringObject::Reserved13() {
    return Unnamed("Reserved13");
}
HRESULT AuthoringObject::Reserved14() {
    return Unnamed("Reserved14");
}
HRESULT AuthoringObject::Reserved15() {
    return Unnamed("Reserved15");
}
HRESULT AuthoringObject::Reserved16() {
    return Unnamed("Reserved16");
}
HRESULT AuthoringObject::Reserved18() {
    return Unnamed("Reserved18");
}
HRESULT AuthoringObject::Reserved19() {
    return Unnamed("Reserved19");
}
HRESULT AuthoringObject::Reserved20() {
    return Unnamed("Reserved20");
}
HRESULT AuthoringObject::Reserved22() {
    return Unnamed("Reserved22");
}
HRESULT AuthoringObject::Reserved23() {
    return Unnamed("Reserved23");
}
HRESULT AuthoringObject::Reserved24() {
    return Unnamed("Reserved24");
}
HRESULT AuthoringObject::Reserved26() {
    return Unnamed("Reserved26");
}
HRESULT AuthoringObject::AuthoringReserved3() {
    return Unnamed("AuthoringReserved3");
}
HRESULT AuthoringObject::AuthoringReserved4() {
    return Unnamed("AuthoringReserved4");
}
HRESULT AuthoringObject::AuthoringReserved5() {
    return Unnamed("AuthoringReserved5");
}
HRESULT AuthoringObject::AuthoringReserved6() {
    return Unnamed("AuthoringReserved6");
}

AuthoringService::AuthoringService(HostContext& context)
    : HostObject(context, "AuthoringService"), object_(context) {}

HRESULT AuthoringService::GetAuthoringObject(IAuthoringObject** object) {
    if (object != nullptr) {
        *object = nullptr;
    }
    if (auto failure = Enter("GetAuthoringObject")) {
        return *failure;
    }
    if (object == nullptr) {
        return E_POINTER;
    }
    object_.AddRef();
    *object = &object_;
    return S_OK;
}

}  // namespace host

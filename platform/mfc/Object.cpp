// CObject and CRuntimeClass: the class chain that IsKindOf walks.
#include "platform/mfc/Object.h"

// Answers run-time type questions by following base-class pointers from an object's own record,
// found through the virtual GetRuntimeClass, up to this root record, whose null base ends the
// walk.
const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF,
                                             nullptr, nullptr};

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* runtimeClass = this; runtimeClass != nullptr;
         runtimeClass = runtimeClass->m_pBaseClass) {
        // Records are compared by address, so a class matches itself and a null base gives FALSE.
        if (runtimeClass == base)
            return TRUE;
    }
    return FALSE;
}

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

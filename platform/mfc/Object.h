// The part of MFC's root class the module's own classes use: CObject with its run-time class
// information (GetRuntimeClass, IsKindOf), Serialize, CRuntimeClass and the DYNAMIC macros.
#pragma once

#include "platform/base/Types.h"

class CArchive;
class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF: not serialisable by class
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // True for this class and every class it derives from.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& archive);

    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Run-time class information without dynamic creation.
#define DECLARE_DYNAMIC(class_name)               \
public:                                           \
    static const CRuntimeClass class##class_name; \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                      \
    const CRuntimeClass class_name::class##class_name = {                   \
        #class_name, static_cast<int>(sizeof(class_name)), 0xFFFF, nullptr, \
        RUNTIME_CLASS(base_class_name)};                                    \
    const CRuntimeClass* class_name::GetRuntimeClass() const {              \
        return RUNTIME_CLASS(class_name);                                   \
    }

// The part of COM activation the module and its host call: class objects registered by the
// process (CoRegisterClassObject) come first; otherwise the class's in-process server named
// under HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32 (or under the product key that
// ZEL_DEVELOPER_ENV names, or the one the module set) is loaded with LoadLibrary and asked
// through DllGetClassObject.
// Objects are apartment-threaded; nothing starts a thread.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
inline constexpr DWORD CLSCTX_ALL = 0x17;
inline constexpr DWORD REGCLS_SINGLEUSE = 0;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;

// The platform's own addition: the product key the module's registration puts its classes under
// (from ZEL_DEVELOPER_ENV or DLLPROD.TXT), so that activation in this copy of the platform finds
// them; a null or empty key sets none.
void SetActivationProductKey(LPCSTR productKey);

using DllGetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID iid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD flags,
                              DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID iid,
                         void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
// Frees the in-process servers that answer S_OK to DllCanUnloadNow.
void CoFreeUnusedLibraries();

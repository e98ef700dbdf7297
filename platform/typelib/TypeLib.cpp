// ITypeLib over a parsed description, and the type-library calls over it.
#include "platform/typelib/TypeLib.h"

#include <new>
#include <string>

#include "platform/atl/ComObject.h"
#include "platform/base/UnitText.h"
#include "platform/resources/Resources.h"
#include "platform/typelib/TypeLibRegistry.h"

namespace {

// The COM object behind each ITypeLib that this code hands out. It owns its description by value,
// so it does not depend on the module the text came from. FromModule fills it through
// SetDescription before any caller sees the interface; after that nothing here changes it.
class DescribedTypeLib : public ITypeLib,
                         public ITypeLibDescriptionSource,
                         public CComObjectRootEx<CComSingleThreadModel> {
public:
    // QueryInterface answers for the entries listed here. RegisterTypeLib depends on the second
    // one to reach the description from a plain ITypeLib pointer.
    BEGIN_COM_MAP(DescribedTypeLib)
    COM_INTERFACE_ENTRY(ITypeLib)
    COM_INTERFACE_ENTRY(ITypeLibDescriptionSource)
    END_COM_MAP()

    void SetDescription(typelib::Description description) { description_ = std::move(description); }

    UINT STDMETHODCALLTYPE GetTypeInfoCount() override {
        return static_cast<UINT>(description_.declarations.size());
    }
    STDMETHODIMP GetTypeInfo(UINT, ITypeInfo** info) override { return NotOffered(info); }
    STDMETHODIMP GetTypeInfoType(UINT index, TYPEKIND* kind) override {
        if (!kind)
            return E_POINTER;
        if (index >= description_.declarations.size())
            return E_INVALIDARG;
        *kind = description_.declarations[index].kind == typelib::Declaration::CoClass
                    ? TKIND_COCLASS
                    : TKIND_INTERFACE;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfoOfGuid(REFGUID, ITypeInfo** info) override { return NotOffered(info); }
    // Allocates the structure for the caller, who must hand it back to ReleaseTLibAttr, where the
    // matching delete is. The initializers follow the field order of TLIBATTR, so reordering that
    // struct changes what is stored. The platform is reported as SYS_WIN32 and the flags as 0
    // whatever the description holds.
    STDMETHODIMP GetLibAttr(TLIBATTR** attributes) override {
        if (!attributes)
            return E_POINTER;
        *attributes = new (std::nothrow)
            TLIBATTR{description_.libraryId,    description_.locale,       SYS_WIN32,
                     description_.majorVersion, description_.minorVersion, 0};
        return *attributes ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP GetTypeComp(ITypeComp** comp) override {
        if (!comp)
            return E_POINTER;
        *comp = nullptr;
        return E_NOTIMPL;
    }
    // Index -1 documents the library itself: its name and help string.
    STDMETHODIMP GetDocumentation(INT index, BSTR* name, BSTR* docString, DWORD* helpContext,
                                  BSTR* helpFile) override {
        // A declaration has no help text, so docText stays empty for it and the caller gets an
        // empty string, not null.
        std::string nameText, docText;
        if (index == -1) {
            nameText = description_.name;
            docText = description_.helpString;
        } else if (index >= 0 && static_cast<size_t>(index) < description_.declarations.size()) {
            nameText = description_.declarations[static_cast<size_t>(index)].name;
        } else {
            return E_INVALIDARG;
        }
        // Each output is optional. A caller that passes a pointer owns the string it receives and
        // frees it with SysFreeString.
        if (name)
            *name = SysAllocString(WidenUnits(nameText).c_str());
        if (docString)
            *docString = SysAllocString(WidenUnits(docText).c_str());
        if (helpContext)
            *helpContext = 0;
        if (helpFile)
            *helpFile = nullptr;
        return S_OK;
    }
    STDMETHODIMP IsName(LPOLESTR, ULONG, BOOL* found) override {
        if (found)
            *found = FALSE;
        return E_NOTIMPL;
    }
    STDMETHODIMP FindName(LPOLESTR, ULONG, ITypeInfo**, MEMBERID*, USHORT* found) override {
        if (found)
            *found = 0;
        return E_NOTIMPL;
    }
    void STDMETHODCALLTYPE ReleaseTLibAttr(TLIBATTR* attributes) override { delete attributes; }

    // Lends a pointer to the member without copying. It is valid only while the caller holds a
    // reference to this object.
    STDMETHODIMP GetDescription(const typelib::Description** description) override {
        if (!description)
            return E_POINTER;
        *description = &description_;
        return S_OK;
    }

private:
    // Shared answer of the type-information getters: the output is cleared even though the call
    // fails, so no caller is left with a stale pointer.
    static HRESULT NotOffered(ITypeInfo** info) {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        return E_NOTIMPL;
    }
    typelib::Description description_;
};

// Splits "file\N" into the file and N when the part after the last separator is a number.
void SplitIndex(const std::u16string& text, std::u16string& file, WORD& index) {
    // The defaults go in first, so every early return below means the whole text is the file and
    // the index is 1.
    file = text;
    index = 1;
    size_t slash = text.find_last_of(u"\\/");
    if (slash == std::u16string::npos || slash + 1 >= text.size())
        return;
    unsigned long value = 0;
    for (size_t i = slash + 1; i < text.size(); ++i) {
        // Testing the value before the multiplication bounds it: at most 65535 goes in, so at most
        // 655359 comes out, and a long run of digits cannot overflow.
        if (text[i] < u'0' || text[i] > u'9' || value > 0xFFFF)
            return;
        value = value * 10 + static_cast<unsigned long>(text[i] - u'0');
    }
    // Catches an excess that came with the last digit, such as 70000, and refuses 0 as an index.
    if (value == 0 || value > 0xFFFF)
        return;
    // For example "C:\lib\mod.dll\2" gives the file "C:\lib\mod.dll" and index 2, while
    // "C:\lib\mod.dll" stays whole with index 1.
    file = text.substr(0, slash);
    index = static_cast<WORD>(value);
}

// Turns a TYPELIB resource into a library object: find, parse, create, fill, then query. A missing
// resource and a text that does not parse give the same error, and the parser's reason is dropped.
// On success the caller owns one reference.
HRESULT FromModule(HMODULE module, WORD index, ITypeLib** library) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(index), u"TYPELIB");
    if (!found)
        return TYPE_E_CANTLOADLIBRARY;
    const char* text = static_cast<const char*>(LockResource(LoadResource(module, found)));
    typelib::Description description;
    std::string reason;
    if (!typelib::ParseDescription(text, SizeofResource(module, found), description, reason))
        return TYPE_E_CANTLOADLIBRARY;
    CComObject<DescribedTypeLib>* object = nullptr;
    HRESULT hr = CComObject<DescribedTypeLib>::CreateInstance(&object);
    if (FAILED(hr))
        return hr;
    object->SetDescription(std::move(description));
    // A new CComObject starts with a count of zero. This temporary reference keeps it alive
    // through the query; the Release after it leaves the caller's reference, or destroys the
    // object if the query failed.
    object->AddRef();
    hr = object->QueryInterface(IID_ITypeLib, reinterpret_cast<void**>(library));
    object->Release();
    return hr;
}

// The buffer starts zeroed, so a call that writes nothing yields an empty name, which
// AtlLoadTypeLib treats as a failure.
std::u16string ModuleFileName(HINSTANCE module) {
    char16_t name[MAX_PATH] = {};
    GetModuleFileNameW(module, name, MAX_PATH);
    return name;
}

WORD IndexOf(LPCOLESTR index) {
    std::u16string file;
    WORD number = 1;
    // The "x" takes the place of a file name, and the file part is thrown away. "\2" gives 2; a
    // null index, or one without a separator and number such as "2", gives 1.
    if (index)
        SplitIndex(std::u16string(u"x") + index, file, number);
    return number;
}

}  // namespace

HRESULT LoadTypeLib(LPCOLESTR file, ITypeLib** library) {
    if (!library)
        return E_POINTER;
    *library = nullptr;
    if (!file)
        return E_INVALIDARG;
    std::u16string path;
    WORD index = 1;
    SplitIndex(file, path, index);
    // This load is paired with the FreeLibrary below, which runs whether or not the library could
    // be built.
    HMODULE module = LoadLibraryW(path.c_str());
    if (!module)
        return TYPE_E_CANTLOADLIBRARY;
    HRESULT hr = FromModule(module, index, library);
    // The library keeps its own copy of the description; the module may go.
    FreeLibrary(module);
    return hr;
}

HRESULT RegisterTypeLib(ITypeLib* library, LPCOLESTR fullPath, LPCOLESTR helpFolder) {
    if (!library || !fullPath)
        return E_INVALIDARG;
    // A library that does not offer the description interface cannot be registered here and gives
    // TYPE_E_REGISTRYACCESS.
    ITypeLibDescriptionSource* source = nullptr;
    if (FAILED(library->QueryInterface(IID_ITypeLibDescriptionSource,
                                       reinterpret_cast<void**>(&source))))
        return TYPE_E_REGISTRYACCESS;
    const typelib::Description* description = nullptr;
    HRESULT hr = source->GetDescription(&description);
    if (SUCCEEDED(hr))
        hr = typelib::RegisterDescription(*description, fullPath, helpFolder ? helpFolder : u"");
    // Released only after the registration, since the description pointer leads into the object.
    source->Release();
    return hr;
}

HRESULT UnRegisterTypeLib(REFGUID libraryId, WORD majorVersion, WORD minorVersion, LCID locale,
                          SYSKIND) {
    return typelib::UnregisterLibrary(libraryId, majorVersion, minorVersion, locale);
}

HRESULT AtlLoadTypeLib(HINSTANCE module, LPCOLESTR index, BSTR* path, ITypeLib** library) {
    if (!library || !path)
        return E_POINTER;
    *library = nullptr;
    *path = nullptr;
    std::u16string fileName = ModuleFileName(module);
    if (fileName.empty())
        return TYPE_E_CANTLOADLIBRARY;
    // The index is appended as given, so "\2" makes "C:\lib\mod.dll\2", a form that LoadTypeLib
    // can split again.
    if (index)
        fileName += index;
    HRESULT hr = FromModule(module, IndexOf(index), library);
    if (FAILED(hr))
        return hr;
    *path = SysAllocString(fileName.c_str());
    // The caller gets both outputs or neither, so the library already obtained is released here.
    if (!*path) {
        (*library)->Release();
        *library = nullptr;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

namespace {

// Runs `use` on the module's type library and its path, then lets both go; a library that
// does not load gives its error.
template <typename Use>
HRESULT WithModuleTypeLib(HINSTANCE module, LPCOLESTR index, Use use) {
    // The library and path are lent to `use` for the length of the call. It must not free them,
    // nor keep them without its own reference or copy.
    BSTR path = nullptr;
    ITypeLib* library = nullptr;
    HRESULT hr = AtlLoadTypeLib(module, index, &path, &library);
    if (FAILED(hr))
        return hr;
    hr = use(library, path);
    library->Release();
    SysFreeString(path);
    return hr;
}

}  // namespace

HRESULT AtlRegisterTypeLib(HINSTANCE module, LPCOLESTR index) {
    return WithModuleTypeLib(module, index, [](ITypeLib* library, BSTR path) {
        std::u16string folder = path;
        size_t slash = folder.find_last_of(u"\\/");
        // A path without a separator gives an empty help folder.
        folder = slash == std::u16string::npos ? std::u16string() : folder.substr(0, slash);
        return RegisterTypeLib(library, path, folder.c_str());
    });
}

HRESULT AtlUnRegisterTypeLib(HINSTANCE module, LPCOLESTR index) {
    return WithModuleTypeLib(module, index, [](ITypeLib* library, BSTR) {
        TLIBATTR* attributes = nullptr;
        HRESULT hr = library->GetLibAttr(&attributes);
        if (SUCCEEDED(hr)) {
            // The guid is passed by reference from inside the attributes, so they may be released
            // only after this call returns.
            hr = UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum,
                                   attributes->wMinorVerNum, attributes->lcid, attributes->syskind);
            library->ReleaseTLibAttr(attributes);
        }
        return hr;
    });
}

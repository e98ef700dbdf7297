// Window classes: registration by name or atom, the class data windows read, and lookup for
// creation. Names match in any case; registration keeps the name, not the caller's buffer.
#include <algorithm>
#include <cstring>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"
#include "platform/resources/Resources.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTable.h"

using user_internal::Table;
using user_internal::WindowClass;

namespace {

// An atom has to be searched for by walking the classes, because the table is keyed by upper-cased
// name. An atom that no class holds gives an empty key. Register refuses empty names, so lookups
// with that key end as a missing class.
std::u16string ClassKey(LPCWSTR name) {
    if (IS_INTRESOURCE(name)) {
        const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        for (const auto& entry : Table().classes) {
            if (entry.second->atom == atom)
                return entry.first;
        }
        return std::u16string();
    }
    return user_internal::Upper(name);
}

// Gives the name in UTF-16 with the caller's spelling kept. An integer or null in place of a
// string gives an empty name, which Register rejects, so a class can't be registered under an
// atom.
template <typename Char>
std::u16string ClassName(const Char* name);
template <>
std::u16string ClassName<char>(const char* name) {
    if (IS_INTRESOURCE(name))
        return std::u16string();
    return user_internal::Widen(name);
}
template <>
std::u16string ClassName<WCHAR>(const WCHAR* name) {
    if (IS_INTRESOURCE(name))
        return std::u16string();
    return name;
}

// The shared end of the four RegisterClass entry points. The name comes as its own argument
// because Extend leaves lpszClassName null. Returns the new atom, or 0 with the last error set and
// the table unchanged.
ATOM Register(const WNDCLASSEXW& windowClass, const std::u16string& name, bool unicode) {
    // Negative sizes must be stopped here: cbClsExtra is cast to size_t below, where -1 would
    // become a huge allocation.
    if (windowClass.lpfnWndProc == nullptr || name.empty() || windowClass.cbClsExtra < 0 ||
        windowClass.cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto& table = Table();
    // "Button" and "BUTTON" share one key, so the second registration fails, while entry->name
    // keeps the first spelling for GetClassName.
    const std::u16string key = user_internal::Upper(name);
    if (table.classes.count(key) != 0) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto entry = std::make_shared<WindowClass>();
    entry->name = name;
    // An atom is drawn after the checks have passed, so a refused registration doesn't use up a
    // number.
    entry->atom = table.nextAtom++;
    entry->style = windowClass.style;
    entry->proc = windowClass.lpfnWndProc;
    entry->unicode = unicode;
    entry->classExtra = windowClass.cbClsExtra;
    entry->windowExtra = windowClass.cbWndExtra;
    entry->instance = windowClass.hInstance;
    entry->icon = windowClass.hIcon;
    entry->smallIcon = windowClass.hIconSm;
    entry->cursor = windowClass.hCursor;
    entry->background = windowClass.hbrBackground;
    // Held as a plain number because the field may carry a resource id instead of a pointer. The
    // text behind a pointer isn't copied.
    entry->menuName = reinterpret_cast<LONG_PTR>(windowClass.lpszMenuName);
    // The class's own bytes start as zero and keep this size. GetClassData and SetClassData check
    // their offsets against it.
    entry->extra.assign(static_cast<size_t>(windowClass.cbClsExtra), 0);
    // Read before the move below, which leaves entry null.
    const ATOM atom = entry->atom;
    table.classes.emplace(key, std::move(entry));
    return atom;
}

// Works for the narrow, wide and extended structures because their members share names. It leaves
// hIconSm and lpszClassName null: WNDCLASS has no small icon, and the name needs conversion first.
// The menu name is only recast, so narrow text stays narrow behind the wide pointer type.
template <typename Source>
WNDCLASSEXW Extend(const Source& windowClass) {
    WNDCLASSEXW extended{};
    extended.cbSize = sizeof(extended);
    extended.style = windowClass.style;
    extended.lpfnWndProc = windowClass.lpfnWndProc;
    extended.cbClsExtra = windowClass.cbClsExtra;
    extended.cbWndExtra = windowClass.cbWndExtra;
    extended.hInstance = windowClass.hInstance;
    extended.hIcon = windowClass.hIcon;
    extended.hCursor = windowClass.hCursor;
    extended.hbrBackground = windowClass.hbrBackground;
    extended.lpszMenuName = reinterpret_cast<LPCWSTR>(windowClass.lpszMenuName);
    return extended;
}

// Expects a key from ClassKeyA or ClassKeyW, not a raw name. An unknown name and an unknown atom
// both end in ERROR_CLASS_DOES_NOT_EXIST.
BOOL Unregister(const std::u16string& key) {
    auto& classes = Table().classes;
    const auto found = classes.find(key);
    if (found == classes.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (found->second->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    // Drops the table's reference. A shared pointer obtained earlier from FindClass keeps the
    // class data alive.
    classes.erase(found);
    return TRUE;
}

// Reads the live class, so values changed through SetClassLongPtr show up here. A null info gets
// the same error as an unknown class.
template <typename Info>
BOOL FillInfo(const std::u16string& key, Info* info) {
    const auto windowClass = user_internal::FindClass(key);
    if (windowClass == nullptr || info == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    info->style = windowClass->style;
    info->lpfnWndProc = windowClass->proc;
    info->cbClsExtra = windowClass->classExtra;
    info->cbWndExtra = windowClass->windowExtra;
    info->hInstance = windowClass->instance;
    info->hIcon = windowClass->icon;
    info->hCursor = windowClass->cursor;
    info->hbrBackground = windowClass->background;
    using NamePointer = decltype(info->lpszMenuName);
    info->lpszMenuName = reinterpret_cast<NamePointer>(windowClass->menuName);
    // The class name stays the caller's, as Windows leaves it.
    return TRUE;
}

// The size includes the terminator. "Button" into a buffer of 4 copies min(6, 3) = 3 characters,
// stores "But" and a zero, and returns 3. With size 1 just the terminator is written and the
// result is 0.
template <typename Char>
int CopyName(const std::basic_string<Char>& name, Char* buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    // The size is at least 1 by now, so size - 1 can't wrap when cast to size_t.
    const size_t count = std::min(name.size(), static_cast<size_t>(size - 1));
    std::copy_n(name.begin(), count, buffer);
    buffer[count] = 0;
    return static_cast<int>(count);
}

// Negative indexes name fields of the class, the others are byte offsets into its extra bytes. A
// result of 0 may be a stored zero; a bad index also sets ERROR_INVALID_INDEX.
ULONG_PTR GetClassData(HWND window, int index) {
    const auto found = user_internal::Find(window);
    if (found == nullptr)
        return 0;
    const WindowClass& windowClass = *found->windowClass;
    switch (index) {
        case GCLP_MENUNAME:
            return static_cast<ULONG_PTR>(windowClass.menuName);
        case GCLP_HBRBACKGROUND:
            return reinterpret_cast<ULONG_PTR>(windowClass.background);
        case GCLP_HCURSOR:
            return reinterpret_cast<ULONG_PTR>(windowClass.cursor);
        case GCLP_HICON:
            return reinterpret_cast<ULONG_PTR>(windowClass.icon);
        case GCLP_HMODULE:
            return reinterpret_cast<ULONG_PTR>(windowClass.instance);
        case GCL_CBWNDEXTRA:
            return static_cast<ULONG_PTR>(windowClass.windowExtra);
        case GCL_CBCLSEXTRA:
            return static_cast<ULONG_PTR>(windowClass.classExtra);
        case GCLP_WNDPROC:
            return reinterpret_cast<ULONG_PTR>(windowClass.proc);
        case GCL_STYLE:
            return windowClass.style;
        default:
            break;
    }
    // The whole value must fit: with 16 extra bytes and 8-byte pointers, offset 8 is the last one
    // accepted, since 9 + 8 is 17. Testing the sign first keeps a negative index from turning into
    // a huge offset.
    if (index >= 0 && static_cast<size_t>(index) + sizeof(ULONG_PTR) <= windowClass.extra.size()) {
        ULONG_PTR value = 0;
        // Offsets needn't be aligned, so the value is copied bytewise instead of read through a
        // cast pointer.
        std::memcpy(&value, windowClass.extra.data() + index, sizeof(value));
        return value;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

// Changes the class record itself, which windows of the class share, not a copy for this window.
ULONG_PTR SetClassData(HWND window, int index, LONG_PTR value) {
    const auto found = user_internal::Find(window);
    if (found == nullptr)
        return 0;
    // Must be read before the switch overwrites the field, as the old value is the result.
    const ULONG_PTR previous = GetClassData(window, index);
    WindowClass& windowClass = *found->windowClass;
    switch (index) {
        case GCLP_HBRBACKGROUND:
            windowClass.background = reinterpret_cast<HBRUSH>(value);
            return previous;
        case GCLP_HCURSOR:
            windowClass.cursor = reinterpret_cast<HCURSOR>(value);
            return previous;
        case GCLP_HICON:
            windowClass.icon = reinterpret_cast<HICON>(value);
            return previous;
        case GCLP_WNDPROC:
            windowClass.proc = reinterpret_cast<WNDPROC>(value);
            return previous;
        case GCL_STYLE:
            windowClass.style = static_cast<UINT>(value);
            return previous;
        // Negative indexes without a case end in ERROR_INVALID_INDEX. GCL_CBCLSEXTRA is one of
        // them, so the reported size stays equal to that of the extra bytes.
        default:
            break;
    }
    if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= windowClass.extra.size()) {
        std::memcpy(windowClass.extra.data() + index, &value, sizeof(value));
        return previous;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

}  // namespace

namespace user_internal {

// The key must already be in table form, from ClassKeyA or ClassKeyW; a name in lower case would
// miss. Returns null when absent and leaves the last error to the caller.
std::shared_ptr<WindowClass> FindClass(const std::u16string& key) {
    const auto& classes = Table().classes;
    const auto found = classes.find(key);
    return found == classes.end() ? nullptr : found->second;
}

std::u16string ClassKeyA(LPCSTR name) {
    // An atom has no text to widen, and ClassKey reads just the number in the pointer, so the cast
    // is enough. A real string must be widened first.
    if (IS_INTRESOURCE(name))
        return ClassKey(reinterpret_cast<LPCWSTR>(name));
    return Upper(Widen(name));
}

std::u16string ClassKeyW(LPCWSTR name) {
    return ClassKey(name);
}

}  // namespace user_internal

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(Extend(*windowClass), ClassName(windowClass->lpszClassName), false);
}

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
    if (windowClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(Extend(*windowClass), ClassName(windowClass->lpszClassName), true);
}

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
    // The size must match exactly, which turns away a structure with another layout before its
    // other members are read.
    if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WNDCLASSEXW extended = Extend(*windowClass);
    // Extend doesn't carry the small icon, so it is added here.
    extended.hIconSm = windowClass->hIconSm;
    return Register(extended, ClassName(windowClass->lpszClassName), false);
}

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
    if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(*windowClass, ClassName(windowClass->lpszClassName), true);
}

// The instance is ignored here and in GetClassInfo: classes share one table and are found by name
// or atom alone.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE /*instance*/) {
    return Unregister(user_internal::ClassKeyA(className));
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE /*instance*/) {
    return Unregister(user_internal::ClassKeyW(className));
}

BOOL GetClassInfoA(HINSTANCE /*instance*/, LPCSTR className, WNDCLASSA* windowClass) {
    return FillInfo(user_internal::ClassKeyA(className), windowClass);
}

BOOL GetClassInfoW(HINSTANCE /*instance*/, LPCWSTR className, WNDCLASSW* windowClass) {
    return FillInfo(user_internal::ClassKeyW(className), windowClass);
}

int GetClassNameA(HWND window, LPSTR buffer, int size) {
    const auto found = user_internal::Find(window);
    if (found == nullptr)
        return 0;
    // Narrowed before copying, so size and the returned length count narrow characters, not UTF-16
    // units.
    return CopyName(user_internal::Narrow(found->windowClass->name), buffer, size);
}

int GetClassNameW(HWND window, LPWSTR buffer, int size) {
    const auto found = user_internal::Find(window);
    if (found == nullptr)
        return 0;
    return CopyName(found->windowClass->name, buffer, size);
}

// The narrow and wide forms are the same, since the values are raw numbers and pointers with no
// text converted.
ULONG_PTR GetClassLongPtrA(HWND window, int index) {
    return GetClassData(window, index);
}
ULONG_PTR GetClassLongPtrW(HWND window, int index) {
    return GetClassData(window, index);
}
ULONG_PTR SetClassLongPtrA(HWND window, int index, LONG_PTR value) {
    return SetClassData(window, index, value);
}
ULONG_PTR SetClassLongPtrW(HWND window, int index, LONG_PTR value) {
    return SetClassData(window, index, value);
}

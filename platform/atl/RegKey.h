// CRegKey: the ATL registry-key class over the registry API, for callers that read and write
// their own keys (filters, preferences): the key is closed with the object, and each call
// answers the registry's own error code. The 8-bit forms, in the ANSI code page, as the
// module's callers use them.
#pragma once

#include <utility>

#include "platform/registry/Registry.h"

class CRegKey {
public:
    CRegKey() = default;
    ~CRegKey() { Close(); }
    CRegKey(CRegKey&& other) noexcept : m_hKey(std::exchange(other.m_hKey, nullptr)) {}
    CRegKey& operator=(CRegKey&& other) noexcept {
        if (this != &other) {
            Close();
            m_hKey = std::exchange(other.m_hKey, nullptr);
        }
        return *this;
    }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;

    operator HKEY() const { return m_hKey; }

    LONG Open(HKEY parent, LPCSTR keyName, REGSAM access = KEY_READ | KEY_WRITE) {
        HKEY opened = nullptr;
        const LONG status = RegOpenKeyExA(parent, keyName, 0, access, &opened);
        if (status == ERROR_SUCCESS) {
            Attach(opened);
        }
        return status;
    }
    // Opens the key, making it (and the keys above it) when it is missing.
    LONG Create(HKEY parent, LPCSTR keyName, REGSAM access = KEY_READ | KEY_WRITE,
                LPDWORD disposition = nullptr) {
        HKEY created = nullptr;
        const LONG status = RegCreateKeyExA(parent, keyName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            access, nullptr, &created, disposition);
        if (status == ERROR_SUCCESS) {
            Attach(created);
        }
        return status;
    }
    LONG Close() {
        LONG status = ERROR_SUCCESS;
        if (m_hKey != nullptr) {
            status = RegCloseKey(std::exchange(m_hKey, nullptr));
        }
        return status;
    }
    void Attach(HKEY key) {
        Close();
        m_hKey = key;
    }
    HKEY Detach() { return std::exchange(m_hKey, nullptr); }

    // A REG_SZ value into a buffer of *chars characters (the terminator counted); *chars is
    // set to the characters needed, the terminator included. ERROR_MORE_DATA when it does not fit.
    LONG QueryStringValue(LPCSTR valueName, LPSTR value, ULONG* chars) const {
        if (chars == nullptr) {
            return ERROR_INVALID_PARAMETER;
        }
        DWORD type = 0;
        DWORD size = *chars;
        const LONG status = RegQueryValueExA(m_hKey, valueName, nullptr, &type,
                                             reinterpret_cast<LPBYTE>(value), &size);
        if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) {
            return status;
        }
        if (type != REG_SZ) {
            return ERROR_INVALID_DATA;
        }
        *chars = size;
        return status;
    }
    LONG SetStringValue(LPCSTR valueName, LPCSTR value) {
        if (value == nullptr) {
            return ERROR_INVALID_PARAMETER;
        }
        DWORD length = 0;
        while (value[length] != '\0') {
            ++length;
        }
        return RegSetValueExA(m_hKey, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                              length + 1);
    }
    LONG QueryDWORDValue(LPCSTR valueName, DWORD& value) const {
        DWORD type = 0;
        DWORD read = 0;
        DWORD size = sizeof read;
        const LONG status = RegQueryValueExA(m_hKey, valueName, nullptr, &type,
                                             reinterpret_cast<LPBYTE>(&read), &size);
        if (status != ERROR_SUCCESS) {
            return status;
        }
        if (type != REG_DWORD || size != sizeof read) {
            return ERROR_INVALID_DATA;
        }
        value = read;
        return ERROR_SUCCESS;
    }
    LONG SetDWORDValue(LPCSTR valueName, DWORD value) {
        return RegSetValueExA(m_hKey, valueName, 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    LONG DeleteValue(LPCSTR valueName) { return RegDeleteValueA(m_hKey, valueName); }
    // Deletes a subkey that has no subkeys of its own.
    LONG DeleteSubKey(LPCSTR subKeyName) { return RegDeleteKeyA(m_hKey, subKeyName); }
    // Deletes a subkey with everything below it.
    LONG RecurseDeleteKey(LPCSTR subKeyName) { return RegDeleteTreeA(m_hKey, subKeyName); }
    // The name of the index-th subkey into a buffer of *chars characters.
    LONG EnumKey(DWORD index, LPSTR name, LPDWORD chars) const {
        return RegEnumKeyExA(m_hKey, index, name, chars, nullptr, nullptr, nullptr, nullptr);
    }

    HKEY m_hKey = nullptr;
};

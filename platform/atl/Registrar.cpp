// Running parsed registrar scripts against the registry.
#include "platform/atl/Registrar.h"

#include "platform/base/NameCompare.h"
#include "platform/base/NumberText.h"
#include "platform/registry/Registry.h"

namespace registrar {
namespace {

// Runs a parsed script tree against the registry in two passes. CheckScript first tries each name
// and value with the helpers that later do the work; then RegisterKey or UnregisterKey walks the
// tree again, passing each open key handle down as the parent of its subkeys. Text goes through
// Substitute on the way: KeyPath refuses names that name no key, and EncodeValue turns value text
// into registry bytes. RunScript joins the parser to these passes. Nothing is kept between calls.
bool SameName(const std::u16string& a, const std::u16string& b) {
    return EqualsNoCaseAscii(std::u16string_view(a), std::u16string_view(b));
}

// Anything but ClassesRoot maps to the current user, so a new ScriptRoot needs its own case here.
HKEY RootKey(ScriptRoot root) {
    return root == ScriptRoot::ClassesRoot ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER;
}

// A key name after substitution, as the registry path it names. A name made only of
// backslashes names no key and is refused.
bool KeyPath(const ScriptKey& key, const Replacements& replacements, std::u16string& path) {
    if (!Substitute(key.name, replacements, path))
        return false;
    // An empty path has no character to accept, so it is refused too. The parser rejects empty
    // names only before substitution; this check catches a name whose replacements all come out
    // empty, before it reaches RegDeleteTreeW.
    for (char16_t c : path) {
        if (c != u'\\')
            return true;
    }
    return false;
}

bool ParseNumber(const std::u16string& text, DWORD& number) {
    std::uint64_t value = 0;
    // The bound is the largest DWORD, so the cast below loses nothing.
    if (!ParseUnsignedNumber(std::u16string_view(text), 0xFFFFFFFFu, value))
        return false;
    number = static_cast<DWORD>(value);
    return true;
}

// A value's registry type and bytes after substitution; false when its text doesn't fit
// its type.
bool EncodeValue(const ScriptValue& value, const Replacements& replacements, DWORD& type,
                 std::vector<BYTE>& bytes) {
    std::u16string text;
    if (!Substitute(value.text, replacements, text))
        return false;
    bytes.clear();
    switch (value.type) {
        case ValueType::String: {
            type = REG_SZ;
            const BYTE* start = reinterpret_cast<const BYTE*>(text.c_str());
            // The terminator is stored with the text, as REG_SZ expects: "AB" becomes (2 + 1) * 2
            // = 6 bytes.
            bytes.assign(start, start + (text.size() + 1) * sizeof(char16_t));
            return true;
        }
        case ValueType::Number: {
            DWORD number = 0;
            if (!ParseNumber(text, number))
                return false;
            type = REG_DWORD;
            const BYTE* start = reinterpret_cast<const BYTE*>(&number);
            bytes.assign(start, start + sizeof(number));
            return true;
        }
        case ValueType::Binary:
            // Each byte takes two digits with nothing between them: "1027" gives 1 * 16 + 0 = 16
            // and 2 * 16 + 7 = 39. Empty text is accepted and gives a value of no bytes.
            if (text.size() % 2 != 0)
                return false;
            type = REG_BINARY;
            for (size_t i = 0; i < text.size(); i += 2) {
                int high = HexDigitValue(text[i]);
                int low = HexDigitValue(text[i + 1]);
                if (high < 0 || low < 0)
                    return false;
                bytes.push_back(static_cast<BYTE>(high * 16 + low));
            }
            return true;
    }
    return false;
}

// A null name writes the key's default value. Encoding comes before the write, so text that
// doesn't fit its type leaves the old value in place.
HRESULT SetValue(HKEY key, const char16_t* name, const ScriptValue& value,
                 const Replacements& replacements) {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
    if (!EncodeValue(value, replacements, type, bytes))
        return E_INVALIDARG;
    return HRESULT_FROM_WIN32(
        RegSetValueExW(key, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size())));
}

// Checks every name and value of a key entry before anything is written, so that a script
// that can't be run whole changes nothing.
bool CheckKey(const ScriptKey& key, const Replacements& replacements) {
    // These only receive results that are thrown away; success is all that counts here. Registry
    // errors can't be foreseen this way and may still stop a run midway.
    std::u16string text;
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
    if (!KeyPath(key, replacements, text))
        return false;
    if (key.defaultValue && !EncodeValue(*key.defaultValue, replacements, type, bytes))
        return false;
    for (const NamedValue& named : key.values) {
        // Unlike a key name, a value name may come out empty; the registry takes that as the
        // default value.
        if (!Substitute(named.name, replacements, text) ||
            !EncodeValue(named.value, replacements, type, bytes))
            return false;
    }
    // Subkeys under a Delete key are checked as well, although RegisterKey never reaches them.
    for (const ScriptKey& child : key.subkeys) {
        if (!CheckKey(child, replacements))
            return false;
    }
    return true;
}

// Has to run before the first change. Unregistering uses it too, so it needs the replacements used
// in value texts even though it writes no values.
bool CheckScript(const Script& script, const Replacements& replacements) {
    for (const RootBlock& block : script.roots) {
        for (const ScriptKey& key : block.keys) {
            if (!CheckKey(key, replacements))
                return false;
        }
    }
    return true;
}

HRESULT RegisterKey(HKEY parent, const ScriptKey& key, const Replacements& replacements) {
    std::u16string path;
    if (!KeyPath(key, replacements, path))
        return E_INVALIDARG;
    // ForceRemove clears the old tree so that no stale value or subkey survives the re-creation
    // below; Delete stops after clearing. A key that was not there counts as cleared.
    if (key.flag == KeyFlag::ForceRemove || key.flag == KeyFlag::Delete) {
        LONG status = RegDeleteTreeW(parent, path.c_str());
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            return HRESULT_FROM_WIN32(status);
        if (key.flag == KeyFlag::Delete)
            return S_OK;
    }
    HKEY opened = nullptr;
    // Opens the key if it exists, otherwise creates it along with missing keys in its path.
    // Without ForceRemove, existing values that the script doesn't name are kept.
    LONG status = RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &opened, nullptr);
    if (status != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(status);
    HRESULT hr = S_OK;
    if (key.defaultValue)
        hr = SetValue(opened, nullptr, *key.defaultValue, replacements);
    // Success is tested in the loop conditions instead of returning early, so that a failure skips
    // the remaining work but still reaches RegCloseKey.
    for (size_t i = 0; SUCCEEDED(hr) && i < key.values.size(); ++i) {
        std::u16string name;
        hr = Substitute(key.values[i].name, replacements, name)
                 ? SetValue(opened, name.c_str(), key.values[i].value, replacements)
                 : E_INVALIDARG;
    }
    for (size_t i = 0; SUCCEEDED(hr) && i < key.subkeys.size(); ++i)
        hr = RegisterKey(opened, key.subkeys[i], replacements);
    RegCloseKey(opened);
    return hr;
}

// Removes what a key entry wrote. NoRemove keys stay with their values; a plain key goes
// when no subkeys of anyone else remain under it; ForceRemove and Delete take the tree.
HRESULT UnregisterKey(HKEY parent, const ScriptKey& key, const Replacements& replacements) {
    std::u16string path;
    if (!KeyPath(key, replacements, path))
        return E_INVALIDARG;
    // The whole tree goes without a look at the script's subkeys, so a NoRemove key beneath this
    // one goes with it.
    if (key.flag == KeyFlag::ForceRemove || key.flag == KeyFlag::Delete) {
        LONG status = RegDeleteTreeW(parent, path.c_str());
        return (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND)
                   ? S_OK
                   : HRESULT_FROM_WIN32(status);
    }
    HKEY opened = nullptr;
    LONG status = RegOpenKeyExW(parent, path.c_str(), 0, KEY_ALL_ACCESS, &opened);
    if (status == ERROR_FILE_NOT_FOUND)
        return S_OK;
    if (status != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(status);
    HRESULT hr = S_OK;
    // Subkeys go first, because the count below decides whether this key may go. One failure
    // doesn't stop the others; the first failure code is kept.
    for (const ScriptKey& child : key.subkeys) {
        HRESULT childResult = UnregisterKey(opened, child, replacements);
        if (SUCCEEDED(hr))
            hr = childResult;
    }
    // Counts what is left after the script's own subkeys are removed. With two script subkeys, one
    // of them NoRemove, the count is 1 and this key stays with its values.
    DWORD subkeys = 0;
    status = RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(opened);
    if (key.flag == KeyFlag::NoRemove || status != ERROR_SUCCESS || subkeys != 0)
        return hr;
    status = RegDeleteTreeW(parent, path.c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND && SUCCEEDED(hr))
        hr = HRESULT_FROM_WIN32(status);
    return hr;
}

}  // namespace

// With MODULE set to a.dll, "%MODULE%,1" becomes "a.dll,1". The result is cleared first, so it
// must not be the same string as the text.
bool Substitute(const std::u16string& text, const Replacements& replacements,
                std::u16string& result) {
    result.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        char16_t c = text[pos];
        if (c != u'%') {
            result.push_back(c);
            ++pos;
            continue;
        }
        size_t close = text.find(u'%', pos + 1);
        if (close == std::u16string::npos)
            return false;
        // Adjacent percent signs are handled before the lookup, so "50%%" gives "50%" and an empty
        // name is never searched for.
        if (close == pos + 1) {
            result.push_back(u'%');
            pos += 2;
            continue;
        }
        std::u16string name = text.substr(pos + 1, close - pos - 1);
        const Replacement* found = nullptr;
        // The search runs to the end of the list, so the last of several entries with the same
        // name wins.
        for (const Replacement& replacement : replacements) {
            if (SameName(replacement.name, name))
                found = &replacement;
        }
        if (!found)
            return false;
        // Scanning resumes after the closing sign in the source text; percent signs inside the
        // value are not expanded again.
        result += found->value;
        pos = close + 1;
    }
    return true;
}

HRESULT RegisterScript(const Script& script, const Replacements& replacements) {
    if (!CheckScript(script, replacements))
        return E_INVALIDARG;
    for (const RootBlock& block : script.roots) {
        for (const ScriptKey& key : block.keys) {
            HRESULT hr = RegisterKey(RootKey(block.root), key, replacements);
            if (FAILED(hr))
                return hr;
        }
    }
    return S_OK;
}

HRESULT UnregisterScript(const Script& script, const Replacements& replacements) {
    if (!CheckScript(script, replacements))
        return E_INVALIDARG;
    HRESULT result = S_OK;
    for (const RootBlock& block : script.roots) {
        for (const ScriptKey& key : block.keys) {
            HRESULT hr = UnregisterKey(RootKey(block.root), key, replacements);
            // Later keys are still tried after a failure, and a later success doesn't hide the
            // first error.
            if (SUCCEEDED(result))
                result = hr;
        }
    }
    return result;
}

HRESULT RunScript(const char* text, size_t size, bool doRegister, const Replacements& replacements,
                  std::string* error) {
    Script script;
    // The parser needs a string to write to even when the caller passes no error pointer. The
    // caller's string is set only on a parse failure; later failures are told by the HRESULT
    // alone.
    std::string reason;
    if (!ParseScript(text, size, script, reason)) {
        if (error)
            *error = reason;
        return E_FAIL;
    }
    return doRegister ? RegisterScript(script, replacements)
                      : UnregisterScript(script, replacements);
}

}  // namespace registrar

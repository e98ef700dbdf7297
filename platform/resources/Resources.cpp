// Resource lookup over the bundle that a module handle carries.
#include "platform/resources/Resources.h"

#include <cstring>
#include <string>

#include "platform/codepage/CodePage.h"
#include "platform/loader/ModuleRecord.h"

namespace {

using resources::ResourceEntry;
using resources::ResourceId;

// Turns a Windows-style name argument into a ResourceId, in one of three forms: a number carried
// in the pointer, "#101" read as number 101, or a text. False means the argument can't name a
// resource.
template <typename Char>
bool ToId(const Char* name, ResourceId& id) {
    // Null must be caught first, because IS_INTRESOURCE also holds for it and would yield number
    // 0.
    if (!name)
        return false;
    if (IS_INTRESOURCE(name)) {
        id = ResourceId::Number(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
        return true;
    }
    std::u16string text;
    // Going through the unsigned type keeps a narrow byte such as 0xE9 at 0x00E9; a signed char
    // would widen to 0xFFE9.
    for (const Char* p = name; *p; ++p)
        text.push_back(static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(*p)));
    // A lone "#" stays a text. With more behind it, every character must be a digit, so "#12a" is
    // refused rather than looked up as text.
    if (text.size() > 1 && text[0] == u'#') {
        unsigned long value = 0;
        for (size_t i = 1; i < text.size(); ++i) {
            // Testing value before each multiplication keeps long digit runs from overflowing;
            // "#70000" passes 0xFFFF only on its last digit, so the check after the loop catches
            // it.
            if (text[i] < u'0' || text[i] > u'9' || value > 0xFFFF)
                return false;
            value = value * 10 + static_cast<unsigned long>(text[i] - u'0');
        }
        if (value > 0xFFFF)
            return false;
        id = ResourceId::Number(static_cast<WORD>(value));
        return true;
    }
    id = ResourceId::Text(text);
    return true;
}

// Linear search in stored order, so the first of two equal entries wins. The result points into
// the module's own list and lasts only as long as that entry stays in place.
const ResourceEntry* Find(HMODULE module, const ResourceId& name, const ResourceId& type) {
    if (!module)
        return nullptr;
    for (const ResourceEntry& entry : module->resources) {
        if (entry.type.Matches(type) && entry.name.Matches(name))
            return &entry;
    }
    return nullptr;
}

// The handle is the entry's address in disguise, which is why LoadResource and SizeofResource can
// ignore their module argument.
template <typename Char>
HRSRC FindAny(HMODULE module, const Char* name, const Char* type) {
    ResourceId nameId, typeId;
    if (!ToId(name, nameId) || !ToId(type, typeId))
        return nullptr;
    const ResourceEntry* entry = Find(module, nameId, typeId);
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
}

const ResourceEntry* EntryOf(HRSRC resource) {
    return reinterpret_cast<const ResourceEntry*>(resource);
}

// Finds string `id` in its block; false when the block or the string is missing. The
// block's bytes were checked only as a whole, so each length is checked here.
bool FindString(HINSTANCE instance, UINT id, const char16_t*& text, size_t& length) {
    // Without this check the cast to WORD would wrap, and id 65537 would find string 1.
    if (id > 0xFFFF)
        return false;
    WORD block = resources::StringBlockOf(static_cast<WORD>(id));
    const ResourceEntry* entry =
        Find(instance, ResourceId::Number(block), ResourceId::Number(resources::kTypeString));
    if (!entry)
        return false;
    const std::vector<BYTE>& bytes = entry->data;
    size_t pos = 0;
    // A block is 16 strings in a row, each a 16-bit little-endian length and then its UTF-16
    // units. There is no index, so reaching id 35 (35 % 16 = 3) means stepping over entries 0 to
    // 2.
    for (UINT index = 0; index < 16; ++index) {
        if (bytes.size() - pos < 2)
            return false;
        size_t count = static_cast<size_t>(bytes[pos] | (bytes[pos + 1] << 8));
        pos += 2;
        // pos never passes the end, so the subtraction can't wrap.
        if ((bytes.size() - pos) / 2 < count)
            return false;
        if (index == id % 16) {
            // A zero length marks an unused slot in the block, so an empty string counts as
            // missing.
            if (count == 0)
                return false;
            text = static_cast<const char16_t*>(static_cast<const void*>(bytes.data() + pos));
            length = count;
            return true;
        }
        pos += count * 2;
    }
    return false;
}

}  // namespace

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    return FindAny(module, name, type);
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    return FindAny(module, name, type);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    const ResourceEntry* entry = EntryOf(resource);
    if (!entry)
        return nullptr;
    // An empty resource still loads; its pointer is never read through.
    return const_cast<BYTE*>(entry->data.empty() ? reinterpret_cast<const BYTE*>(entry)
                                                 : entry->data.data());
}

// LoadResource already returned the address of the bytes, so there is nothing left to lock.
LPVOID LockResource(HGLOBAL loaded) {
    return loaded;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    const ResourceEntry* entry = EntryOf(resource);
    return entry ? static_cast<DWORD>(entry->data.size()) : 0;
}

BOOL FreeResource(HGLOBAL) {
    return FALSE;
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size) {
    if (!buffer || size < 0)
        return 0;
    const char16_t* text = nullptr;
    size_t length = 0;
    if (!FindString(instance, id, text, length)) {
        if (size > 0)
            buffer[0] = 0;
        return 0;
    }
    if (size == 0) {
        // The caller receives a pointer to the resource's own text, not terminated.
        std::memcpy(buffer, &text, sizeof(text));
        return static_cast<int>(length);
    }
    // One unit is kept for the terminator: with size 5, a text of 10 is cut to 4, and a text of 4
    // fits whole.
    size_t count = length < static_cast<size_t>(size) ? length : static_cast<size_t>(size) - 1;
    std::memcpy(buffer, text, count * sizeof(char16_t));
    buffer[count] = 0;
    return static_cast<int>(count);
}

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = 0;
    const char16_t* text = nullptr;
    size_t length = 0;
    if (!FindString(instance, id, text, length))
        return 0;
    // Windows-1252 is one byte a character, so the cut falls where the wide form's would.
    size_t count = length < static_cast<size_t>(size) ? length : static_cast<size_t>(size) - 1;
    int written = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(count), buffer,
                                      static_cast<int>(count), nullptr, nullptr);
    if (written < 0)
        written = 0;
    buffer[written] = 0;
    return written;
}

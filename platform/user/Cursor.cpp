// Cursors: one table of cursor objects for the process, system cursors made on first use, module
// cursors read from Windows' resource layouts, and the current cursor and position.
#include "platform/user/Cursor.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/ProcessSlots.h"
#include "platform/resources/Resources.h"
#include "platform/user/WindowTable.h"

namespace {

// Keeps cursor shapes in a process-wide table keyed by issued handles. LoadCursorA and LoadCursorW
// go through Load, which answers from a cache by module and name, or builds a system shape, or
// reads a module's group directory and then the image it picks. CreateCursor,
// CreateIconFromResourceEx and CopyCursor add unshared cursors, which DestroyCursor can remove;
// loaded ones are marked shared and stay, because the caches keep handing out their handles. The
// current cursor lives here too, while the position and each window's own cursor live in the
// window table.
struct CursorState {
    std::unordered_map<HCURSOR, std::shared_ptr<CursorShape>> cursors;
    std::map<std::pair<HINSTANCE, ULONG_PTR>, HCURSOR> sharedByName;  // numeric names only
    std::map<std::pair<HINSTANCE, std::u16string>, HCURSOR> sharedByText;
    std::unordered_map<HCURSOR, bool> shared;
    ULONG_PTR nextHandle = 0x20000;
    HCURSOR current = nullptr;
    int displayCount = 0;
};

CursorState& Cursors() {
    static CursorState* state = static_cast<CursorState*>(
        process_slots::Slot("user.cursors", []() -> void* { return new CursorState(); }));
    return *state;
}

// Handles start at 0x20000 and go up by 4, so the second cursor is 0x20004. A destroyed cursor's
// value is not issued again, so an old handle does not reach a newer cursor.
HCURSOR Add(std::shared_ptr<CursorShape> shape, bool shared) {
    auto& state = Cursors();
    const auto handle = reinterpret_cast<HCURSOR>(state.nextHandle);
    state.nextHandle += 4;
    state.cursors.emplace(handle, std::move(shape));
    state.shared[handle] = shared;
    return handle;
}

// Sets no error, leaving that to the caller. The shared pointer keeps the shape alive even if the
// cursor is destroyed meanwhile.
std::shared_ptr<CursorShape> Find(HCURSOR cursor) {
    const auto& cursors = Cursors().cursors;
    const auto found = cursors.find(cursor);
    return found == cursors.end() ? nullptr : found->second;
}

bool IsSystemId(ULONG_PTR id) {
    // The ids are not one continuous range (32647 is absent, for one), so they are listed.
    static constexpr WORD kIds[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                    32644, 32645, 32646, 32648, 32649, 32650, 32651};
    return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

// A system cursor: a 32 x 32 shape with its hotspot where Windows puts it (the arrow's tip at
// the top left, the cross and the I-beam at the centre); the masks are left empty.
std::shared_ptr<CursorShape> SystemShape(WORD id) {
    auto shape = std::make_shared<CursorShape>();
    shape->systemId = id;
    shape->size = SIZE{32, 32};
    // The sizing cursors 32642 to 32646 are centred too; the rest, such as the arrow 32512 and the
    // hand 32649, get 0, 0.
    const bool centred = id == 32513 || id == 32514 || id == 32515 || (id >= 32642 && id <= 32646);
    shape->hotspot = centred ? POINT{15, 15} : POINT{0, 0};
    return shape;
}

// Built byte by byte, low byte first, so the address needs no alignment: 02 01 reads as 0x0102.
WORD ReadWord(const BYTE* at) {
    return static_cast<WORD>(at[0] | (at[1] << 8));
}
DWORD ReadDword(const BYTE* at) {
    // Each byte is widened before its shift, so the top one is not shifted into the sign bit of an
    // int.
    return static_cast<DWORD>(at[0]) | (static_cast<DWORD>(at[1]) << 8) |
           (static_cast<DWORD>(at[2]) << 16) | (static_cast<DWORD>(at[3]) << 24);
}
LONG ReadLong(const BYTE* at) {
    return static_cast<LONG>(ReadDword(at));
}

// One bit per pixel, most significant first.
BYTE Bit(const BYTE* row, LONG x) {
    // Pixel 10 is in byte 1, shifted right by 7 - 2 = 5.
    return static_cast<BYTE>((row[x / 8] >> (7 - x % 8)) & 1);
}

// Goes from the name to the group directory, from there to the id of the best entry, and from that
// id to the RT_CURSOR image. A null result is turned into an error code by Load.
template <typename Char>
HCURSOR LoadFromModule(HINSTANCE module, const Char* name) {
    HRSRC group = nullptr;
    if constexpr (sizeof(Char) == 1)
        group = FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_GROUP_CURSOR));
    else
        group = FindResourceW(module, name, RT_GROUP_CURSOR);
    if (group == nullptr)
        return nullptr;
    const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
    const DWORD directorySize = SizeofResource(module, group);
    // The directory header is three WORDs; the entry count is the last of them, at offset 4.
    if (directory == nullptr || directorySize < 6)
        return nullptr;
    // Only as many entries as the directory's bytes hold count.
    std::vector<BYTE> checked(directory, directory + directorySize);
    const WORD count = ReadWord(checked.data() + 4);
    // Two entries need 6 + 28 = 34 bytes. This has to come before the lookup below, which reads as
    // many entries as the count says and is not given a size.
    if (directorySize < 6u + 14u * count)
        return nullptr;
    const int id = LookupIconIdFromDirectoryEx(checked.data(), FALSE, 0, 0, 0);
    if (id <= 0)
        return nullptr;
    HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(static_cast<WORD>(id)), RT_CURSOR);
    if (image == nullptr)
        return nullptr;
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, image)));
    const HCURSOR cursor =
        CreateIconFromResourceEx(bytes, SizeofResource(module, image), FALSE, 0x00030000, 0, 0, 0);
    if (cursor == nullptr)
        return nullptr;
    // The cursor was added by the call above, so the lookup finds it.
    auto shape = Find(cursor);
    shape->module = module;
    if (IS_INTRESOURCE(name))
        shape->resourceId = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    // CreateIconFromResourceEx adds its cursors unshared; marking this one keeps DestroyCursor
    // from removing a handle that Load is about to cache.
    Cursors().shared[cursor] = true;
    return cursor;
}

template <typename Char>
HCURSOR Load(HINSTANCE module, const Char* name) {
    auto& state = Cursors();
    if (name == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // A numeric name is a small number carried in the pointer, so it must be recognised before
    // anything reads it as text.
    if (IS_INTRESOURCE(name)) {
        const auto id = reinterpret_cast<ULONG_PTR>(name);
        const auto key = std::make_pair(module, id);
        if (const auto found = state.sharedByName.find(key); found != state.sharedByName.end())
            return found->second;
        HCURSOR cursor = nullptr;
        if (module == nullptr) {
            if (!IsSystemId(id)) {
                SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
                return nullptr;
            }
            cursor = Add(SystemShape(static_cast<WORD>(id)), true);
        } else {
            cursor = LoadFromModule(module, name);
        }
        if (cursor == nullptr) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        // Failures return before this line, so a name that could not be loaded is looked up afresh
        // next time.
        state.sharedByName.emplace(key, cursor);
        return cursor;
    }
    // The cache key is in upper case, so "Hand" and "HAND" give the same handle.
    std::u16string text;
    if constexpr (sizeof(Char) == 1)
        text = user_internal::Upper(user_internal::Widen(name));
    else
        text = user_internal::Upper(name);
    const auto key = std::make_pair(module, text);
    if (const auto found = state.sharedByText.find(key); found != state.sharedByText.end())
        return found->second;
    // System cursors have numeric names only, so a text name without a module fails.
    HCURSOR cursor = module != nullptr ? LoadFromModule(module, name) : nullptr;
    if (cursor == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    state.sharedByText.emplace(key, cursor);
    return cursor;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name) {
    return Load(module, name);
}

HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name) {
    return Load(module, name);
}

HCURSOR CreateCursor(HINSTANCE module, int hotspotX, int hotspotY, int width, int height,
                     const void* andPlane, const void* xorPlane) {
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || andPlane == nullptr ||
        xorPlane == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto shape = std::make_shared<CursorShape>();
    shape->module = module;
    shape->hotspot = POINT{hotspotX, hotspotY};
    shape->size = SIZE{width, height};
    // Rows are padded to 16 bits: a width of 16 takes 2 bytes, a width of 17 takes 4.
    const size_t rowBytes = static_cast<size_t>((width + 15) / 16 * 2);
    const auto* andBytes = static_cast<const BYTE*>(andPlane);
    const auto* xorBytes = static_cast<const BYTE*>(xorPlane);
    for (LONG y = 0; y < height; ++y) {
        for (LONG x = 0; x < width; ++x) {
            shape->andMask.push_back(Bit(andBytes + static_cast<size_t>(y) * rowBytes, x));
            shape->xorMask.push_back(Bit(xorBytes + static_cast<size_t>(y) * rowBytes, x));
        }
    }
    return Add(std::move(shape), false);
}

HICON CreateIconFromResourceEx(const BYTE* bytes, DWORD size, BOOL icon, DWORD /*version*/,
                               int /*width*/, int /*height*/, UINT /*flags*/) {
    // The hotspot's 4 bytes and the 40-byte bitmap header must be present before any field is
    // read.
    constexpr DWORD kHeader = 4 + 40;
    if (bytes == nullptr || icon || size < kHeader) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BYTE* info = bytes + 4;
    const DWORD headerSize = ReadDword(info);
    const LONG width = ReadLong(info + 4);
    const LONG doubledHeight = ReadLong(info + 8);
    const WORD planes = ReadWord(info + 12);
    const WORD bitCount = ReadWord(info + 14);
    const DWORD compression = ReadDword(info + 16);
    // Only an uncompressed 1-bit image passes. The height covers both masks, so it must be even
    // and at most 512; a negative one, which would mean top-down rows, is refused.
    if (headerSize != 40 || width <= 0 || width > 256 || doubledHeight <= 0 ||
        doubledHeight > 512 || doubledHeight % 2 != 0 || planes != 1 || bitCount != 1 ||
        compression != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const LONG height = doubledHeight / 2;
    // Rows are padded to 32 bits here, unlike CreateCursor's: a width of 32 takes 4 bytes, a width
    // of 33 takes 8.
    const size_t rowBytes = static_cast<size_t>((width + 31) / 32 * 4);
    const size_t maskBytes = rowBytes * static_cast<size_t>(height);
    const size_t paletteAt = 4 + 40;
    // For a 32 x 32 cursor the two colours start at 44, the XOR mask at 52 and the AND mask at
    // 180, each mask taking 128 bytes, so 308 bytes are needed.
    const size_t xorAt = paletteAt + 2 * 4;
    const size_t andAt = xorAt + maskBytes;
    // With this check done, the pixel loops below stay within the resource's bytes.
    if (andAt + maskBytes > size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto shape = std::make_shared<CursorShape>();
    shape->hotspot = POINT{ReadWord(bytes), ReadWord(bytes + 2)};
    shape->size = SIZE{width, height};
    shape->andMask.resize(static_cast<size_t>(width * height));
    shape->xorMask.resize(static_cast<size_t>(width * height));
    for (LONG y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const size_t row = static_cast<size_t>(height - 1 - y) * rowBytes;
        for (LONG x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(y * width + x);
            shape->xorMask[at] = Bit(bytes + xorAt + row, x);
            shape->andMask[at] = Bit(bytes + andAt + row, x);
        }
    }
    return Add(std::move(shape), false);
}

int LookupIconIdFromDirectoryEx(const BYTE* directory, BOOL icon, int width, int height,
                                UINT /*flags*/) {
    // The first WORD must be 0, and the second is 1 for icons and 2 for cursors. The caller must
    // make sure that the directory holds the entries it counts.
    if (directory == nullptr || ReadWord(directory) != 0 ||
        ReadWord(directory + 2) != (icon ? 1 : 2))
        return 0;
    const WORD count = ReadWord(directory + 4);
    if (width == 0)
        width = 32;
    if (height == 0)
        height = 32;
    int best = 0;
    long bestDistance = 0;
    for (WORD i = 0; i < count; ++i) {
        // Entries are 14 bytes each after the 6-byte header, with the image's resource id at
        // offset 12.
        const BYTE* entry = directory + 6 + 14 * i;
        // A cursor entry's height counts both masks.
        const long entryWidth = ReadWord(entry);
        const long entryHeight = icon ? ReadWord(entry + 2) : ReadWord(entry + 2) / 2;
        const long distance = std::labs(entryWidth - width) + std::labs(entryHeight - height);
        // The first entry is taken, then only a strictly nearer one, so a tie keeps the earlier.
        // Asked for 32 x 32, entries of 16 x 16 and 48 x 48 are both at distance 32 and the first
        // wins.
        if (best == 0 || distance < bestDistance) {
            best = ReadWord(entry + 12);
            bestDistance = distance;
        }
    }
    return best;
}

BOOL DestroyCursor(HCURSOR cursor) {
    auto& state = Cursors();
    if (Find(cursor) == nullptr) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return FALSE;
    }
    // Shared cursors (LoadCursor's) stay, as on Windows.
    if (state.shared[cursor])
        return TRUE;
    state.cursors.erase(cursor);
    state.shared.erase(cursor);
    // Otherwise GetCursor would go on returning a handle that is no longer in the table.
    if (state.current == cursor)
        state.current = nullptr;
    return TRUE;
}

HCURSOR CopyCursor(HCURSOR cursor) {
    const auto shape = Find(cursor);
    if (shape == nullptr) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return nullptr;
    }
    // The copy is unshared even when the original is shared, so it can be destroyed.
    return Add(std::make_shared<CursorShape>(*shape), false);
}

HCURSOR SetCursor(HCURSOR cursor) {
    auto& state = Cursors();
    // Null is accepted and means no cursor; an unknown handle leaves the current one as it was.
    if (cursor != nullptr && Find(cursor) == nullptr) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return nullptr;
    }
    const HCURSOR previous = std::exchange(state.current, cursor);
    const auto& delivering = user_internal::Table().delivering;
    // Messages can be sent while another is being handled; the last window in the list is the one
    // whose message is innermost.
    if (!delivering.empty()) {
        if (auto window = user_internal::Peek(delivering.back()))
            window->cursor = cursor;
    }
    return previous;
}

HCURSOR GetCursor() {
    return Cursors().current;
}

int ShowCursor(BOOL show) {
    auto& state = Cursors();
    // Calls add up: after two hides it takes two shows to get back to 0.
    state.displayCount += show ? 1 : -1;
    return state.displayCount;
}

BOOL SetCursorPos(int x, int y) {
    user_internal::Table().cursorPosition = POINT{x, y};
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *point = user_internal::Table().cursorPosition;
    return TRUE;
}

// Copies the whole shape, masks included, so the caller's record does not follow later changes.
BOOL GetCursorShape(HCURSOR cursor, CursorShape* shape) {
    const auto found = Find(cursor);
    if (found == nullptr || shape == nullptr) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return FALSE;
    }
    *shape = *found;
    return TRUE;
}

HCURSOR GetWindowCursor(HWND window) {
    const auto found = user_internal::Find(window);
    return found == nullptr ? nullptr : found->cursor;
}

BOOL SetWindowCursor(HWND window, HCURSOR cursor) {
    const auto found = user_internal::Find(window);
    if (found == nullptr)
        return FALSE;
    if (cursor != nullptr && Find(cursor) == nullptr) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return FALSE;
    }
    // The process's current cursor is left alone; this changes just what GetWindowCursor answers.
    found->cursor = cursor;
    return TRUE;
}

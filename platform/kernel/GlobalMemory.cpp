// Global memory blocks: a table from handle to block, with the lock count each block keeps.
#include "platform/kernel/GlobalMemory.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/ProcessSlots.h"

namespace {

// Keeps global memory blocks in one table, guarded by a mutex and keyed by handle; each entry owns
// its bytes. GlobalAlloc adds an entry and GlobalFree erases it, while locking, resizing and size
// queries reach it through WithBlock. A fixed block's handle is the address of its bytes, whereas
// a movable block's is a made-up number, so GlobalReAlloc can swap the bytes and keep the handle.
// It refuses to do so while locks are counted, which keeps pointers from GlobalLock valid.
struct Block {
    std::unique_ptr<BYTE[]> bytes;
    SIZE_T size = 0;
    UINT flags = 0;
    DWORD locks = 0;
};

struct Blocks {
    std::mutex lock;
    std::unordered_map<HGLOBAL, Block> byHandle;
    // Grows by 8 for each movable block and never goes back, so a freed handle is not given out
    // again by this counter.
    ULONG_PTR nextHandle = 0x40000;
};

// The slot's creator runs only if no one has made the table under this name yet; the static then
// spares further lookups. Copies sharing the slot must agree on the layout of Blocks.
Blocks& Table() {
    static Blocks* blocks = static_cast<Blocks*>(
        process_slots::Slot("kernel.global-memory", []() -> void* { return new Blocks(); }));
    return *blocks;
}

constexpr LONG kErrorNotLocked = 158;
// Larger than any block the process could use: refused before trying.
constexpr SIZE_T kLargestBlock = SIZE_T{1} << 40;

// Runs `action` on the block of `handle` under the table's lock; an unknown handle sets
// ERROR_INVALID_HANDLE and gives `unknown`.
template <typename Result, typename Action>
Result WithBlock(HGLOBAL handle, Result unknown, Action action) {
    // The mutex is not recursive and stays held while the action runs, so an action must not call
    // another function that takes it.
    Blocks& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.byHandle.find(handle);
    if (found == table.byHandle.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return unknown;
    }
    return action(found->second);
}

// Never an empty array, so even a block of 0 bytes has an address of its own.
std::unique_ptr<BYTE[]> Allocate(SIZE_T bytes, bool zero) {
    // nothrow turns a failed allocation into null, which callers report as an error code.
    std::unique_ptr<BYTE[]> memory(new (std::nothrow) BYTE[bytes == 0 ? 1 : bytes]);
    if (memory != nullptr && zero)
        std::fill_n(memory.get(), bytes == 0 ? 1 : bytes, BYTE{0});
    return memory;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    if (bytes > kLargestBlock) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Block block;
    // Allocated and filled before the table is locked, so a large block does not hold up other
    // threads.
    block.bytes = Allocate(bytes, (flags & GMEM_ZEROINIT) != 0);
    if (block.bytes == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    block.size = bytes;
    block.flags = flags;
    Blocks& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    HGLOBAL handle = nullptr;
    if ((flags & GMEM_MOVEABLE) != 0) {
        handle = reinterpret_cast<HGLOBAL>(table.nextHandle);
        table.nextHandle += 8;
    } else {
        // Must be read before the block is moved into the table, which empties `block.bytes`.
        handle = block.bytes.get();
    }
    table.byHandle.emplace(handle, std::move(block));
    return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags) {
    return WithBlock(handle, HGLOBAL{nullptr}, [&](Block& block) -> HGLOBAL {
        // A fixed block, or a locked movable one, would move under its holder's pointer.
        if ((block.flags & GMEM_MOVEABLE) == 0 || block.locks > 0) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        auto memory =
            bytes > kLargestBlock ? nullptr : Allocate(bytes, (flags & GMEM_ZEROINIT) != 0);
        // The old bytes are still in place here, so a failure leaves the block as it was.
        if (memory == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        // Growing from 10 to 16 bytes copies 10, and the last 6 are zero only if GMEM_ZEROINIT was
        // passed in this call; shrinking from 16 to 10 copies 10.
        std::copy_n(block.bytes.get(), std::min(block.size, bytes), memory.get());
        block.bytes = std::move(memory);
        block.size = bytes;
        return handle;
    });
}

LPVOID GlobalLock(HGLOBAL handle) {
    return WithBlock(handle, LPVOID{nullptr}, [](Block& block) -> LPVOID {
        ++block.locks;
        return block.bytes.get();
    });
}

BOOL GlobalUnlock(HGLOBAL handle) {
    return WithBlock(handle, BOOL{FALSE}, [](Block& block) -> BOOL {
        if (block.locks == 0) {
            SetLastError(kErrorNotLocked);
            return FALSE;
        }
        --block.locks;
        // After two locks the first unlock returns TRUE, the second FALSE with ERROR_SUCCESS, and
        // a third FALSE with kErrorNotLocked, so callers need the last error to read a FALSE.
        if (block.locks == 0) {
            SetLastError(ERROR_SUCCESS);
            return FALSE;
        }
        return TRUE;
    });
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    Blocks& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    // Erasing frees the bytes whatever the lock count, so pointers from GlobalLock end here too.
    if (table.byHandle.erase(handle) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return handle;
    }
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL handle) {
    return WithBlock(handle, SIZE_T{0}, [](const Block& block) { return block.size; });
}

HGLOBAL GlobalHandle(LPCVOID bytes) {
    Blocks& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    for (const auto& entry : table.byHandle) {
        // Only a block's first byte matches, not an address inside it, and the search goes through
        // the whole table.
        if (entry.second.bytes.get() == bytes)
            return entry.first;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

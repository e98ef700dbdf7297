// The process-wide registry of shared block pools: one pool per block size with its use count,
// sorted by block size, behind a critical section that exists while any pool does.
#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "module/util/BlockPool.h"

namespace {

struct RegistryEntry {
    int useCount;
    std::unique_ptr<BlockPool> pool;
};

struct BlockPoolRegistry {
    // The critical section is made by the first acquisition and deleted with the last pool, so
    // something that outlives it must keep one thread from entering it while another deletes
    // it: every acquisition and release holds this mutex around the section's whole use.
    std::mutex lifetime;
    std::unique_ptr<CRITICAL_SECTION> lock;
    std::vector<RegistryEntry> entries;  // sorted by block size
};

// Never destroyed: a map or set with static storage in any other file may give its pool back
// after this file's statics would have gone. It holds nothing once the last pool is released.
BlockPoolRegistry& Registry() {
    alignas(BlockPoolRegistry) static unsigned char storage[sizeof(BlockPoolRegistry)];
    static BlockPoolRegistry* const registry = ::new (storage) BlockPoolRegistry();
    return *registry;
}

std::vector<RegistryEntry>::iterator FindEntry(std::vector<RegistryEntry>& entries,
                                               std::size_t blockSize) {
    return std::lower_bound(entries.begin(), entries.end(), blockSize,
                            [](const RegistryEntry& entry, std::size_t size) {
                                return entry.pool->GetBlockSize() < size;
                            });
}

// The registry lock goes with the last pool.
void DeleteLockWhenEmpty(BlockPoolRegistry& registry) {
    if (registry.entries.empty() && registry.lock != nullptr) {
        DeleteCriticalSection(registry.lock.get());
        registry.lock.reset();
    }
}

BlockPool* AcquireLocked(BlockPoolRegistry& registry, std::size_t size) {
    const std::size_t blockSize = BlockPool::RoundBlockSize(size);
    if (blockSize == 0 || BlockPool::ChunkBytes(blockSize, BlockPool::kSharedChunkRequest) == 0)
        return nullptr;
    std::vector<RegistryEntry>& entries = registry.entries;
    const auto place = FindEntry(entries, blockSize);
    if (place != entries.end() && place->pool->GetBlockSize() == blockSize) {
        ++place->useCount;
        return place->pool.get();
    }
    const auto index = place - entries.begin();
    try {
        auto pool = std::make_unique<BlockPool>(blockSize, BlockPool::kSharedChunkRequest, true);
        if (entries.size() == entries.capacity())
            entries.reserve(std::max(entries.size() + 1, 2 * entries.capacity()));
        BlockPool* shared = pool.get();
        entries.insert(entries.begin() + index, RegistryEntry{1, std::move(pool)});
        return shared;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

BlockPool* AcquireBlockPool(std::size_t size) {
    BlockPoolRegistry& registry = Registry();
    std::lock_guard<std::mutex> lifetime(registry.lifetime);
    if (registry.lock == nullptr) {
        try {
            registry.lock = std::make_unique<CRITICAL_SECTION>();
            InitializeCriticalSection(registry.lock.get());
        } catch (const std::bad_alloc&) {
            registry.lock.reset();
            return nullptr;
        }
    }
    BlockPool* pool = nullptr;
    {
        CriticalSectionLock hold(*registry.lock);
        pool = AcquireLocked(registry, size);
    }
    DeleteLockWhenEmpty(registry);
    return pool;
}

void ReleaseBlockPool(BlockPool* pool) {
    BlockPoolRegistry& registry = Registry();
    std::lock_guard<std::mutex> lifetime(registry.lifetime);
    if (registry.lock == nullptr || pool == nullptr)
        return;
    {
        CriticalSectionLock hold(*registry.lock);
        std::vector<RegistryEntry>& entries = registry.entries;
        const auto entry = FindEntry(entries, pool->GetBlockSize());
        if (entry != entries.end() && entry->pool.get() == pool && --entry->useCount == 0) {
            entries.erase(entry);  // destroys the pool
            if (entries.empty())
                std::vector<RegistryEntry>().swap(entries);
        }
    }
    DeleteLockWhenEmpty(registry);
}

int BlockPoolUseCount(const BlockPool* pool) {
    BlockPoolRegistry& registry = Registry();
    std::lock_guard<std::mutex> lifetime(registry.lifetime);
    if (registry.lock == nullptr || pool == nullptr)
        return 0;
    CriticalSectionLock hold(*registry.lock);
    const auto entry = FindEntry(registry.entries, pool->GetBlockSize());
    return entry != registry.entries.end() && entry->pool.get() == pool ? entry->useCount : 0;
}

int BlockPoolRegistrySize() {
    BlockPoolRegistry& registry = Registry();
    std::lock_guard<std::mutex> lifetime(registry.lifetime);
    if (registry.lock == nullptr)
        return 0;
    CriticalSectionLock hold(*registry.lock);
    return static_cast<int>(registry.entries.size());
}

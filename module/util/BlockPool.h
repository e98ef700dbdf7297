// BlockPool: fixed-size blocks carved from chunks of about 16 KB, from which the module's ordered
// maps and sets take their nodes. Freed blocks wait in a 256-entry cache and go back to their
// chunks in address-sorted batches; an empty chunk returns to the heap at such a flush unless
// allocation is working from it. Shared pools, one per block size, come from AcquireBlockPool.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/kernel/CriticalSection.h"

class BlockPool {
public:
    static constexpr int kCacheSize = 256;
    // The chunk size every shared pool asks for.
    static constexpr std::size_t kSharedChunkRequest = 16384;

    // The block size a requested node size gets: up to 4 bytes the smallest block (which must
    // hold the free-list link, so it is pointer-sized on this port), else the next multiple of 16.
    static std::size_t RoundBlockSize(std::size_t requested);
    // The chunk size rule: the larger of 32 blocks and the request, taken to a power of two
    // (the next one up unless it is one already), minus 8 bytes.
    static std::size_t ChunkBytes(std::size_t blockSize, std::size_t requestedChunkBytes);

    // A pool of blocks of the rounded blockSize; locked pools guard Allocate and Free with
    // their own critical section.
    BlockPool(std::size_t blockSize, std::size_t requestedChunkBytes, bool locked);
    ~BlockPool();

    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // One block, or null when no new chunk can be had. Inline, with Free: a map pays one of the
    // two for every node.
    void* Allocate();
    // Gives a block of this pool back (into the cache; a full cache is flushed first).
    void Free(void* block);
    // Returns the cached blocks to their chunks, freeing chunks that are empty and not current.
    void Flush();
    // A new chunk, its free list threaded in address order; its index, or -1 when the memory
    // cannot be had.
    int AddChunk();

    std::size_t GetBlockSize() const { return blockSize_; }
    std::size_t GetChunkBytes() const { return chunkBytes_; }
    std::size_t GetBlocksPerChunk() const { return blocksPerChunk_; }
    int GetChunkCount() const { return static_cast<int>(chunks_.size()); }
    int GetCurrentChunk() const { return currentChunk_; }
    int GetCachedCount() const { return cachedCount_; }
    // Blocks of a chunk (in address order) that are handed out or waiting in the cache.
    int GetHandedOutCount(int chunkIndex) const;
    bool IsLocked() const { return lock_ != nullptr; }

private:
    struct FreeMemory {
        void operator()(std::byte* memory) const { std::free(memory); }
    };

    // One chunk: its memory, the head of its free list, and how many blocks it handed out.
    struct ChunkRecord {
        std::unique_ptr<std::byte, FreeMemory> base;
        void* freeHead = nullptr;
        int handedOut = 0;
    };

    // Enters the pool's lock for a scope when the pool has one.
    // Inline, so that entering a free section costs the allocation no call.
    class ScopedPoolLock {
    public:
        explicit ScopedPoolLock(CRITICAL_SECTION* section) : section_(section) {
            if (section_ != nullptr)
                EnterCriticalSection(section_);
        }
        ~ScopedPoolLock() {
            if (section_ != nullptr)
                LeaveCriticalSection(section_);
        }
        ScopedPoolLock(const ScopedPoolLock&) = delete;
        ScopedPoolLock& operator=(const ScopedPoolLock&) = delete;

    private:
        CRITICAL_SECTION* section_;
    };

    bool CurrentChunkHasFreeBlock() const {
        return currentChunk_ >= 0 && currentChunk_ < GetChunkCount() &&
               chunks_[static_cast<std::size_t>(currentChunk_)].freeHead != nullptr;
    }
    // A free block keeps the address of the next free block of its chunk in its first
    // pointer-sized word; copied bytewise, since no object lives in a free block.
    static void SetNextFreeBlock(void* block, void* next) {
        std::memcpy(block, &next, sizeof next);
    }
    // The head of a chunk's free list, which moves on to the next free block.
    static void* TakeFreeBlock(ChunkRecord& chunk) {
        void* block = chunk.freeHead;
        std::memcpy(&chunk.freeHead, block, sizeof chunk.freeHead);
        ++chunk.handedOut;
        return block;
    }
    // Allocate's way when the cache is empty: the current chunk, else the first chunk with a
    // free block, else a new one.
    void* AllocateFromChunksLocked();
    void FlushLocked();
    int AddChunkLocked();
    // The chunk whose base is the largest not above address, searched from chunk first on.
    int FindChunk(std::uintptr_t address, int first) const;
    std::uintptr_t LastBlockOf(const ChunkRecord& chunk) const;

    std::vector<ChunkRecord> chunks_;  // sorted by base address
    std::size_t blockSize_;
    std::size_t chunkBytes_;
    std::size_t blocksPerChunk_;
    int currentChunk_ = -1;
    std::array<void*, kCacheSize> cache_{};
    int cachedCount_ = 0;
    std::unique_ptr<CRITICAL_SECTION> lock_;
};

inline void* BlockPool::Allocate() {
    ScopedPoolLock hold(lock_.get());
    if (cachedCount_ > 0)
        return cache_[static_cast<std::size_t>(--cachedCount_)];  // last in, first out
    return AllocateFromChunksLocked();
}

inline void BlockPool::Free(void* block) {
    if (block == nullptr)
        return;
    ScopedPoolLock hold(lock_.get());
    if (cachedCount_ == kCacheSize)
        FlushLocked();
    cache_[static_cast<std::size_t>(cachedCount_++)] = block;
}

// Acquisition and release are safe from any thread, as are Allocate and Free of a shared pool;
// the registry lock is made by the first acquisition and dropped with the last pool.
//
// The shared pool for node size size, created on first use, with one more use counted; null
// only when the size is beyond any block or the pool cannot be made.
BlockPool* AcquireBlockPool(std::size_t size);
// Drops one use of a shared pool and destroys it with its last use. A pool that is not the
// registered one of its block size (or null, or any pool when none is registered) changes
// nothing.
void ReleaseBlockPool(BlockPool* pool);

// What the process-wide registry holds, for callers that check that pools are shared and given
// back: the uses of a registered pool (0 when it is not registered), and the number of pools.
int BlockPoolUseCount(const BlockPool* pool);
int BlockPoolRegistrySize();

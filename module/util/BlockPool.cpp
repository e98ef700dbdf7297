// One block pool: chunks from the C run-time heap, free lists threaded through their blocks,
// and the deferred-free cache that gives blocks back to their chunks in sorted batches.
#include "module/util/BlockPool.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <new>

#include "module/util/AllocationLimits.h"

namespace {

// Hands out fixed-size blocks from larger heap chunks and takes them back in batches. A freed
// block first rests in the cache, where the next allocation can reuse it; only a flush returns it
// to its chunk's free list, or frees the whole chunk. The chunk list stays sorted by base address,
// since both the flush and the insertion of a chunk search it by bisection. Chunks are known by
// index, so inserting or erasing one must also correct currentChunk_. Methods ending in Locked
// take no lock themselves.
std::uintptr_t AddressOf(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

}  // namespace

std::size_t BlockPool::RoundBlockSize(std::size_t requested) {
    // The original 4-byte blocks held a 32-bit link; here the link is a pointer wide.
    constexpr std::size_t kSmallestBlock = std::max<std::size_t>(4, sizeof(void*));
    if (requested <= 4)
        return kSmallestBlock;
    if (requested > annovex::util::kMaxAllocationBytes)
        return 0;
    // Rounds up to a multiple of 16: 5 gives 16, 16 stays 16, 24 gives 32. The limit check above
    // keeps the addition from wrapping.
    return (requested + 15) & ~std::size_t{15};
}

std::size_t BlockPool::ChunkBytes(std::size_t blockSize, std::size_t requestedChunkBytes) {
    if (blockSize == 0 || blockSize > annovex::util::kMaxAllocationBytes / 32 ||
        requestedChunkBytes > annovex::util::kMaxAllocationBytes)
        return 0;
    // With 16-byte blocks and a request of 16384, wanted is 16384 and the chunk gets 16376 bytes,
    // room for 1023 blocks. With 1024-byte blocks the 32-block minimum wins: 32768, less 8, holds
    // 31 blocks.
    const std::size_t wanted = std::max(32 * blockSize, requestedChunkBytes);
    std::size_t powerOfTwo = 1;
    while (powerOfTwo < wanted)
        powerOfTwo <<= 1;
    // The 8 bytes below the power of two leave room for the heap's own block header.
    return powerOfTwo - 8;
}

// Each size is computed from the one before, so the members must stay declared in this order. A
// refused size ends as zero blocks per chunk, which makes AddChunkLocked fail instead of dividing
// by zero here.
BlockPool::BlockPool(std::size_t blockSize, std::size_t requestedChunkBytes, bool locked)
    : blockSize_(RoundBlockSize(blockSize)),
      chunkBytes_(ChunkBytes(blockSize_, requestedChunkBytes)),
      blocksPerChunk_(blockSize_ == 0 ? 0 : chunkBytes_ / blockSize_) {
    if (locked) {
        lock_ = std::make_unique<CRITICAL_SECTION>();
        InitializeCriticalSection(lock_.get());
    }
}

BlockPool::~BlockPool() {
    if (cachedCount_ > 0)
        FlushLocked();
    currentChunk_ = -1;
    // Chunk memory goes back to the heap even if some of its blocks are still handed out, so no
    // block may be used after this.
    while (!chunks_.empty())
        chunks_.pop_back();  // last first
    if (lock_ != nullptr)
        DeleteCriticalSection(lock_.get());
}

void* BlockPool::AllocateFromChunksLocked() {
    const int chunkCount = GetChunkCount();
    if (CurrentChunkHasFreeBlock())
        return TakeFreeBlock(chunks_[static_cast<std::size_t>(currentChunk_)]);
    int chosen = -1;
    // The lowest-addressed chunk with a free block wins, because the list is in address order.
    for (int i = 0; i < chunkCount; ++i) {
        if (chunks_[static_cast<std::size_t>(i)].freeHead != nullptr) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0)
        chosen = AddChunkLocked();
    if (chosen < 0)
        return nullptr;
    currentChunk_ = chosen;
    return TakeFreeBlock(chunks_[static_cast<std::size_t>(currentChunk_)]);
}

void BlockPool::Flush() {
    ScopedPoolLock hold(lock_.get());
    FlushLocked();
}

int BlockPool::AddChunk() {
    ScopedPoolLock hold(lock_.get());
    return AddChunkLocked();
}

int BlockPool::GetHandedOutCount(int chunkIndex) const {
    if (chunkIndex < 0 || chunkIndex >= GetChunkCount())
        return 0;
    return chunks_[static_cast<std::size_t>(chunkIndex)].handedOut;
}

void BlockPool::FlushLocked() {
    const auto cacheBegin = cache_.begin();
    const auto cacheEnd = cacheBegin + cachedCount_;
    if (cachedCount_ > 1)
        std::sort(cacheBegin, cacheEnd, std::less<void*>());

    // Cached addresses now ascend, so each search can start at the chunk found last. After an
    // erase the same index already names the following chunk.
    int chunkIndex = 0;
    int runStart = 0;
    while (runStart < cachedCount_) {
        const std::uintptr_t first = AddressOf(cache_[static_cast<std::size_t>(runStart)]);
        chunkIndex = FindChunk(first, chunkIndex);
        assert(chunkIndex >= 0 && "a block given back that no chunk of this pool holds");
        if (chunkIndex < 0) {
            ++runStart;
            chunkIndex = 0;
            continue;
        }
        ChunkRecord& chunk = chunks_[static_cast<std::size_t>(chunkIndex)];
        const std::uintptr_t last = LastBlockOf(chunk);
        int runEnd = runStart + 1;
        // Sorting puts the blocks of one chunk side by side, so one search serves the whole run.
        while (runEnd < cachedCount_ && AddressOf(cache_[static_cast<std::size_t>(runEnd)]) <= last)
            ++runEnd;

        // Blocks in the cache still counted as handed out until this point.
        chunk.handedOut -= runEnd - runStart;
        const bool currentSet = currentChunk_ >= 0 && currentChunk_ < GetChunkCount();
        // A dropped chunk needs no relinking, as its free list lies inside the memory being freed.
        if (chunk.handedOut == 0 && currentSet && chunkIndex != currentChunk_) {
            chunks_.erase(chunks_.begin() + chunkIndex);  // its memory goes back to the heap
            if (currentChunk_ > chunkIndex)
                --currentChunk_;
        } else {
            // Pushing in ascending order leaves the highest address at the head: A, B, C come out
            // again as C, B, A.
            for (int k = runStart; k < runEnd; ++k) {
                void* block = cache_[static_cast<std::size_t>(k)];
                SetNextFreeBlock(block, chunk.freeHead);
                chunk.freeHead = block;
            }
        }
        runStart = runEnd;
    }
    cachedCount_ = 0;
}

int BlockPool::AddChunkLocked() {
    if (blocksPerChunk_ == 0)
        return -1;
    std::unique_ptr<std::byte, FreeMemory> memory(
        static_cast<std::byte*>(std::malloc(chunkBytes_)));
    if (memory == nullptr)
        return -1;
    const std::uintptr_t base = AddressOf(memory.get());
    const auto place = std::lower_bound(chunks_.begin(), chunks_.end(), base,
                                        [](const ChunkRecord& chunk, std::uintptr_t address) {
                                            return AddressOf(chunk.base.get()) < address;
                                        });
    // Kept as a number because the reserve below may invalidate the iterator.
    const auto index = place - chunks_.begin();
    if (chunks_.size() == chunks_.capacity()) {
        try {
            chunks_.reserve(std::max(chunks_.size() + 1, 2 * chunks_.capacity()));
        } catch (const std::bad_alloc&) {
            return -1;
        }
    }
    std::byte* blocks = memory.get();
    ChunkRecord record;
    record.freeHead = blocks;
    record.base = std::move(memory);
    chunks_.insert(chunks_.begin() + index, std::move(record));

    for (std::size_t b = 0; b < blocksPerChunk_; ++b) {
        std::byte* block = blocks + b * blockSize_;
        SetNextFreeBlock(block, b + 1 < blocksPerChunk_ ? block + blockSize_ : nullptr);
    }
    // The current chunk stays the same chunk when the new one sorts below it.
    if (currentChunk_ >= index)
        ++currentChunk_;
    return static_cast<int>(index);
}

int BlockPool::FindChunk(std::uintptr_t address, int first) const {
    const auto begin = chunks_.begin() + first;
    // Searching for the first base above the address lets a chunk's very first block, equal to its
    // base, match its own chunk.
    const auto above = std::upper_bound(begin, chunks_.end(), address,
                                        [](std::uintptr_t value, const ChunkRecord& chunk) {
                                            return value < AddressOf(chunk.base.get());
                                        });
    if (above == begin)
        return -1;
    return static_cast<int>(above - chunks_.begin()) - 1;
}

std::uintptr_t BlockPool::LastBlockOf(const ChunkRecord& chunk) const {
    return AddressOf(chunk.base.get()) + (blocksPerChunk_ - 1) * blockSize_;
}

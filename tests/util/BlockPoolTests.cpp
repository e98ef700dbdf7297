// Block pools: size rounding, the chunk size rule, allocation from chunks and the cache, the
// batched return of freed blocks, and the shared registry's use counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "module/util/BlockPool.h"

namespace {

std::uintptr_t Address(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

TEST(BlockPoolTests, SizesRoundToTheSmallestBlockOrMultiplesOf16) {
    const std::size_t smallest = sizeof(void*) > 4 ? sizeof(void*) : 4;
    const std::pair<std::size_t, std::size_t> cases[] = {
        {0, smallest}, {1, smallest}, {4, smallest}, {5, 16},  {16, 16},
        {17, 32},      {20, 32},      {24, 32},      {32, 32}, {33, 48},
    };
    for (const auto& [requested, expected] : cases)
        EXPECT_EQ(BlockPool::RoundBlockSize(requested), expected) << "size " << requested;
}

TEST(BlockPoolTests, ChunksArePowersOfTwoLess8) {
    struct Case {
        std::size_t blockSize, requested, chunkBytes, blocksPerChunk;
    };
    const Case cases[] = {
        {32, 16384, 16376, 511},                           // a power of two already
        {48, 16384, 16376, 341}, {512, 16384, 16376, 31},  // 32 blocks make exactly the request
        {528, 16384, 32760, 62},  // 32 blocks exceed it: the next power of two
        {16, 100, 504, 31},       // 32 blocks exceed a small request
        {16, 5000, 8184, 511},    // not a power of two: the next one up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.blockSize << ", request " << c.requested);
        EXPECT_EQ(BlockPool::ChunkBytes(c.blockSize, c.requested), c.chunkBytes);
        const BlockPool pool(c.blockSize, c.requested, false);
        EXPECT_EQ(pool.GetBlockSize(), c.blockSize);
        EXPECT_EQ(pool.GetChunkBytes(), c.chunkBytes);
        EXPECT_EQ(pool.GetBlocksPerChunk(), c.blocksPerChunk);
        EXPECT_EQ(pool.GetChunkCount(), 0);
        EXPECT_EQ(pool.GetCurrentChunk(), -1);
    }
}

// Sizes whose blocks or chunks no allocation could hold give no pool and no block, instead of
// a chunk size that wrapped around.
TEST(BlockPoolTests, SizesBeyondAnyChunkAreRefused) {
    const std::size_t huge[] = {std::size_t{0x7FFFFFFF} / 32 + 16, std::size_t{0x80000000},
                                SIZE_MAX - 3, SIZE_MAX};
    for (std::size_t size : huge) {
        SCOPED_TRACE(size);
        EXPECT_EQ(BlockPool::ChunkBytes(BlockPool::RoundBlockSize(size), 16384), 0u);
        EXPECT_EQ(AcquireBlockPool(size), nullptr);
        BlockPool pool(size, 16384, false);
        EXPECT_EQ(pool.Allocate(), nullptr);
        EXPECT_EQ(pool.GetChunkCount(), 0);
    }
    EXPECT_EQ(BlockPool::ChunkBytes(0, 0), 0u);
    EXPECT_EQ(BlockPoolRegistrySize(), 0);
}

TEST(BlockPoolTests, AllocationWalksAChunkInAddressOrderThenAddsOne) {
    BlockPool pool(20, BlockPool::kSharedChunkRequest, false);
    ASSERT_EQ(pool.GetBlocksPerChunk(), 511u);
    std::vector<void*> blocks;
    for (int i = 0; i < 511; ++i)
        blocks.push_back(pool.Allocate());
    EXPECT_EQ(pool.GetChunkCount(), 1);
    EXPECT_EQ(pool.GetHandedOutCount(0), 511);
    for (std::size_t i = 1; i < blocks.size(); ++i)
        ASSERT_EQ(Address(blocks[i]), Address(blocks[i - 1]) + 32) << "block " << i;
    for (void* block : blocks)
        std::memset(block, 0xAB, 32);  // every block is usable in full

    void* next = pool.Allocate();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pool.GetChunkCount(), 2);
    EXPECT_EQ(pool.GetHandedOutCount(pool.GetCurrentChunk()), 1);
    for (void* block : blocks)
        pool.Free(block);
    pool.Free(next);
}

TEST(BlockPoolTests, CachedBlocksComeBackLastInFirstOut) {
    BlockPool pool(32, BlockPool::kSharedChunkRequest, false);
    void* first = pool.Allocate();
    void* second = pool.Allocate();
    pool.Free(first);
    pool.Free(second);
    EXPECT_EQ(pool.GetCachedCount(), 2);
    EXPECT_EQ(pool.GetHandedOutCount(0), 2);  // cached blocks are not back in their chunk yet
    EXPECT_EQ(pool.Allocate(), second);
    EXPECT_EQ(pool.Allocate(), first);
    EXPECT_EQ(pool.GetCachedCount(), 0);
    pool.Free(first);
    pool.Free(second);
}

TEST(BlockPoolTests, TheFreeAfter256FlushesTheCacheFirst) {
    BlockPool pool(32, BlockPool::kSharedChunkRequest, false);
    std::vector<void*> blocks;
    for (int i = 0; i < 257; ++i)
        blocks.push_back(pool.Allocate());
    for (int i = 0; i < 256; ++i)
        pool.Free(blocks[static_cast<std::size_t>(i)]);
    EXPECT_EQ(pool.GetCachedCount(), 256);
    EXPECT_EQ(pool.GetHandedOutCount(0), 257);

    pool.Free(blocks[256]);
    EXPECT_EQ(pool.GetCachedCount(), 1);
    EXPECT_EQ(pool.GetHandedOutCount(0), 1);

    // The flushed blocks are reused from the chunk before any new chunk is taken.
    std::set<void*> reused;
    for (int i = 0; i < 1 + 256 + 254; ++i)
        reused.insert(pool.Allocate());
    EXPECT_EQ(reused.size(), 511u);
    EXPECT_EQ(pool.GetChunkCount(), 1);
    for (void* block : reused)
        pool.Free(block);
}

TEST(BlockPoolTests, EmptyChunksReturnAtAFlushExceptTheCurrentOne) {
    std::vector<void*> blocks;
    {
        BlockPool pool(32, BlockPool::kSharedChunkRequest, false);
        for (int i = 0; i < 3 * 511; ++i)
            blocks.push_back(pool.Allocate());
        ASSERT_EQ(pool.GetChunkCount(), 3);
        const int current = pool.GetCurrentChunk();
        EXPECT_EQ(pool.GetHandedOutCount(current), 511);

        for (void* block : blocks)
            pool.Free(block);
        pool.Flush();
        EXPECT_EQ(pool.GetCachedCount(), 0);
        EXPECT_EQ(pool.GetChunkCount(), 1);  // only the current chunk is kept
        EXPECT_EQ(pool.GetCurrentChunk(), 0);
        EXPECT_EQ(pool.GetHandedOutCount(0), 0);

        // The kept chunk serves again in full.
        std::set<void*> again;
        for (int i = 0; i < 511; ++i)
            again.insert(pool.Allocate());
        EXPECT_EQ(again.size(), 511u);
        EXPECT_EQ(pool.GetChunkCount(), 1);
        for (void* block : again)
            pool.Free(block);
        pool.Flush();
        EXPECT_EQ(pool.GetChunkCount(), 1);
    }  // the sanitizers check that destruction gives the last chunk back
}

TEST(BlockPoolTests, PoolsOfSizesThatRoundAlikeAreShared) {
    const int poolsBefore = BlockPoolRegistrySize();
    BlockPool* first = AcquireBlockPool(20);
    BlockPool* second = AcquireBlockPool(24);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetBlockSize(), 32u);
    EXPECT_EQ(BlockPoolUseCount(first), 2);
    EXPECT_TRUE(first->IsLocked());
    EXPECT_EQ(first->GetChunkBytes(), 16376u);

    BlockPool* larger = AcquireBlockPool(40);
    EXPECT_NE(larger, first);
    EXPECT_EQ(larger->GetBlockSize(), 48u);
    EXPECT_EQ(larger->GetBlocksPerChunk(), 341u);
    EXPECT_EQ(BlockPoolRegistrySize(), poolsBefore + 2);

    ReleaseBlockPool(larger);
    ReleaseBlockPool(second);
    EXPECT_EQ(BlockPoolUseCount(first), 1);
    void* block = first->Allocate();
    first->Free(block);
    ReleaseBlockPool(first);
    EXPECT_EQ(BlockPoolRegistrySize(), poolsBefore);
}

TEST(BlockPoolTests, ReleasingAPoolThatIsNotRegisteredChangesNothing) {
    BlockPool stranger(32, BlockPool::kSharedChunkRequest, false);
    ReleaseBlockPool(&stranger);  // nothing registered at all
    ReleaseBlockPool(nullptr);

    BlockPool* shared = AcquireBlockPool(32);
    const int pools = BlockPoolRegistrySize();
    ReleaseBlockPool(&stranger);  // same block size, not the registered pool
    BlockPool otherSize(64, BlockPool::kSharedChunkRequest, false);
    ReleaseBlockPool(&otherSize);
    EXPECT_EQ(BlockPoolUseCount(shared), 1);
    EXPECT_EQ(BlockPoolUseCount(&stranger), 0);
    EXPECT_EQ(BlockPoolRegistrySize(), pools);
    ReleaseBlockPool(shared);
}

// Shared pools take their own lock around Allocate and Free, so threads may share one.
TEST(BlockPoolTests, ASharedPoolServesSeveralThreads) {
    BlockPool* pool = AcquireBlockPool(48);
    ASSERT_NE(pool, nullptr);
    std::vector<std::thread> workers;
    std::vector<int> corrupted(4, 0);
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([pool, t, &corrupted] {
            for (int round = 0; round < 20; ++round) {
                std::vector<unsigned char*> mine;
                for (int i = 0; i < 700; ++i) {
                    auto* block = static_cast<unsigned char*>(pool->Allocate());
                    std::memset(block, t + 1, 48);
                    mine.push_back(block);
                }
                for (unsigned char* block : mine) {
                    for (int b = 0; b < 48; ++b)
                        corrupted[static_cast<std::size_t>(t)] += block[b] != t + 1;
                    pool->Free(block);
                }
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(corrupted, std::vector<int>(4, 0));
    ReleaseBlockPool(pool);
}

// Containers may be made and dropped on several threads at once: the registry's lock must stay
// valid while any thread acquires or releases, also as the last pool goes and the first returns.
TEST(BlockPoolTests, ThreadsAcquireAndReleaseSharedPoolsTogether) {
    ASSERT_EQ(BlockPoolRegistrySize(), 0) << "the registry must start empty to be emptied";
    std::vector<std::thread> workers;
    std::vector<int> missing(4, 0);
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([t, &missing] {
            const std::size_t size = 16 * static_cast<std::size_t>(t + 1);
            for (int round = 0; round < 2000; ++round) {
                BlockPool* pool = AcquireBlockPool(size);
                if (pool == nullptr || pool->GetBlockSize() != size) {
                    ++missing[static_cast<std::size_t>(t)];
                    continue;
                }
                pool->Free(pool->Allocate());
                ReleaseBlockPool(pool);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(missing, std::vector<int>(4, 0));
    EXPECT_EQ(BlockPoolRegistrySize(), 0);
}

}  // namespace

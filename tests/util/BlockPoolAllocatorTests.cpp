// Ordered maps and sets on the block pool allocator: they behave as the standard ones under
// many inserts and erases, hold the pool of their node size while they live, share it with
// containers of nodes that round alike, and give it back when destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "module/util/BlockPoolAllocator.h"

namespace {

TEST(BlockPoolAllocatorTests, MapMatchesTheStandardMapUnderManyInsertsAndErases) {
    const int poolsBefore = BlockPoolRegistrySize();
    {
        PooledMap<int, std::string> pooled;
        std::map<int, std::string> reference;
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> key(0, 4999);
        for (int step = 0; step < 60000; ++step) {
            const int k = key(random);
            if (step % 3 == 2) {
                EXPECT_EQ(pooled.erase(k), reference.erase(k));
            } else {
                const std::string value = "value " + std::to_string(step);
                pooled[k] = value;
                reference[k] = value;
            }
        }
        ASSERT_EQ(pooled.size(), reference.size());
        EXPECT_TRUE(std::equal(pooled.begin(), pooled.end(), reference.begin()));

        PooledMap<int, std::string> copy(pooled);
        PooledMap<int, std::string> moved(std::move(pooled));
        EXPECT_TRUE(std::equal(copy.begin(), copy.end(), reference.begin(), reference.end()));
        EXPECT_TRUE(std::equal(moved.begin(), moved.end(), reference.begin(), reference.end()));
        moved.swap(copy);
        copy.clear();
        EXPECT_EQ(moved.size(), reference.size());
    }
    EXPECT_EQ(BlockPoolRegistrySize(), poolsBefore);
}

// Only node pools appear in the registry while the containers live: their count shows which
// containers share one.
TEST(BlockPoolAllocatorTests, SetsHoldTheirNodePoolWhileTheyLive) {
    const int poolsBefore = BlockPoolRegistrySize();
    {
        PooledSet<int> first;
        EXPECT_EQ(BlockPoolRegistrySize(), poolsBefore + 1);
        for (int i = 0; i < 5000; ++i)
            first.insert(i * 7 % 5003);
        for (int i = 0; i < 5000; i += 2)
            first.erase(i * 7 % 5003);
        EXPECT_EQ(first.size(), 2500u);

        // int and unsigned nodes are the same size: one pool for both sets.
        PooledSet<unsigned> second{1u, 2u, 3u};
        EXPECT_EQ(BlockPoolRegistrySize(), poolsBefore + 1);

        // A map of larger values has nodes of another size class.
        PooledMap<int, std::pair<double, double>> wide{{1, {2.0, 3.0}}};
        EXPECT_EQ(BlockPoolRegistrySize(), poolsBefore + 2);

        PooledSet<int> copy(first);
        EXPECT_TRUE(std::equal(copy.begin(), copy.end(), first.begin(), first.end()));
        EXPECT_EQ(BlockPoolRegistrySize(), poolsBefore + 2);
    }
    EXPECT_EQ(BlockPoolRegistrySize(), poolsBefore);
}

}  // namespace

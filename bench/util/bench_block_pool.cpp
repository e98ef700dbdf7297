// An ordered map of 100,000 nodes filled and then emptied, with its nodes from the shared block
// pools and from the default allocator, side by side in one run, and in alternation for a ratio
// that a busy machine disturbs little (the thread's processor time). Beside them stand two
// limits: nodes from an arena that costs nothing (a pointer bump, no freeing), laid out as the
// pool lays them, so the default map's time over the arena map's is the most a pool of this
// layout could gain here; and the pool's own algorithm without its lock, which shows what the
// lock costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "bench/support/PairedRatio.h"
#include "module/util/BlockPoolAllocator.h"

namespace {

constexpr int kNodes = 100000;

// The same keys for both maps, so they build and take apart the same tree: in ascending
// order (argument 0) or shuffled (argument 1).
std::vector<int> Keys(bool shuffled) {
    std::vector<int> keys(kNodes);
    std::iota(keys.begin(), keys.end(), 0);
    if (shuffled)
        std::shuffle(keys.begin(), keys.end(), std::mt19937(2026));
    return keys;
}

// The arena: blocks of the pool's size for one map's nodes, handed out in address order through
// chunks of the pool's chunk size (made once, kept), all taken back before each fill, so its
// nodes lie as a fresh pool lays them. One contiguous block would not do as the limit: nodes
// packed through one block made the tree's own walk slower than the default map's (ascending
// keys: 0.78..0.98 of the default's time), so layout rather than allocation decided.
class NodeArena {
public:
    static void Reset() {
        chunk_ = 0;
        used_ = 0;
    }
    static void* Take(std::size_t bytes) {
        const std::size_t block = BlockPool::RoundBlockSize(bytes);
        const std::size_t chunkBytes = BlockPool::ChunkBytes(block, BlockPool::kSharedChunkRequest);
        if (used_ + block > chunkBytes) {
            ++chunk_;
            used_ = 0;
        }
        if (chunk_ == chunks_.size())
            chunks_.emplace_back(static_cast<std::byte*>(std::malloc(chunkBytes)));
        if (chunks_[chunk_] == nullptr)
            throw std::bad_alloc();
        void* taken = chunks_[chunk_].get() + used_;
        used_ += block;
        return taken;
    }
    static void Give(void*) {}

private:
    struct FreeChunk {
        void operator()(std::byte* chunk) const { std::free(chunk); }
    };
    static inline std::vector<std::unique_ptr<std::byte, FreeChunk>> chunks_;
    static inline std::size_t chunk_ = 0;
    static inline std::size_t used_ = 0;
};

// The pool's own algorithm without its lock: one unshared, unlocked pool of the same block and
// chunk sizes, made for the size of the first block asked of it (one map's nodes).
class UnlockedPool {
public:
    static void* Take(std::size_t bytes) {
        void* block = Pool(bytes).Allocate();
        if (block == nullptr)
            throw std::bad_alloc();
        return block;
    }
    static void Give(void* block) { Pool(0).Free(block); }

private:
    static BlockPool& Pool(std::size_t bytes) {
        static BlockPool pool(bytes, BlockPool::kSharedChunkRequest, false);
        return pool;
    }
};

// A map allocator over one of the node sources above.
template <typename T, typename Source>
struct SourceAllocator {
    using value_type = T;
    SourceAllocator() = default;
    template <typename U>
    SourceAllocator(const SourceAllocator<U, Source>&) {}  // NOLINT: rebinding converts
    T* allocate(std::size_t n) { return static_cast<T*>(Source::Take(n * sizeof(T))); }
    void deallocate(T* pointer, std::size_t) { Source::Give(pointer); }
    template <typename U>
    bool operator==(const SourceAllocator<U, Source>&) const {
        return true;
    }
    template <typename U>
    bool operator!=(const SourceAllocator<U, Source>&) const {
        return false;
    }
};

template <typename Source>
using SourceMap =
    std::map<int, int, std::less<int>, SourceAllocator<std::pair<const int, int>, Source>>;
using ArenaMap = SourceMap<NodeArena>;
using UnlockedPoolMap = SourceMap<UnlockedPool>;

template <typename Map>
void FillAndEmpty(const std::vector<int>& keys) {
    Map map;
    for (int key : keys)
        map.emplace(key, key);
    for (int key : keys)
        map.erase(key);
    benchmark::DoNotOptimize(map);
}

template <typename Map>
void InsertThenErase(benchmark::State& state) {
    const std::vector<int> keys = Keys(state.range(0) != 0);
    for (auto _ : state)
        FillAndEmpty<Map>(keys);
    state.SetItemsProcessed(state.iterations() * kNodes);
}

// One fill and empty of a fresh map, for a side of a pair.
template <typename Map>
bool FillAndEmptyOnce(const std::vector<int>& keys) {
    NodeArena::Reset();
    FillAndEmpty<Map>(keys);
    return true;
}

// Each iteration times both maps back to back; the counter is the median of the first map's
// time over the second's.
template <typename Slower, typename Faster>
void MapPair(benchmark::State& state, const char* counter) {
    if (state.range(1) != 0)
        std::thread([] {}).join();  // the process is multi-threaded from now on, as the host is
    const std::vector<int> keys = Keys(state.range(0) != 0);
    const PooledMap<int, int> keepsPool;
    PairedRatio(
        state, counter, [&keys] { return FillAndEmptyOnce<Slower>(keys); },
        [&keys] { return FillAndEmptyOnce<Faster>(keys); });
    state.SetItemsProcessed(state.iterations() * 2 * kNodes);
}

void BM_MapInsertErase_DefaultOverPool(benchmark::State& state) {
    MapPair<std::map<int, int>, PooledMap<int, int>>(state, "default_over_pool");
}

// The limit the pool stands beside: no allocation cost at all, nodes packed as the pool packs
// them.
void BM_MapInsertErase_DefaultOverArena(benchmark::State& state) {
    MapPair<std::map<int, int>, ArenaMap>(state, "default_over_arena");
}

// What the pool's lock costs: the same pool algorithm, unlocked.
void BM_MapInsertErase_DefaultOverUnlockedPool(benchmark::State& state) {
    MapPair<std::map<int, int>, UnlockedPoolMap>(state, "default_over_unlocked_pool");
}

void BM_MapInsertErase_BlockPool(benchmark::State& state) {
    // One map alive outside the loop keeps the node pool, as the module's long-lived maps do.
    const PooledMap<int, int> keepsPool;
    InsertThenErase<PooledMap<int, int>>(state);
}

void BM_MapInsertErase_DefaultAllocator(benchmark::State& state) {
    InsertThenErase<std::map<int, int>>(state);
}

BENCHMARK(BM_MapInsertErase_BlockPool)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapInsertErase_DefaultAllocator)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Arguments: keys ascending (0) or shuffled (1); a process that never had a second thread (0),
// where glibc's malloc takes no locks, or one that had (1), as the host is. The second kind
// runs last: a process stays multi-threaded once it was.
BENCHMARK(BM_MapInsertErase_DefaultOverArena)
    ->Args({0, 0})
    ->Args({1, 0})
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapInsertErase_DefaultOverPool)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapInsertErase_DefaultOverUnlockedPool)
    ->Args({0, 1})
    ->Args({1, 1})
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapInsertErase_DefaultOverArena)
    ->Args({0, 1})
    ->Args({1, 1})
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace

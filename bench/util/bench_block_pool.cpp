// An ordered map of 100,000 nodes filled and then emptied, with its nodes from the shared block
// pools and from the default allocator, side by side in one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <vector>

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

template <typename Map>
void InsertThenErase(benchmark::State& state) {
    const std::vector<int> keys = Keys(state.range(0) != 0);
    for (auto _ : state) {
        Map map;
        for (int key : keys)
            map.emplace(key, key);
        for (int key : keys)
            map.erase(key);
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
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

}  // namespace

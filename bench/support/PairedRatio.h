// Two ways to the same result timed back to back in every iteration of a benchmark, in turns
// which goes first, on the thread's processor time (which other programs on a busy machine do not
// add to). The counter is the median over the iterations of the first's time over the second's:
// far steadier than the ratio of two benchmarks run seconds apart.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <vector>

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// first() and second() each do the work once and return false when it failed, which ends the
// benchmark with an error, so a failing side cannot look fast.
template <typename First, typename Second>
void PairedRatio(benchmark::State& state, const char* counter, First first, Second second) {
    std::vector<double> ratios;
    bool done = true;
    auto time = [&done](auto& run) {
        const double start = ThreadSeconds();
        done = run() && done;
        return ThreadSeconds() - start;
    };
    for (auto _ : state) {
        double firstSeconds = 0.0;
        double secondSeconds = 0.0;
        if (ratios.size() % 2 == 0) {
            firstSeconds = time(first);
            secondSeconds = time(second);
        } else {
            secondSeconds = time(second);
            firstSeconds = time(first);
        }
        if (!done) {
            state.SkipWithError("a side of the pair failed");
            return;
        }
        ratios.push_back(firstSeconds / secondSeconds);
    }
    if (ratios.empty())
        return;
    const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), middle, ratios.end());
    state.counters[counter] = *middle;
}

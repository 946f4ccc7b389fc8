// What splitting an object path from the host costs, per byte, for paths of many short components
// and of long runs of blanks; the time per byte stays flat as the path grows.
#include <benchmark/benchmark.h>

#include <string>

#include "plugin/object_path.h"

namespace {

void SplitManyComponents(benchmark::State& state) {
    std::string path;
    for (int i = 0; i < state.range(0); ++i) path += "ab/";
    for (auto _ : state) benchmark::DoNotOptimize(tavex::plugin::SplitObjectPath(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(path.size()));
}
BENCHMARK(SplitManyComponents)->RangeMultiplier(8)->Range(1 << 10, 1 << 19);

void SplitLongBlanks(benchmark::State& state) {
    const std::string blanks(static_cast<std::size_t>(state.range(0)), ' ');
    const std::string path = "Sub/" + blanks + "Dev" + blanks;
    for (auto _ : state) benchmark::DoNotOptimize(tavex::plugin::SplitObjectPath(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(path.size()));
}
BENCHMARK(SplitLongBlanks)->RangeMultiplier(8)->Range(1 << 10, 1 << 20);

}  // namespace

// How long reading a registry file takes when one key holds many values: the time per value must
// stay flat as the key grows (100 000 values once took 20 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/registry/registry.h"

namespace {

namespace fs = std::filesystem;
using tavex::registry::Registry;
using tavex::registry::Root;

fs::path MakeFolder(long values) {
    std::random_device rd;
    fs::path folder = fs::temp_directory_path() / ("tavex-bench-registry-" + std::to_string(rd()));
    fs::create_directories(folder);
    std::ofstream out(folder / "HKLM.reg", std::ios::binary);
    out << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Many]\n";
    for (long i = 0; i < values; ++i) out << "\"Value" << i << "\"=\"text " << i << "\"\n";
    return folder;
}

// One fresh reader per iteration, so every read parses the whole file.
void BM_ReadKeyWithManyValues(benchmark::State& state) {
    const long values = state.range(0);
    const fs::path folder = MakeFolder(values);
    const std::string last = "value" + std::to_string(values - 1);
    for (auto _ : state) {
        Registry reg(folder);
        auto v = reg.ReadValue(Root::LocalMachine, "software\\many", last);
        if (!v) state.SkipWithError("value not found");
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations() * values);
    fs::remove_all(folder);
}
BENCHMARK(BM_ReadKeyWithManyValues)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

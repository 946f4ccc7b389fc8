// How long opening a network of ten full devices takes, and what one property read costs, as the
// plug-in's load reads a device.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/lns/lns.h"
#include "platform/lns/sim/device_generator.h"

namespace lns = tavex::lns;

namespace {

constexpr int kDevices = 10;
constexpr const char* kNetwork = "Bench";
// Four modules each, between them every block kind.
constexpr const char* kProgramIds[] = {"9FFB722345860400", "9FFB723456860400", "9FFB72789A860400"};

// A temporary installation root holding the bench network; removed at exit.
class BenchHome {
  public:
    BenchHome() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("tavex-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(root_);
        setenv("TAVEX_HOME", root_.c_str(), 1);
        auto server = lns::ObjectServer::Create();
        server->Open();
        auto network = server->CreateNetwork(kNetwork);
        network->Open();
        auto system = network->Systems()->Item(1);
        system->Open();
        for (int i = 0; i < kDevices; ++i)
            tavex::sim::GenerateDevice(*system, "Floor", "Room " + std::to_string(i + 1), kProgramIds[i % 3]);
        network->Close();
        server->Close();
    }
    ~BenchHome() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

  private:
    std::filesystem::path root_;
};

void EnsureBenchNetwork() {
    static BenchHome home;
}

struct OpenNetwork {
    OpenNetwork() : server(lns::ObjectServer::Create()) {
        server->Open();
        network = server->Networks()->Item(kNetwork);
        network->Open();
        system = network->Systems()->Item(1);
        system->Open();
    }
    ~OpenNetwork() {
        network->Close();
        server->Close();
    }
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
};

void BM_OpenNetworkOfTenDevices(benchmark::State& state) {
    EnsureBenchNetwork();
    for (auto _ : state) {
        OpenNetwork open;
        benchmark::DoNotOptimize(open.system->Subsystems()->Item("Floor")->AppDevices()->Count());
    }
    state.counters["devices"] = kDevices;
}
BENCHMARK(BM_OpenNetworkOfTenDevices)->Unit(benchmark::kMillisecond);

// One read as the load makes it: a raw read, an element read or a whole-value read.
std::vector<std::function<void()>> PropertyReads(lns::ConfigProperties& properties) {
    std::vector<std::function<void()>> reads;
    for (const auto& property : properties.Items()) {
        if (property->Format().kind == lns::FormatKind::RawBytes) {
            reads.emplace_back([property] { benchmark::DoNotOptimize(property->RawValue()); });
        } else if (property->ElementCount() > 1) {
            for (int e = 0; e < property->ElementCount(); ++e)
                reads.emplace_back([property, e] { benchmark::DoNotOptimize(property->ElementValue(e)); });
        } else {
            reads.emplace_back([property] { benchmark::DoNotOptimize(property->Value()); });
        }
    }
    return reads;
}

void BM_ReadEveryPropertyOfOneDevice(benchmark::State& state) {
    EnsureBenchNetwork();
    OpenNetwork open;
    auto device = open.system->Subsystems()->Item("Floor")->AppDevices()->Item("Room 1");
    std::vector<std::function<void()>> reads;
    for (const auto& object : device->Interface()->LonMarkObjects()->Items()) {
        for (auto& read : PropertyReads(*object->ConfigProperties())) reads.push_back(std::move(read));
        for (const auto& variable : object->NetworkVariables()->Items())
            for (auto& read : PropertyReads(*variable->ConfigProperties())) reads.push_back(std::move(read));
    }
    for (auto _ : state)
        for (const auto& read : reads) read();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(reads.size()));
    state.counters["reads"] = static_cast<double>(reads.size());
    state.counters["per_read"] =
        benchmark::Counter(static_cast<double>(reads.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadEveryPropertyOfOneDevice)->Unit(benchmark::kMicrosecond);

}  // namespace

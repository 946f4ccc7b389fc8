// What opening one device costs in networks of 10, 100 and 1000 full devices, side by side: the
// network is opened, the device found by its path and every property read as the plug-in's load
// reads them. The cost should not grow with the network, and neither should the objects held in
// memory ("objects" counter). Adding a device to such a network, as `lnsdb add` does (server and
// network opened, the device generated, all closed again), should not grow with the network either.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/lns/lns.h"
// For the count of objects the server holds in memory.
#include "platform/lns/node.h"
#include "platform/lns/sim/device_generator.h"
#include "platform/lns/sim/write_batch.h"

namespace lns = tavex::lns;

namespace {

constexpr int kDevicesPerFloor = 100;
// Four modules each, between them every block kind.
constexpr const char* kProgramIds[] = {"9FFB722345860400", "9FFB723456860400", "9FFB72789A860400"};

std::string NetworkName(int devices) {
    return "Bench" + std::to_string(devices);
}

std::string FloorOf(int device) {
    return "Building/Floor " + std::to_string(device / kDevicesPerFloor + 1);
}

// A temporary installation root holding one bench network per size; removed at exit.
class BenchHome {
  public:
    BenchHome() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("tavex-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(root_);
        setenv("TAVEX_HOME", root_.c_str(), 1);
    }
    ~BenchHome() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Makes the network of that many devices once; all in one transaction, so setting up is quick.
    void Ensure(int devices) {
        if (made_.count(devices)) return;
        auto server = lns::ObjectServer::Create();
        server->Open();
        auto network = server->CreateNetwork(NetworkName(devices));
        auto system = network->Systems()->Item(1);
        system->Open();
        tavex::lns::sim::InOneTransaction(*system, [&] {
            for (int i = 0; i < devices; ++i)
                tavex::lns::sim::GenerateDevice(*system, FloorOf(i), "Room " + std::to_string(i + 1),
                                                kProgramIds[i % 3]);
        });
        network->Close();
        // Opened once more, as any network has been before it is used: its first opening checks the
        // whole file, and that is not what is measured here.
        network->Open();
        network->Close();
        server->Close();
        made_[devices] = true;
    }

  private:
    std::filesystem::path root_;
    std::map<int, bool> made_;
};

BenchHome& Home() {
    static BenchHome home;
    return home;
}

// The bench network of that many devices, opened as a host opens it.
struct OpenedNetwork {
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
};

OpenedNetwork OpenBenchNetwork(int devices) {
    auto server = lns::ObjectServer::Create();
    server->Open();
    auto network = server->Networks()->Item(NetworkName(devices));
    network->Open();
    auto system = network->Systems()->Item(1);
    system->Open();
    return {server, network, system};
}

// Every read the load makes of one property: raw, element by element, or the whole value.
int ReadProperties(lns::ConfigProperties& properties) {
    int reads = 0;
    for (const auto& property : properties.Items()) {
        if (property->Format().kind == lns::FormatKind::RawBytes) {
            benchmark::DoNotOptimize(property->RawValue());
            ++reads;
        } else if (property->ElementCount() > 1) {
            for (int e = 0; e < property->ElementCount(); ++e, ++reads)
                benchmark::DoNotOptimize(property->ElementValue(e));
        } else {
            benchmark::DoNotOptimize(property->Value());
            ++reads;
        }
    }
    return reads;
}

void BM_OpenDeviceInNetwork(benchmark::State& state) {
    const int devices = static_cast<int>(state.range(0));
    Home().Ensure(devices);
    // A device in the middle of the network.
    const int target = devices / 2;
    const std::string floor = FloorOf(target);
    const std::string room = "Room " + std::to_string(target + 1);
    int reads = 0;
    std::size_t objects = 0;
    for (auto _ : state) {
        auto [server, network, system] = OpenBenchNetwork(devices);
        auto subsystem = system->Subsystems()->Item("Building")->Subsystems()->Item(floor.substr(9));
        auto device = subsystem->AppDevices()->Item(room);
        benchmark::DoNotOptimize(device->ProgramId());
        benchmark::DoNotOptimize(device->State());
        reads = 0;
        for (const auto& object : device->Interface()->LonMarkObjects()->Items()) {
            reads += ReadProperties(*object->ConfigProperties());
            for (const auto& variable : object->NetworkVariables()->Items())
                reads += ReadProperties(*variable->ConfigProperties());
        }
        objects = network->Node()->ctx->byId.size();
        network->Close();
        server->Close();
    }
    state.counters["devices"] = devices;
    state.counters["reads"] = reads;
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_OpenDeviceInNetwork)
    ->ArgName("devices")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

void BM_AddDeviceToNetwork(benchmark::State& state) {
    const int devices = static_cast<int>(state.range(0));
    Home().Ensure(devices);
    static std::map<int, int> added;
    for (auto _ : state) {
        auto [server, network, system] = OpenBenchNetwork(devices);
        const int n = ++added[devices];
        benchmark::DoNotOptimize(tavex::lns::sim::GenerateDevice(
            *system, "Building/Added", "Added " + std::to_string(n), kProgramIds[0]));
        system->Close();
        network->Close();
        server->Close();
    }
    state.counters["devices"] = devices;
}
// A few devices each, so the network keeps its size.
BENCHMARK(BM_AddDeviceToNetwork)
    ->ArgName("devices")
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

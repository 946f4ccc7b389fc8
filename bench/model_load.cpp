// What loading a device with four modules costs per configuration-property entry, and what reading
// the same device's properties straight from the object server costs per read. The load should stay
// within twice the direct reads, and within twice of reading the device's rows (objects and their
// values) with one prepared SQLite statement: both when the network was just opened (nothing read
// yet) and when it is loaded again.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "main/run_benchmarks.h"
#include "model/load_device_model.h"
#include "model/model_state.h"
#include "platform/lns/lns.h"
// For the device's row in the database.
#include "platform/lns/node.h"
#include "platform/lns/sim/device_generator.h"
#include "platform/ui/ui_services.h"

namespace lns = tavex::lns;
namespace model = tavex::model;
namespace ui = tavex::ui;

namespace {

// Four modules each; between them every block kind.
constexpr const char* kProgramIds[] = {"9FFB722345860400", "9FFB726789860400", "9FFB72A248860400"};

// A UI that shows nothing and records nothing, so only the load itself is measured.
class SilentUi : public ui::UiServices {
  public:
    ui::Answer ShowMessage(const ui::MessageBoxRequest&) override { return ui::Answer::Ok; }
    std::string AskOpenFile(const ui::FileDialogRequest&) override { return ""; }
    void ShowProgress(const std::string&, int) override {}
    void SetProgress(int, const std::string&) override {}
    void CloseProgress() override {}
    void PumpEvents() override {}
    void Wait(int) override {}
    void SetBusy(bool) override {}
    bool IsBusy() const override { return false; }
    bool OpenDocument(const std::string&) override { return true; }
};

// A temporary installation root with one open network holding one device per program ID.
class BenchNetwork {
  public:
    BenchNetwork() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("tavex-bench-model-" + std::to_string(rd()));
        std::filesystem::create_directories(root_);
        setenv("TAVEX_HOME", root_.c_str(), 1);
        ui::SetUi(std::make_shared<SilentUi>());
        server_ = lns::ObjectServer::Create();
        server_->Open();
        network_ = server_->CreateNetwork("Bench");
        network_->Open();
        system_ = network_->Systems()->Item(1);
        system_->Open();
        for (int i = 0; i < 3; ++i)
            devices_[i] = tavex::lns::sim::GenerateDevice(*system_, "Floor", "Room " + std::to_string(i + 1),
                                                          kProgramIds[i]);
    }
    // Closes and opens the network again, so nothing of it is in memory; the devices are found anew.
    void Reopen() {
        network_->Close();
        network_->Open();
        system_ = network_->Systems()->Item(1);
        system_->Open();
        auto devices = system_->Subsystems()->Item("Floor")->AppDevices();
        for (int i = 0; i < 3; ++i) devices_[i] = devices->Item("Room " + std::to_string(i + 1));
    }
    std::filesystem::path DatabasePath() const { return network_->DatabasePath(); }
    ~BenchNetwork() {
        network_->Close();
        server_->Close();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::shared_ptr<lns::AppDevice> Device(int i) const { return devices_[i]; }

  private:
    std::filesystem::path root_;
    std::shared_ptr<lns::ObjectServer> server_;
    std::shared_ptr<lns::Network> network_;
    std::shared_ptr<lns::System> system_;
    std::shared_ptr<lns::AppDevice> devices_[3];
};

// Opened on first use; main closes it before it returns, while everything the closing writes
// through is still there.
std::unique_ptr<BenchNetwork>& OpenNetwork() {
    static std::unique_ptr<BenchNetwork> network;
    return network;
}

BenchNetwork& Network() {
    std::unique_ptr<BenchNetwork>& network = OpenNetwork();
    if (!network) network = std::make_unique<BenchNetwork>();
    return *network;
}

int FilledEntries(const model::DeviceRecord& d) {
    int n = 0;
    for (const auto& e : d.MapToScene) n += e.Property != nullptr;
    n += 3;
    for (const auto& module : d.Modules)
        for (const auto& list : module.Lists)
            for (const auto& r : list)
                for (const auto& e : r.Entries) n += e.Property != nullptr;
    return n;
}

void BM_LoadDeviceModel(benchmark::State& state) {
    model::ModelState m;
    m.CurrentAppDevice = Network().Device(static_cast<int>(state.range(0)));
    m.DeviceTemplatePrefix = "";
    model::SetDeviceVariantFlags(m);
    const model::NoMessageTexts texts;
    for (auto _ : state) model::LoadDeviceModel(m, texts);
    const int entries = FilledEntries(m.Device);
    state.counters["entries"] = entries;
    state.counters["time_per_entry"] =
        benchmark::Counter(static_cast<double>(entries) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadDeviceModel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The first load after the network was opened: every object and value is read from the database,
// into a model that holds no device yet, as when the plug-in has just been started.
void BM_LoadDeviceModelFirstUse(benchmark::State& state) {
    const model::NoMessageTexts texts;
    int entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Network().Reopen();
        auto fresh = std::make_unique<model::ModelState>();
        model::ModelState& m = *fresh;
        m.CurrentAppDevice = Network().Device(static_cast<int>(state.range(0)));
        m.DeviceTemplatePrefix = "";
        model::SetDeviceVariantFlags(m);
        state.ResumeTiming();
        model::LoadDeviceModel(m, texts);
        entries = FilledEntries(m.Device);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
}
BENCHMARK(BM_LoadDeviceModelFirstUse)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The device's objects with their values, read with one prepared statement on a connection of its
// own: what the load cannot beat, since it needs these rows at least. With argument 1 the connection
// is opened anew before each reading (not timed), as the first load after opening the network finds
// it: nothing of the file in its cache yet.
void BM_ReadDeviceRowsOneStatement(benchmark::State& state) {
    const std::int64_t id = Network().Device(static_cast<int>(state.range(0)))->Node()->id;
    const bool fresh = state.range(1) != 0;
    const char* sql =
        "WITH RECURSIVE below(id) AS (SELECT ?1 UNION ALL SELECT objects.id FROM objects JOIN below "
        "ON objects.parent = below.id) SELECT objects.id, objects.parent, objects.coll, objects.kind, "
        "objects.name, attrs.key, attrs.value FROM below JOIN objects ON objects.id = below.id "
        "LEFT JOIN attrs ON attrs.id = objects.id";
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    const auto open = [&] {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        sqlite3_open_v2(Network().DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        return sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    };
    if (!open()) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            open();
            state.ResumeTiming();
        }
        sqlite3_bind_int64(stmt, 1, id);
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 1));
            for (int c = 2; c < 7; ++c) {
                const void* data = sqlite3_column_blob(stmt, c);
                std::string value(static_cast<const char*>(data ? data : ""),
                                  static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
                benchmark::DoNotOptimize(value);
            }
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ReadDeviceRowsOneStatement)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"device", "fresh"})
    ->Unit(benchmark::kMillisecond);

// Reads one property as the load would: every element of an array, raw bytes of a raw property.
int ReadProperty(const lns::ConfigProperty& p) {
    if (p.Format().kind == lns::FormatKind::RawBytes) {
        benchmark::DoNotOptimize(p.Value());
        benchmark::DoNotOptimize(p.RawLength());
        benchmark::DoNotOptimize(p.RawValue());
        return 1;
    }
    const int elements = p.ElementCount();
    if (elements <= 1) {
        benchmark::DoNotOptimize(p.Value());
        return 1;
    }
    for (int e = 0; e < elements; ++e) benchmark::DoNotOptimize(p.ElementValue(e));
    return elements;
}

// Every property of every LonMark object and of its network variables, looked up by name as the
// load looks them up, and with one look for other programs' changes for the whole reading, as the
// load makes.
int ReadDeviceDirectly(lns::AppDevice& device) {
    const lns::ChangeCheckScope oneLook(device);
    int reads = 0;
    const auto objects = device.Interface()->LonMarkObjects();
    const int n = objects->Count();
    for (int a = 1; a <= n; ++a) {
        const auto object = objects->Item(a);
        benchmark::DoNotOptimize(object->Type());
        const auto properties = object->ConfigProperties();
        for (const auto& p : properties->Items()) reads += ReadProperty(*properties->Item(p->Name()));
        const auto variables = object->NetworkVariables();
        for (int v = 1; v <= variables->Count(); ++v) {
            const auto nvProperties = variables->Item(v)->ConfigProperties();
            for (const auto& p : nvProperties->Items()) reads += ReadProperty(*nvProperties->Item(p->Name()));
        }
    }
    return reads;
}

void BM_ReadPropertiesDirectly(benchmark::State& state) {
    const auto device = Network().Device(static_cast<int>(state.range(0)));
    int reads = 0;
    for (auto _ : state) reads = ReadDeviceDirectly(*device);
    state.counters["reads"] = reads;
    state.counters["time_per_read"] =
        benchmark::Counter(static_cast<double>(reads) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadPropertiesDirectly)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int code = tavex::bench::RunBenchmarks(argc, argv);
    OpenNetwork().reset();
    return code;
}

// What the save costs per written entry on a fully populated device with every entry changed, with
// the window's message pumping and the state-switch waits out of the way, next to what the LNS
// stand-in itself needs to write the same properties.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "model/load_device_model.h"
#include "model/model_state.h"
#include "platform/lns/lns.h"
#include "platform/lns/sim/device_generator.h"
#include "platform/lns/sim/device_layout.h"
#include "platform/ui/scripted_ui_services.h"
#include "save/save_device_model.h"
#include "save/save_state.h"

namespace lns = tavex::lns;
namespace model = tavex::model;
namespace save = tavex::save;

namespace {

// Between them every block kind the save writes.
constexpr const char* kProgramIds[] = {"9FFB72248A860400", "9FFB723456860400", "9FFB727900860400"};

// A temporary installation root with one open network holding the device of the program ID, loaded
// into the model; scripted UI services make waits and message pumping no-ops.
class BenchDevice {
  public:
    explicit BenchDevice(const std::string& programId) {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("tavex-bench-save-" + std::to_string(rd()));
        std::filesystem::create_directories(root_);
        setenv("TAVEX_HOME", root_.c_str(), 1);
        tavex::ui::SetUi(std::make_shared<tavex::ui::ScriptedUiServices>());
        save.Pacing.LetMessagesRun = false;
        server = lns::ObjectServer::Create();
        server->Open();
        network = server->CreateNetwork("Bench");
        network->Open();
        auto system = network->Systems()->Item(1);
        system->Open();
        auto device = tavex::lns::sim::GenerateDevice(*system, "Floor", "Room", programId);
        model::ModelState& m = model;
        m.CurrentAppDevice = device;
        m.DeviceTemplatePrefix = tavex::lns::sim::TemplatePrefix(device->DeviceTemplate()->Name());
        m.DeviceStateText = "Configured/Online";
        m.UseDataPoints = true;
        model::SetDeviceVariantFlags(m);
        model::LoadDeviceModel(m, model::NoMessageTexts{});
    }
    ~BenchDevice() {
        model = model::ModelState{};
        network->Close();
        server->Close();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Marks every filled entry changed with a value that differs from the last round's (round 0 and 1
    // alternate), so every write really reaches the disk, as a user's save does; returns how many.
    // Network-variable type entries keep their value: changing them changes the variable's type.
    int MarkEverythingChanged(int round) {
        int n = 0;
        auto mark = [&n, round](model::CpEntry& e) {
            if (!e.Property) return;
            const auto format = e.Property->Format();
            if (format.kind == lns::FormatKind::RawBytes) {
                e.RawValue.assign(e.RawValue.size() < 4 ? 4 : e.RawValue.size(), 0);
                e.RawValue[0] = static_cast<std::uint8_t>(round % 2 ? 1 : 5);
                e.RawValue[1] = static_cast<std::uint8_t>(round % 2 ? 200 : 100);
            } else {
                e.Value = AlternateText(format, round % 2, e.Value);
            }
            e.Changed = -1;
            ++n;
        };
        model::DeviceRecord& d = model.Device;
        for (auto& e : d.MapToScene) mark(e);
        for (model::CpEntry* e : {&d.MaxRndmDly, &d.MinFbDly, &d.MaxFbDly}) mark(*e);
        for (model::ModuleRecord& module : d.Modules) {
            module.Unsaved = -1;
            for (auto& list : module.Lists)
                for (auto& block : list)
                    for (auto& e : block.Entries) mark(e);
        }
        return n;
    }

    // One of two valid texts of the format.
    static std::string AlternateText(const lns::PropertyFormat& format, int second,
                                     const std::string& current) {
        auto list = [&](const char* item) {
            std::string text;
            for (int i = 0; i < format.count; ++i) text += (i ? " " : "") + std::string(item);
            return text;
        };
        switch (format.kind) {
            case lns::FormatKind::Number: {
                char text[64];
                std::snprintf(text, sizeof text, "%.*f", format.decimals, second ? format.max : format.min);
                return text;
            }
            case lns::FormatKind::SettingText:
                return second ? "SET_ON 100.0 0.00" : "SET_OFF 0.0 0.00";
            case lns::FormatKind::SwitchState:
                return second ? "ST_ON" : "ST_OFF";
            case lns::FormatKind::OccupancyWord:
                return second ? "OC_OCCUPIED" : "OC_NUL";
            case lns::FormatKind::FlagList:
            case lns::FormatKind::DigitList:
                return list(second ? "1" : "0");
            case lns::FormatKind::PlainText:
                return second ? "b" : "a";
            default:
                return current;
        }
    }

    model::ModelState model;
    save::SaveState save;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;

  private:
    std::filesystem::path root_;
};

// Element of an entry within its array property: entries of one array share the property and come
// in element order, so the element is counted along the record.
template <class F>
void ForEachWrite(model::DeviceRecord& d, F&& write) {
    auto walk = [&](std::span<model::CpEntry> entries) {
        const lns::ConfigProperty* last = nullptr;
        int element = 0;
        for (model::CpEntry& e : entries) {
            if (!e.Property) continue;
            element = e.Property.get() == last || (last && e.Property->SameObject(*last)) ? element + 1 : 0;
            last = e.Property.get();
            write(e, e.Property->ElementCount() > 1 ? element : -1);
        }
    };
    walk(d.MapToScene);
    for (model::CpEntry* e : {&d.MaxRndmDly, &d.MinFbDly, &d.MaxFbDly}) walk({e, 1});
    for (model::ModuleRecord& module : d.Modules)
        for (auto& list : module.Lists)
            for (auto& block : list) walk(block.Entries);
}

void BM_SaveEveryEntryChanged(benchmark::State& state) {
    BenchDevice bench(kProgramIds[state.range(0)]);
    int entries = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        entries = bench.MarkEverythingChanged(round++);
        state.ResumeTiming();
        benchmark::DoNotOptimize(save::SaveDeviceModel(bench.save, bench.model, model::NoMessageTexts{}));
    }
    state.counters["entries"] = entries;
    state.counters["per_entry"] = benchmark::Counter(
        entries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same properties written straight to the stand-in through their data points, with the same
// alternating values: the floor the save's own work sits on.
void BM_StandInWritesSameProperties(benchmark::State& state) {
    BenchDevice bench(kProgramIds[state.range(0)]);
    int entries = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.MarkEverythingChanged(round++);
        state.ResumeTiming();
        entries = 0;
        ForEachWrite(bench.model.Device, [&entries](model::CpEntry& e, int element) {
            auto point = e.Property->DataPoint(element < 0 ? 0 : element, 0);
            if (e.Property->Format().kind == lns::FormatKind::RawBytes)
                point->SetRawValue({e.RawValue.begin(), e.RawValue.begin() + 4});
            else
                point->SetValue(e.Value);
            ++entries;
        });
    }
    state.counters["entries"] = entries;
    state.counters["per_entry"] = benchmark::Counter(
        entries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void DeviceArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("device");
    for (int i = 0; i < static_cast<int>(std::size(kProgramIds)); ++i) b->Arg(i);
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_SaveEveryEntryChanged)->Apply(DeviceArgs);
BENCHMARK(BM_StandInWritesSameProperties)->Apply(DeviceArgs);

#include "save/save_device_model.h"

#include <algorithm>
#include <exception>
#include <string>

#include "language/language_state.h"
#include "model/change_count.h"
#include "model/device_state.h"
#include "model/model_state.h"
#include "platform/lns/lns.h"
#include "platform/ui/ui_services.h"
#include "save/kind_sections.h"
#include "save/property_writers.h"
#include "save/save_state.h"
#include "save/save_view.h"
#include "save/write_indicator.h"

namespace tavex::save {
namespace {

constexpr int kModuleSlots = 4;
constexpr int kSceneRows = 5;

std::string NameOf(const std::shared_ptr<lns::LnsObject>& object, std::string fallback) {
    try {
        return object ? object->Name() : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

std::string DeviceName(const model::ModelState& m) {
    return NameOf(m.CurrentAppDevice, "");
}

void ShowMessage(std::string text, std::string title, ui::Icon icon) {
    ui::MessageBoxRequest box;
    box.text = std::move(text);
    box.title = std::move(title);
    box.buttons = ui::Buttons::Ok;
    box.icon = icon;
    ui::Ui().ShowMessage(box);
}

// The scene map rows and the three delay values of the device-control block. A row whose value is in
// LNS loses its Changed flag; the shown panel, refilled at the end, marks from the flags.
void SaveDeviceEntries(SaveState& s, model::ModelState& m, FailedWrites& failures) {
    model::DeviceRecord& d = m.Device;
    const std::string object = NameOf(d.DeviceObject, "DEV");
    for (int v = 0; v < kSceneRows; ++v) {
        model::CpEntry& entry = d.MapToScene[static_cast<std::size_t>(v)];
        failures.Note(WriteParameter(s, entry, v + 1, m.UseDataPoints), entry, v + 1, object);
    }
    for (model::CpEntry* entry : {&d.MaxRndmDly, &d.MinFbDly, &d.MaxFbDly})
        failures.Note(WriteParameter(s, *entry, 0, m.UseDataPoints), *entry, 0, object);
}

// A slot is saved when a value of it changed since the last load or save, or when it still holds a
// changed value (one that LNS did not take last time).
bool SlotToSave(const model::ModuleRecord& module) {
    return module.Unsaved == -1 || model::HasChangedEntries(module);
}

void SaveModules(SaveState& s, model::ModelState& m, FailedWrites& failures) {
    const int slots = std::min<int>(kModuleSlots, static_cast<int>(m.Device.Modules.size()));
    for (int slot = 0; slot < slots; ++slot) {
        if (!SlotToSave(m.Device.Modules[static_cast<std::size_t>(slot)])) continue;
        for (const KindSection& section : KindSections()) SaveKindSection(s, m, section, slot, failures);
    }
}

// The device's one weather block lives in the WET list of the module WeatherModule names.
void SaveWeatherBlock(SaveState& s, model::ModelState& m, FailedWrites& failures) {
    const std::int32_t slot = m.WeatherModule;
    if (slot < 0 || slot >= kModuleSlots || static_cast<std::size_t>(slot) >= m.Device.Modules.size()) return;
    auto& list = m.Device.Modules[static_cast<std::size_t>(slot)].List(model::BlockListKind::WET);
    if (list.empty() || list.front().Entries.empty()) return;
    model::BlockRecord& block = list.front();
    failures.Note(WriteParameter(s, block.Entries.front(), 0, m.UseDataPoints), block.Entries.front(), 0,
                  NameOf(block.LonMarkObject, "WET"));
}

// Counts, flags and marker from what is still changed: a value that LNS did not take stays counted.
void SettleChangeState(SaveState& s, model::ModelState& m) {
    for (model::ModuleRecord& module : m.Device.Modules)
        module.Unsaved = model::HasChangedEntries(module) ? -1 : 0;
    m.ChangeCount = model::CountChangedEntries(m.Device);
    s.View->ShowChangeCount(m.ChangeCount);
}

// Runs while the device was found writable: back online, or the failure is told.
void SwitchBackOnline(const model::ModelState& m, lns::AppDevice& device, const model::MessageTexts& texts) {
    bool online = false;
    try {
        online = model::SetDeviceState(m, device, "ONLINE", texts);
    } catch (const std::exception&) {
        online = false;
    }
    if (!online) ShowMessage("", DeviceName(m), ui::Icon::Critical);
}

class SaveScope {
  public:
    SaveScope(SaveState& s, const model::MessageTexts& texts) : s_(s) {
        s_.Running = true;
        s_.View->OpenWaitWindow("KRB_TAVEX" + texts.Text(1040), texts.Text(1041));
        ShowWriteIndicator(s_, "ON");
    }
    ~SaveScope() {
        ShowWriteIndicator(s_, "OFF");
        s_.View->CloseWaitWindow();
        s_.Running = false;
    }
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

  private:
    SaveState& s_;
    ui::BusyGuard busy_;
};

}  // namespace

SaveSummary SaveDeviceModel(SaveState& s, model::ModelState& m, const model::MessageTexts& texts) {
    if (s.Running) return {SaveOutcome::Refused, {}};
    FailedWrites failures;
    {
        SaveScope scope(s, texts);
        const std::shared_ptr<lns::AppDevice> device = m.CurrentAppDevice;
        bool switched = false;
        if (device) {
            try {
                switched = model::CheckDeviceOnline(m, *device, texts);
            } catch (const std::exception& error) {
                // Without the device's state the write could hit a device in use: nothing is written.
                ShowMessage(error.what(), language::kApplicationTitle, ui::Icon::Critical);
                return {SaveOutcome::NotStarted, {}};
            }
            if (switched) {
                try {
                    model::SetDeviceState(m, *device, "SOFTOFFLINE", texts);
                } catch (const std::exception&) {
                    // The values are written all the same; switching back is still tried at the end.
                }
            }
        }

        SaveDeviceEntries(s, m, failures);
        LetMessagesRun(s);
        SaveModules(s, m, failures);
        LetMessagesRun(s);
        SaveWeatherBlock(s, m, failures);
        SettleChangeState(s, m);
        if (switched) SwitchBackOnline(m, *device, texts);
        LetMessagesRun(s);
    }
    if (!failures.Empty()) ShowMessage(failures.Text(), failures.Title(DeviceName(m)), ui::Icon::Warning);
    s.View->RefillShownPanel();
    return {SaveOutcome::Saved, failures.List()};
}

}  // namespace tavex::save

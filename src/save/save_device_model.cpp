#include "save/save_device_model.h"

#include <algorithm>
#include <exception>
#include <string>

#include "language/language_state.h"
#include "language/message_texts.h"
#include "language/ui_text.h"
#include "model/device_state.h"
#include "model/model_state.h"
#include "platform/lns/lns.h"
#include "platform/ui/ui_services.h"
#include "save/change_count.h"
#include "save/kind_sections.h"
#include "save/property_writers.h"
#include "save/save_state.h"
#include "save/save_view.h"
#include "save/write_indicator.h"

namespace tavex::save {
namespace {

using language::UiText;

constexpr int kModuleSlots = 4;
constexpr int kSceneRows = 5;

std::string NameOf(const std::shared_ptr<lns::LnsObject>& object, std::string fallback) {
    try {
        return object ? object->Name() : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

std::string DeviceName() {
    return NameOf(model::Model().CurrentAppDevice, "");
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
void SaveDeviceEntries(FailedWrites& failures) {
    model::DeviceRecord& d = model::Model().Device;
    const std::string object = NameOf(d.DeviceObject, "DEV");
    for (int v = 0; v < kSceneRows; ++v) {
        model::CpEntry& entry = d.MapToScene[static_cast<std::size_t>(v)];
        failures.Note(WriteParameter(entry, v + 1), entry, v + 1, object);
    }
    for (model::CpEntry* entry : {&d.MaxRndmDly, &d.MinFbDly, &d.MaxFbDly})
        failures.Note(WriteParameter(*entry, 0), *entry, 0, object);
}

// A slot is saved when a value of it changed since the last load or save, or when it still holds a
// changed value (one that LNS did not take last time).
bool SlotToSave(const model::ModuleRecord& module) {
    return module.Unsaved == -1 || HasChangedEntries(module);
}

void SaveModules(FailedWrites& failures) {
    model::ModelState& m = model::Model();
    const int slots = std::min<int>(kModuleSlots, static_cast<int>(m.Device.Modules.size()));
    for (int slot = 0; slot < slots; ++slot) {
        if (!SlotToSave(m.Device.Modules[static_cast<std::size_t>(slot)])) continue;
        for (const KindSection& section : KindSections()) SaveKindSection(section, slot, failures);
    }
}

// The device's one weather block lives in the WET list of the module WeatherModule names.
void SaveWeatherBlock(FailedWrites& failures) {
    model::ModelState& m = model::Model();
    const std::int32_t slot = m.WeatherModule;
    if (slot < 0 || slot >= kModuleSlots || static_cast<std::size_t>(slot) >= m.Device.Modules.size()) return;
    auto& list = m.Device.Modules[static_cast<std::size_t>(slot)].List(model::BlockListKind::WET);
    if (list.empty() || list.front().Entries.empty()) return;
    model::BlockRecord& block = list.front();
    failures.Note(WriteParameter(block.Entries.front(), 0), block.Entries.front(), 0,
                  NameOf(block.LonMarkObject, "WET"));
}

// Counts, flags and marker from what is still changed: a value that LNS did not take stays counted.
void SettleChangeState() {
    model::ModelState& m = model::Model();
    for (model::ModuleRecord& module : m.Device.Modules) module.Unsaved = HasChangedEntries(module) ? -1 : 0;
    m.ChangeCount = CountChangedEntries(m.Device);
    View().ShowChangeCount(m.ChangeCount);
}

// Runs while the device was found writable: back online, or the failure is told.
void SwitchBackOnline(lns::AppDevice& device, const model::MessageTexts& texts) {
    bool online = false;
    try {
        online = model::SetDeviceState(model::Model(), device, "ONLINE", texts);
    } catch (const std::exception&) {
        online = false;
    }
    if (!online) ShowMessage("", DeviceName(), ui::Icon::Critical);
}

class SaveScope {
  public:
    SaveScope() {
        State().Running = true;
        View().OpenWaitWindow("KRB_TAVEX" + UiText(1040), UiText(1041));
        ShowWriteIndicator("ON");
    }
    ~SaveScope() {
        ShowWriteIndicator("OFF");
        View().CloseWaitWindow();
        State().Running = false;
    }
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

  private:
    ui::BusyGuard busy_;
};

}  // namespace

SaveSummary SaveDeviceModel() {
    if (State().Running) return {SaveOutcome::Refused, {}};
    FailedWrites failures;
    {
        SaveScope scope;
        const std::shared_ptr<lns::AppDevice> device = model::Model().CurrentAppDevice;
        const language::LanguageTexts texts{language::Language()};
        bool switched = false;
        if (device) {
            try {
                switched = model::CheckDeviceOnline(model::Model(), *device, texts);
            } catch (const std::exception& error) {
                // Without the device's state the write could hit a device in use: nothing is written.
                ShowMessage(error.what(), language::kApplicationTitle, ui::Icon::Critical);
                return {SaveOutcome::NotStarted, {}};
            }
            if (switched) {
                try {
                    model::SetDeviceState(model::Model(), *device, "SOFTOFFLINE", texts);
                } catch (const std::exception&) {
                    // The values are written all the same; switching back is still tried at the end.
                }
            }
        }

        SaveDeviceEntries(failures);
        LetMessagesRun();
        SaveModules(failures);
        LetMessagesRun();
        SaveWeatherBlock(failures);
        SettleChangeState();
        if (switched) SwitchBackOnline(*device, texts);
        LetMessagesRun();
    }
    if (!failures.Empty()) ShowMessage(failures.Text(), failures.Title(DeviceName()), ui::Icon::Warning);
    View().RefillShownPanel();
    return {SaveOutcome::Saved, failures.List()};
}

}  // namespace tavex::save

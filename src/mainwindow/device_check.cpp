/*
 * Reads the current device's template, program ID and state, keeps the results in the model and
 * shows them in the main window. Device reads in SetDevTemplateLabel and InitDevice run as
 * separate statements through RunStepStatement, so a failure can be ignored and the rest goes on,
 * or aborted, which makes the method return false. ShowDeviceStatus composes the status line from
 * what those two methods left in the model, so it shows current values only after they have run.
 */
#include "mainwindow/device_check.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <optional>

#include "language/ui_text.h"
#include "mainwindow/fmain.h"
#include "mainwindow/progress_window.h"
#include "mainwindow/step_errors.h"
#include "mainwindow/window_state.h"
#include "model/model_state.h"
#include "network/network_state.h"
#include "platform/ui/ui_services.h"
#include "plugin/object_path.h"
#include "plugin/plugin_identity.h"

namespace tavex::mainwindow {

namespace {

struct StateRow {
    std::int32_t code;
    int text;
};
// Pairs of state code and text number: code 4 shows text 5307, code 12 text 5309.
constexpr StateRow kStates[] = {{2, 5305}, {3, 5306}, {4, 5307}, {6, 5308}, {12, 5309}, {140, 5314}};

constexpr std::int32_t kOnline = 4;
constexpr std::int32_t kSoftOffline = 12;
constexpr int kSwitchWaitMs = 1000;

}  // namespace

std::string DeviceStateTextOf(const language::LanguageState& language, std::int32_t code) {
    for (const StateRow& row : kStates)
        if (row.code == code) return language::UiText(language, row.text);
    // A code outside the table, such as 0, is not an error.
    return "?";
}

OnlineOffer OnlineOfferFor(const language::LanguageState& language, const std::string& deviceName,
                           std::int32_t code) {
    const auto UiText = [&language](int number) { return language::UiText(language, number); };
    return {
        UiText(5310) + deviceName + UiText(5311) + std::to_string(code) + "). " + "\r\n\r\n" + UiText(5312),
        UiText(2001) + "'" + deviceName + "  " + UiText(5313)};
}

}  // namespace tavex::mainwindow

using namespace tavex::mainwindow;

void fMain::SetServiceControlsEnabled(bool enabled) {
    for (QAction* item : mnuExtrasExplMsg) item->setEnabled(enabled);
}

bool fMain::SetDevTemplateLabel() {
    auto& m = Context().Model;
    const auto& device = m.CurrentAppDevice;
    std::string prefix;
    std::string programId;
    // prefix is assigned as the last step, so a throw before it leaves the string empty.
    const StepOutcome read = RunStepStatement("SetDevTemplateLabel", [&] {
        auto tmpl = device ? device->DeviceTemplate() : nullptr;
        if (!tmpl) throw std::runtime_error("The device has no device template.");
        std::string rest;
        prefix = tavex::plugin::SplitFirst(tmpl->Name(), "[", rest);
    });
    if (read.answer == StepAnswer::Aborted) return false;
    // An ignored failure leaves no prefix rather than the previous device's, which would choose
    // the previous device's loader.
    m.DeviceTemplatePrefix = prefix;
    // A statement of its own, so that ignoring a failure here keeps the prefix already stored; the
    // label then shows an empty program ID.
    const StepOutcome id = RunStepStatement("SetDevTemplateLabel", [&] { programId = device->ProgramId(); });
    if (id.answer == StepAnswer::Aborted) return false;
    lblDeviceTemplate->setText(
        QString::fromStdString("  " + UiText(5316) + "   " + tavex::plugin::kManufacturerName + "   " +
                               UiText(5317) + prefix + "   " + UiText(5318) + "  " + programId));
    return true;
}

// Works out a state text and code through three cases: management mode 1, a device that is not
// commissioned, and a commissioned one whose state is read. An abort returns before the model is
// written, so DeviceStateText and DeviceStateCode keep their earlier values.
bool fMain::InitDevice() {
    auto& m = Context().Model;
    auto& g = State().Globals;
    const auto device = m.CurrentAppDevice;
    ProgressWindow progress;
    auto* modInfo = findChild<QWidget*>(QStringLiteral("cmdDEVmodInfo"));
    auto setModInfo = [modInfo](bool enabled) {
        if (modInfo) modInfo->setEnabled(enabled);
    };

    // The tests for an unset value below keep an ignored error's description from being replaced
    // by the normal state text.
    std::optional<std::string> stateText;
    std::int32_t code = 0;
    bool aborted = false;
    // One statement of the test; Ignore makes the error's description the state text.
    auto run = [&](const std::function<void()>& statement) {
        const StepOutcome outcome = RunStepStatement("InitDevice", statement, [&] { progress.Close(); });
        if (outcome.answer == StepAnswer::Aborted) aborted = true;
        if (outcome.answer == StepAnswer::Ignored) stateText = outcome.description;
        return outcome.answer == StepAnswer::Done;
    };
    auto deviceName = [&] { return device ? device->Name() : std::string(); };
    auto readModuleInfo = [this] { ReadModuleInfo(); };

    // If the mode cannot be read and the failure is ignored, this stays false and the device is
    // queried as if on the net.
    bool offNet = false;
    run([&] {
        const auto& system = Context().Network.CurrentSystem;
        if (!system) throw std::runtime_error("No LNS system is open.");
        offNet = system->MgmtMode() == 1;
    });
    if (aborted) return false;
    if (offNet) {
        stateText = "Offnet";
        SetServiceControlsEnabled(false);
        setModInfo(false);
    } else {
        bool commissioned = false;
        run([&] { commissioned = device->Commissioned(); });
        if (aborted) return false;
        if (commissioned) {
            progress.Status(UiText(5303));
            progress.ToMinimum();
            bool unavailable = false;
            run([&] { unavailable = device->StateUnavailable(); });
            if (aborted) return false;
            if (unavailable) {
                stateText = "?";
                progress.ToMaximum();
            } else {
                progress.Status(UiText(5304));
                progress.ToMinimum();
                const bool read = run([&] { code = device->State(); });
                if (aborted) return false;
                if (!read) code = 0;
                // With an ignored failure behind it the text is already set: the controls then
                // stay as they are, though a code that was read is still stored below.
                if (!stateText) {
                    stateText = DeviceStateTextOf(Context().Language, code);
                    if (code == kOnline) {
                        SetServiceControlsEnabled(true);
                        setModInfo(true);
                        readModuleInfo();
                    } else if (code == kSoftOffline) {
                        // Only cmdDEVmodInfo is switched off here; the service menu items keep
                        // their state until the device is confirmed online.
                        setModInfo(false);
                        const OnlineOffer offer = OnlineOfferFor(Context().Language, deviceName(), code);
                        const auto answer = tavex::ui::Ui().ShowMessage(
                            {offer.prompt, offer.title, tavex::ui::Buttons::YesNo,
                             tavex::ui::Icon::Information, tavex::ui::Answer::Yes});
                        if (answer == tavex::ui::Answer::Yes) {
                            run([&] { device->SetState(kOnline); });
                            if (aborted) return false;
                            // The device gets a second before its state is read again; the new
                            // state is taken from that read and not assumed from the request.
                            tavex::ui::Ui().Wait(kSwitchWaitMs);
                            // Preset so that an ignored failure of the second read counts as still
                            // soft offline.
                            std::int32_t now = kSoftOffline;
                            run([&] { now = device->State(); });
                            if (aborted) return false;
                            if (now == kOnline) {
                                // Replaces the soft offline text, or the description of an ignored
                                // SetState error, once the device reports 4.
                                stateText = UiText(5307);
                                code = kOnline;
                                readModuleInfo();
                                setModInfo(true);
                                SetServiceControlsEnabled(true);
                            }
                        }
                    } else {
                        setModInfo(false);
                    }
                }
                progress.ToMaximum();
            }
        } else if (!stateText) {
            stateText = UiText(5315);
        }
    }
    m.DeviceStateText = stateText.value_or("?");
    g.DeviceStateCode = code;
    if (!ReadInitValues()) return false;
    progress.Close();
    return true;
}

bool fMain::ReadInitValues() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    return true;
}

// Without a device the name and program ID are shown empty. The program ID is read from the device
// here, while the state text and the prefix come from the model.
void fMain::ShowDeviceStatus() {
    const auto& m = Context().Model;
    const auto& device = m.CurrentAppDevice;
    std::string name, programId;
    if (device) {
        name = device->Name();
        programId = device->ProgramId();
    }
    SetStatusText(QString::fromStdString("\"" + name + "\" [" + UiText(9000) + ": " + m.DeviceStateText +
                                         "] " + "- " + UiText(9003) + ": \"" + m.DeviceTemplatePrefix +
                                         "\" - " + UiText(9001) + ": " + programId));
}

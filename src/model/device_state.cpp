/*
 * Decides whether a device counts as online and switches its LNS state, asking the user where the
 * device or the connection leaves a choice. CheckDeviceOnline looks at the system first, then at
 * the device, and changes nothing; SetDeviceState does the switching and repeats it while the user
 * answers Retry. Both work on the device passed in, but take the name they show from
 * CurrentAppDevice when one is set.
 */
#include "model/device_state.h"

#include "model/model_state.h"
#include "platform/ui/ui_services.h"

namespace tavex::model {
namespace {

constexpr int kSwitchWaitMs = 500;

// The LNS system that holds the device, above its subsystems.
std::shared_ptr<lns::System> SystemOf(const lns::AppDevice& device) {
    // A device may sit several subsystems deep, so the parents are followed until one is a System;
    // a chain that ends without one throws.
    std::shared_ptr<lns::LnsObject> object = device.Parent();
    while (object) {
        if (auto system = std::dynamic_pointer_cast<lns::System>(object)) return system;
        object = object->Parent();
    }
    lns::ThrowLns(lns::err::kItemNotFound, "The device \"" + device.Name() + "\" belongs to no system.");
}

// The device the host named supplies the name and the commissioned flag.
const lns::AppDevice& NamedDevice(const ModelState& m, const lns::AppDevice& device) {
    const auto& current = m.CurrentAppDevice;
    return current ? *current : device;
}

bool AskSwitchOnline(const std::string& name, const MessageTexts& texts) {
    ui::MessageBoxRequest box;
    box.text = texts.Text(5310) + name + "'" + texts.Text(5311) + "." + "\r\n\r\n\r\n" + texts.Text(5312);
    box.title = texts.Text(2001) + "'" + name + "'";
    box.buttons = ui::Buttons::YesNo;
    box.icon = ui::Icon::Question;
    return ui::Ui().ShowMessage(box) == ui::Answer::Yes;
}

ui::Answer AskRetryUnreachable(const std::string& name, const MessageTexts& texts) {
    ui::MessageBoxRequest box;
    box.text = texts.Text(3755) + name + texts.Text(3756) + "\r\n" + texts.Text(3725) + "\r\n\r\n" +
               "Möchten Sie es erneut versuchen oder Abbrechen?" + "\r\n" +
               "Hinweis: Wenn Sie Abbrechen wählen, wird der Status auf ConfiguredOffline gestellt.";
    box.title = texts.Text(2001) + "'" + name + texts.Text(3726) + texts.Text(3757);
    box.buttons = ui::Buttons::RetryCancel;
    box.icon = ui::Icon::Critical;
    box.defaultButton = ui::Answer::Cancel;
    return ui::Ui().ShowMessage(box);
}

void ShowStateNotChanged(const std::string& name, const lns::LnsError& error, const MessageTexts& texts) {
    ui::MessageBoxRequest box;
    box.text = "Error: The state of device '" + name + "' could not be switched to Confg./Online. " + "\r\n" +
               "(" + texts.Text(3759) + " " + std::to_string(static_cast<std::int32_t>(error.Number())) +
               " / " + error.Description();
    box.title = texts.Text(2001) + " '" + name + "' - device state could not be changed";
    box.buttons = ui::Buttons::Ok;
    box.icon = ui::Icon::Critical;
    ui::Ui().ShowMessage(box);
}

}  // namespace

bool CheckDeviceOnline(const ModelState& m, lns::AppDevice& device, const MessageTexts& texts) {
    const auto system = SystemOf(device);
    const std::int32_t systemState = system->State();
    const std::int32_t mgmtMode = system->MgmtMode();
    // Checked before the device is read: a system state other than 4, or management mode 1, gives
    // false without a question.
    if (systemState != 4 || mgmtMode == 1) return false;

    const lns::AppDevice& named = NamedDevice(m, device);
    // The Neuron ID comes from the device passed in, the commissioned flag from the named one;
    // they can be two objects.
    const std::string neuronId = device.NeuronId();
    const bool commissioned = named.Commissioned();
    if (m.DeviceStateText == "?" || neuronId == "000000000000" || !commissioned) return false;

    switch (device.State()) {
        case lns::device_state::kConfiguredOnline:
            return true;
        case lns::device_state::kSoftOffline:
            // Yes only makes the result true; the device is still soft offline, and switching it
            // is left to the caller.
            return AskSwitchOnline(named.Name(), texts);
        default:
            return false;
    }
}

bool SetDeviceState(const ModelState& m, lns::AppDevice& device, const std::string& state,
                    const MessageTexts& texts) {
    // Any other text leaves target 0: no state is set, but the wait still runs and the result is
    // true.
    std::int32_t target = 0;
    if (state == "SOFTOFFLINE")
        target = lns::device_state::kSoftOffline;
    else if (state == "ONLINE")
        target = lns::device_state::kConfiguredOnline;
    for (;;) {
        try {
            if (target != 0) device.SetState(target);
            ui::Ui().Wait(kSwitchWaitMs);
            return true;
        } catch (const lns::LnsError& error) {
            const std::string name = NamedDevice(m, device).Name();
            if (error.Code() != lns::err::kDeviceNotReachable) {
                ShowStateNotChanged(name, error, texts);
                return false;
            }
            // Retry falls through to the next pass of the loop, which sets the same target again.
            if (AskRetryUnreachable(name, texts) != ui::Answer::Retry) {
                // This call runs in the handler, outside the try, so an LnsError from it goes to
                // the caller.
                device.SetState(lns::device_state::kConfiguredOffline);
                return false;
            }
        }
    }
}

}  // namespace tavex::model

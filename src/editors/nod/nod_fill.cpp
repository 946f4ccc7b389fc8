// The node panel's fill: every read of LNS is a step of its own, so one that fails leaves its
// label empty, shows its message and lets the rest of the panel fill.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <exception>

#include "editors/nod/nod_panel.h"
#include "editors/nod/node_messages.h"
#include "editors/nod/node_texts.h"
#include "language/ui_text.h"
#include "model/model_state.h"
#include "network/lns_helpers.h"
#include "network/network_state.h"
#include "platform/lns/lns.h"
#include "platform/ui/ui_services.h"
#include "widgets/labels.h"

namespace tavex::editors::nod {
namespace {

using widgets::Q;

// The match is on the whole text, so it holds only when the Neuron ID arrives as exactly these
// twelve digits.
constexpr const char* kNoNeuronId = "000000000000";
constexpr int kConfiguredOnline = lns::device_state::kConfiguredOnline;

// Throws instead of giving a null pointer, so that a closed device reaches the user through Step
// like any other failed read. The reference points into the object the model state holds, so fetch
// it again for the next read rather than keeping it.
lns::AppDevice& DeviceOf(const model::ModelState& m) {
    const auto& device = m.CurrentAppDevice;
    if (!device) throw lns::LnsError(lns::MakeLnsErrorNumber(lns::err::kItemNotFound), "No device is open");
    return *device;
}

// The device's subsystem: its parent collection's owner.
std::shared_ptr<lns::LnsObject> SubsystemOf(lns::AppDevice& device) {
    auto collection = device.Parent();
    // A device without a collection and a collection without an owner both leave this null, so one
    // check covers the two cases.
    auto subsystem = collection ? collection->Parent() : nullptr;
    if (!subsystem)
        throw lns::LnsError(lns::MakeLnsErrorNumber(lns::err::kItemNotFound), "The device has no subsystem");
    return subsystem;
}

// The system above the device, past any subsystems that hold its subsystem.
std::shared_ptr<lns::System> SystemOf(lns::AppDevice& device) {
    // The climb starts at the subsystem's own parent and steps over whatever is not a System. It
    // ends at the first one found, or at an object without a parent, which leads to the error
    // below.
    for (auto object = SubsystemOf(device)->Parent(); object; object = object->Parent())
        if (auto system = std::dynamic_pointer_cast<lns::System>(object)) return system;
    throw lns::LnsError(lns::MakeLnsErrorNumber(lns::err::kItemNotFound), "The device has no system");
}

// A missing system becomes an exception, so callers inside a Step need no null check of their own.
lns::System& CurrentSystem(network::NetworkState& lns) {
    auto& system = lns.CurrentSystem;
    if (!system) throw lns::LnsError(lns::MakeLnsErrorNumber(lns::err::kNotOpen), "No system is open");
    return *system;
}

lns::ObjectServer& Server(network::NetworkState& lns) {
    auto& server = lns.ObjectServer;
    if (!server) throw lns::LnsError(lns::MakeLnsErrorNumber(lns::err::kNotOpen), "No object server");
    return *server;
}

}  // namespace

// Runs the step and turns an exception into a message box. An LnsError brings its own number,
// while any other std::exception is reported with number 0. Exceptions not derived from
// std::exception pass through to the caller.
bool NodPanel::Step(const std::function<void()>& step) {
    std::uint32_t number = 0;
    std::string description;
    try {
        step();
        return true;
    } catch (const lns::LnsError& e) {
        number = e.Number();
        description = e.Description();
    } catch (const std::exception& e) {
        description = e.what();
    }
    const NodeStepMessage message = MakeNodeStepMessage(LanguageOf(), deviceName_, number, description);
    ui::Ui().ShowMessage({.text = message.text,
                          .title = message.title,
                          .buttons = ui::Buttons::Ok,
                          .icon = ui::Icon::Critical});
    return false;
}

lns::AppDevice& NodPanel::Device() const {
    return DeviceOf(DeviceContext());
}

// Without an open device it returns before anything is cleared, so the labels keep their texts and
// no message appears.
void NodPanel::ShowNodTab() {
    if (!DeviceContext().CurrentAppDevice) return;
    auto Text = [this](int number) { return language::UiText(LanguageOf(), number); };
    for (int i : {20, 21, 22, 23, 24, 25, 26, 28, 29, 27, 11, 15, 30, 16}) lblNOD[i]->clear();

    // The name goes into every message of this fill, so it is read once, before anything can fail.
    deviceName_.clear();
    // If this read itself fails, the message carries an empty name, because the member was cleared
    // just before.
    Step([&] { deviceName_ = Device().Name(); });
    lblNOD[20]->setText(Q(deviceName_));
    Step([&] { lblNOD[23]->setText(QString::number(Device().SubnetId())); });
    Step([&] { lblNOD[24]->setText(QString::number(Device().NodeId())); });
    Step([&] { lblNOD[13]->setText(Q(Device().PendingNeuronId())); });
    Step([&] { lblNOD[26]->setText(Q(FormatProgramId(Device().ProgramId()))); });

    std::string description;
    // The text stays empty both when the device has no description and when the read fails, so the
    // label then shows the same replacement text in either case.
    Step([&] { description = Device().Description(); });
    lblNOD[27]->setText(Q(description.empty() ? Text(2110) : description));
    // Cleared before the read, so that a failure shows the replacement text and not the location
    // of the device filled before.
    locationHex_.clear();
    Step([&] { locationHex_ = Device().Location(); });
    ShowLocation();

    chkNODcommissioned->setEnabled(false);
    // The start value stands when the read fails, so the box is then checked.
    bool commissioned = true;
    Step([&] { commissioned = Device().Commissioned(); });
    chkNODcommissioned->setChecked(commissioned);

    // After a failed read the state stays 0, and the line below shows the text for 0 with "[0]".
    std::int32_t systemState = 0;
    Step([&] { systemState = SystemOf(Device())->State(); });
    const std::string stateText = network::GetDeviceStateText(LanguageOf(), systemState);
    Step([&] { lblNOD[21]->setText(Q(SystemOf(Device())->Name())); });
    // Appends to what the label already holds, so it must follow the name. With the name "Plant"
    // and state 4 the line starts with "Plant" and ends in "[4])". If the name could not be read,
    // the label cleared above holds the state part alone.
    lblNOD[21]->setText(lblNOD[21]->text() + Q("  (" + Text(9000) + " '" + stateText + "'  [" +
                                               std::to_string(systemState) + "])"));
    Step([&] { lblNOD[22]->setText(Q(SubsystemOf(Device())->Name())); });
    Step([&] { lblNOD[30]->setText(Q(Server(Host().NetworkOf()).Version())); });
    Step([&] { lblNOD[25]->setText(Q(Device().NeuronId())); });

    ShowReachability();

    // Name and path are separate steps, so losing one does not lose the other. A device without a
    // template leaves both labels empty and shows no message.
    Step([&] {
        if (auto tmpl = Device().DeviceTemplate()) lblNOD[11]->setText(Q(tmpl->Name()));
    });
    Step([&] {
        if (auto tmpl = Device().DeviceTemplate()) lblNOD[15]->setText(Q(tmpl->XifPath()));
    });
}

// Goes through the obstacles in a fixed order and writes only the first that holds. The first
// failed read also ends the search, since it counts as holding, so an unreachable device brings
// one message box here and not one for each test.
bool NodPanel::ShowReachability() {
    auto Text = [this](int number) { return language::UiText(LanguageOf(), number); };
    // A test whose evaluation fails counts as holding.
    auto holds = [this](const std::function<bool()>& test) {
        // Starts as true, and the assignment is skipped when the test throws.
        bool result = true;
        Step([&] { result = test(); });
        return result;
    };
    // Stays null until a branch assigns it, which is how the code below tells whether an obstacle
    // was found.
    QString line;
    // Asked before the comparison with the pending ID, so a device without a Neuron ID gets this
    // text even when its pending ID differs.
    if (holds([&] { return Device().NeuronId() == kNoNeuronId; }))
        line = Q("  " + Text(2107));
    else if (holds([&] { return Device().NeuronId() != Device().PendingNeuronId(); }))
        line = QStringLiteral("   (Pending NeuronID <> NeuronID) ");
    else if (holds([&] { return SystemOf(Device())->State() != kConfiguredOnline; }))
        line = Q("  ( System <> " + Text(5307) + ")");
    else if (holds([&] { return CurrentSystem(Host().NetworkOf()).MgmtMode() != 0; }))
        line = QStringLiteral("  ( System <> Online)");
    else if (holds([&] { return Device().State() != kConfiguredOnline; }))
        line = Q("  ( <> " + Text(5307) + ")");
    if (!line.isNull()) {
        lblNOD[28]->setText(line);
        return false;
    }
    // Shares label 28 with the obstacle texts, so the self-documentation appears only when no test
    // held.
    Step([&] { lblNOD[28]->setText(Q(Device().SelfDocumentation())); });
    cmdNODdetailInfo->setEnabled(true);
    // If the question itself fails it counts as not done, and the read is tried. The read is a
    // step of its own, so its failure is reported but the device still counts as reachable.
    if (holds([this] { return !Host().ModuleInfoDone(); })) Step([this] { Host().ReadModuleInfo(); });
    return true;
}

}  // namespace tavex::editors::nod

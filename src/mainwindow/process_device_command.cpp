#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <stdexcept>

#include "language/language_state.h"
#include "language/message_texts.h"
#include "language/ui_text.h"
#include "mainwindow/drf_lookup.h"
#include "mainwindow/fmain.h"
#include "mainwindow/panel_frame.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/window_globals.h"
#include "mainwindow/window_lifecycle.h"
#include "mainwindow/window_state.h"
#include "model/change_count.h"
#include "model/load_device_model.h"
#include "model/model_state.h"
#include "platform/ui/ui_services.h"
#include "plugin/catalog_resources.h"
#include "widgets/marking.h"

using namespace tavex::mainwindow;
namespace ui = tavex::ui;

namespace {

ui::Answer AskYesNo(const fMain& window, int text) {
    return ui::Ui().ShowMessage({window.UiText(text), tavex::language::kApplicationTitle, ui::Buttons::YesNo,
                                 ui::Icon::Warning, ui::Answer::Yes});
}

// Name of the object `steps` Parent steps above `object`.
std::string NameAbove(const tavex::lns::LnsObject& object, int steps) {
    std::shared_ptr<tavex::lns::LnsObject> current = object.Parent();
    for (int i = 1; i < steps && current; ++i) current = current->Parent();
    if (!current) throw std::runtime_error("The device is not part of a subsystem of a system.");
    return current->Name();
}

// The device's system, subsystem and name joined by "\": the collection that holds the device has
// the subsystem as its parent, and three parent steps from the collection reach the system.
std::string NetworkPathOf(const tavex::lns::AppDevice& device) {
    const auto collection = device.Parent();
    if (!collection) throw std::runtime_error("The device is not part of a subsystem.");
    return NameAbove(*collection, 3) + "\\" + NameAbove(*collection, 1) + "\\" + device.Name();
}

}  // namespace

bool fMain::DrfLookUp() {
    const auto& device = Context().Model.CurrentAppDevice;
    return device && tavex::mainwindow::DrfLookUp(*device, Context().Language);
}

// The close questions of the window, so that a second device command does not drop the changes of
// the first: false when the user wanted them saved and the save could not run.
bool fMain::ConfirmUnsavedChanges() {
    return !device_ || AskCloseQuestions(*this);
}

void fMain::ReleaseDeviceReferences() {
    ForgetOpenedDevice();
    device_.reset();
    Context().Model.CurrentAppDevice.reset();
}

// A value left invalid on the previous device's panel must not lock the tree of the next one.
void fMain::ClearInvalidLock() {
    tavex::widgets::SetInvalidLock(invalidLock_, -1, tavex::widgets::kResetInvalidLock);
    TreeView1->setEnabled(true);
    mnuDataCpWrite->setEnabled(true);
    imgToolbarLNSsave->setEnabled(true);
}

void fMain::ForgetOpenedDevice() {
    auto& m = Context().Model;
    tavex::model::ClearDeviceModel(m);
    tavex::model::ResetChangeCount(m);
    ClearDeviceTree();
    ClearDevicePanel();
    ClearInvalidLock();
    State().Globals.DeviceStateCode = 0;
    State().Globals.NetworkPath.clear();
    SetServiceControlsEnabled(false);
    if (auto* modInfo = findChild<QWidget*>(QStringLiteral("cmdDEVmodInfo"))) modInfo->setEnabled(false);
    ShowPanel(QStringLiteral("DEV"), 0);
    PanelTabs(PanelId::DEV)->SetCaption(0, QString());
    setWindowTitle(QStringLiteral("KRB_TAVEX"));
    lblPlugInPath->clear();
    InitStatusBar();
}

void fMain::ProcessDeviceCommand(const std::shared_ptr<tavex::lns::AppDevice>& device,
                                 const tavex::plugin::CommandRecord& /*command: not needed to open*/) {
    if (!device) throw std::invalid_argument("No device to open.");
    // A command that arrives while messages are let through during an opening, a save, a reload, a
    // service procedure or a question of the window waits for none: the procedure runs on its own
    // device to its end.
    if (CommandsRefused(*this))
        throw std::runtime_error("The plug-in is busy with the open device; try again when it is done.");
    WindowProcedure procedure(*this);
    // The open device and its changes stay; the host learns that its device was not opened.
    if (!ConfirmUnsavedChanges())
        throw std::runtime_error(
            "The device was not opened: changes of the open device could not be saved and are still "
            "shown.");

    // An idle download dialog of the device the window leaves would show and write that device
    // through the readings of this one.
    if (const auto& close = State().ServiceSteps.CloseDownloadOfOtherDevice) close(*device);

    ui::BusyGuard busy;
    auto& m = Context().Model;
    device_ = device;
    m.CurrentAppDevice = device;
    try {
        // What was read from the previous device (its versions and modules above all) and what the
        // device panel showed of it is not this device's.
        Context().Service.ForgetDeviceReadings();
        ClearDevicePanel();
        if (!tavex::plugin::CheckCatalogResources(Context().Catalog)) {
            if (AskYesNo(*this, 5300) != ui::Answer::Yes) return ForgetOpenedDevice();
        } else if (!Context().Catalog.RemoteClient && !DrfLookUp()) {
            if (AskYesNo(*this, 5301) != ui::Answer::Yes) return ForgetOpenedDevice();
        }
        if (!SetDevTemplateLabel() || !InitDevice()) return ForgetOpenedDevice();

        const QString name = QString::fromStdString(device->Name());
        setWindowTitle(QStringLiteral("KRB_TAVEX  (") + name + u')');
        State().Globals.NetworkPath = NetworkPathOf(*device);
        lblPlugInPath->setText(QString::fromStdString(UiText(5302) + State().Globals.NetworkPath));
        tavex::model::SetDeviceVariantFlags(m);
        tavex::model::LoadDeviceModel(m, tavex::language::LanguageTexts{Context().Language});
        BuildDeviceTree();
        ClearInvalidLock();
        ShowDeviceStatus();
        PanelTabs(PanelId::DEV)->SetCaption(0, Text(2001) + QStringLiteral(" '") + name + u'\'');
    } catch (...) {
        ForgetOpenedDevice();
        throw;
    }
}

// The host acts while the window waits for the user: it hides the window and releases its last
// object, or sends a device command, while a question or a report of the window is open. The host
// speaks through the automation channel's server, as the plug-in process serves it, and the boxes are
// answered afterwards both ways.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "app/editor_list.h"
#include "editors/lma/lma_panel.h"
#include "language/language_code.h"
#include "language/language_state.h"
#include "mainwindow/framework_window.h"
#include "mainwindow/process_end_stub.h"
#include "mainwindow/window_lifecycle.h"
#include "mainwindow/window_state.h"
#include "model/device_model.h"
#include "platform/com/automation_channel.h"
#include "platform/com/automation_error.h"
#include "platform/com/object_server.h"
#include "platform/lns/sim/base_module_responder.h"
#include "platform/lns/sim/base_module_state.h"
#include "plugin/lns_plugin_api.h"
#include "plugin/main_window_host.h"
#include "plugin/plugin_context.h"
#include "plugin/plugin_identity.h"
#include "program_window_fixture.h"
#include "save/save_state.h"
#include "save/save_view.h"
#include "service/dialogs/dlg_modul_tausch.h"
#include "service/dialogs/frm_special_functions.h"
#include "service/download_dialog/dlg_download.h"
#include "service/message_fields.h"
#include "service/service_state.h"
#include "support/fake_plugin_commands.h"
#include "support/open_sim_network.h"
#include "support/program_states.h"
#include "support/window_context.h"
#include "text/app_registry_key.h"

namespace tavex::mainwindow::test {
namespace {

using ui::Answer;
namespace lma_entry = editors::lma::lma_entry;

constexpr std::uint32_t kWriteError = 0x80040000u | 4097u;
constexpr std::uint32_t kUnreachable = 0x80040000u | 1026u;
constexpr const char* kSaveNow = "Modifications are not saved. Do want to save modifications now?";
constexpr const char* kBusy = "The plug-in is busy with the open device; try again when it is done.";

// The real window as the program makes it, one host object on it through the channel, the device
// "Floor/Lamps" opened by the host and shown.
class HostDuringBoxTest : public ProgramWindowTest {
  protected:
    void SetUp() override {
        SetUpProgramWindow(Ui());
        processEnd.run = [this] {
            ++ended;
            endedDuringSave = tavex::test::Save().Running;
            systemOpenAtEnd = tavex::test::Network().CurrentSystem != nullptr;
        };

        WriteLanguageTable();
        // The command the host sends for application devices.
        auto record = system->Extensions()->Add("HALVORN_KRB_TAVEX");
        record->SetValue(1, "1");
        record->SetValue(2, "HV345610");
        record->SetValue(3, "9FFB723456860400");
        channel = std::make_unique<com::ObjectServer>(
            [this](const std::string& progId) { return plugin::CreatePlugInObject(context, progId); });
        const com::ChannelReply created = Request(com::ChannelOp::Create);
        ASSERT_TRUE(created.ok) << created.description;
        object = created.obj;
        // The host's network is the fixture's (as NetworkName would have opened it).
        network::NetworkState& net = tavex::test::Network();
        net.ObjectServer = server;
        net.CurrentNetwork = network;
        net.CurrentSystem = system;
        net.CurrentNetworkName = network->Name();
        net.NetworkOpen = true;
        // The directors question of Exit, while the host still holds its object: No.
        Ui().standingAnswers[main->UiText(5329) + "  " + main->UiText(5330) + "  " + main->UiText(5331)] =
            Answer::No;
    }
    void TearDown() override {
        Ui().whileOpen = nullptr;
        tavex::test::Service().ServiceUnlocked = false;
        channel->ReleaseAll();
        channel.reset();
        tavex::test::Network().DirectorCount = 0;
        host->SetVisible(false);
        host.reset();
        slot.Unload();
        save::InstallSaveView(tavex::test::Save(), tavex::test::Model(), nullptr);
        DeviceWindowTest::TearDown();
    }

    void WriteLanguageTable() {
        const auto folder = home.Root() / "app";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Languages.ini")
            << "[NumEntries]\nNumberOfLangs=1\n[0]\nLangNameShort=EN\nLangNameDLL=KRB_TAVEXenglishDLL\n";
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(
            text::kAppRegistryKey, language::kApplicationPathValue, folder.string()));
    }

    // --- the host, through the channel
    com::ChannelReply Request(com::ChannelOp op, const std::string& member = "",
                              std::vector<com::Variant> args = {}) {
        com::ChannelRequest request;
        request.seq = ++seq;
        request.op = op;
        request.obj = object;
        request.progId = plugin::kProgId;
        request.member = member;
        request.args = std::move(args);
        const com::ObjectServer::Handled handled = channel->Handle(com::FormatChannelRequest(request));
        std::string error;
        const std::optional<com::ChannelReply> reply = com::ParseChannelReply(handled.reply, error);
        EXPECT_TRUE(reply) << error;
        return reply.value_or(com::ChannelReply{});
    }
    com::ChannelReply HostOpens(const std::string& path) {
        return Request(com::ChannelOp::Call, "SendCommand",
                       {com::Variant{std::int64_t{13}}, com::Variant{std::int64_t{7}}, com::Variant{path}});
    }
    void HostShows() { EXPECT_TRUE(Request(com::ChannelOp::Let, "Visible", {com::Variant{true}}).ok); }
    // Hides the window and releases the host's one object.
    void HostEnds() {
        EXPECT_TRUE(Request(com::ChannelOp::Let, "Visible", {com::Variant{false}}).ok);
        EXPECT_TRUE(Request(com::ChannelOp::Release).ok);
    }
    bool HostSeesVisible() {
        const com::ChannelReply reply = Request(com::ChannelOp::Get, "Visible");
        return reply.ok && com::VariantToInt(reply.value) != 0;
    }

    // --- the window
    editors::lma::LmaPanel* Lma() const { return editors::lma::LmaPanel::Of(main); }
    std::string DeviceName() const {
        const auto& device = tavex::test::Model().CurrentAppDevice;
        return device ? device->Name() : std::string();
    }

    // "Lamps" (relay module in slot 0) opened by the host and shown; with a change, its first lamp
    // block powers up On instead of Off.
    void OpenLamps(bool withChange) {
        lamps = Generate("3456", "Lamps");
        const com::ChannelReply opened = HostOpens("Floor/Lamps");
        ASSERT_TRUE(opened.ok) << opened.description;
        HostShows();
        powerUp = LmaEntry(0, 0, lma_entry::kPowerUp).Property;
        lampObject =
            tavex::test::Model().Modules().at(0).List(model::BlockListKind::LMA).at(0).LonMarkObject->Name();
        if (!withChange) return;
        emit main->TreeView1->itemClicked(main->FindTreeNode(QStringLiteral("LMA_0_0")), 0);
        QComboBox* box = Lma()->cbxLMApower[0];
        box->setCurrentIndex(box->findText(QStringLiteral("On")));
        ASSERT_EQ(tavex::test::Model().ChangeCount, 1);
    }
    // The power-up value of Lamps' first lamp block as LNS holds it, read anew (the plug-in may have
    // closed its object server).
    std::string StoredPowerUp() const {
        const auto [fresh, net, sys] = tavex::test::OpenExistingNetwork("Net");
        auto device = sys->Subsystems()->Item("Floor")->AppDevices()->Item("Lamps");
        const std::string value = device->Interface()
                                      ->LonMarkObjects()
                                      ->Item(lampObject)
                                      ->ConfigProperties()
                                      ->Item("UCPTpwrUpState")
                                      ->Value();
        fresh->Close();
        return value;
    }
    bool PowerUpSaved() const { return StoredPowerUp().rfind("SET_ON", 0) == 0; }
    // What Lamps' base module holds as its stored state tells, read anew.
    static lns::sim::BaseModuleState StoredBaseModule() {
        const auto [fresh, net, sys] = tavex::test::OpenExistingNetwork("Net");
        const lns::sim::BaseModuleState state =
            lns::sim::ReadBaseModule(*sys->Subsystems()->Item("Floor")->AppDevices()->Item("Lamps"));
        fresh->Close();
        return state;
    }

    // A press on the base module's picture; right button with Ctrl is the download's gesture.
    void PressOnBaseModule(Qt::MouseButton button, Qt::KeyboardModifiers keys) {
        auto* picture = main->findChild<QWidget*>(QStringLiteral("imgBcLon"));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)),
                          button, button, keys);
        QApplication::sendEvent(picture, &press);
    }
    // The download dialog open beside the window; nullptr when none is.
    static service::download_dialog::dlgDownload* OpenDownloadDialog() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<service::download_dialog::dlgDownload*>(widget); d && d->isVisible())
                return d;
        return nullptr;
    }

    // The user's close of the window (title bar), as the window's close filter runs it.
    void UserCloses() {
        if (!QueryUnload(*main, UnloadMode::User)) UnloadWindow(*main);
    }

    int ended = 0;
    bool endedDuringSave = false;
    bool systemOpenAtEnd = false;

    tavex::test::FakePlugInCommands commands;
    plugin::MainWindowSlot slot{[this] { return host; }};
    plugin::PlugInContext context{commands,
                                  tavex::test::Network(),
                                  tavex::test::CommandTable(),
                                  tavex::test::Language(),
                                  tavex::test::Model(),
                                  slot};
    std::unique_ptr<com::ObjectServer> channel;
    std::uint64_t object = 0;
    std::uint64_t seq = 0;
    std::shared_ptr<lns::AppDevice> lamps;
    std::shared_ptr<lns::ConfigProperty> powerUp;
    std::string lampObject;
};

// The boxes a procedure of the window shows while it waits for the user.
enum class BoxKind {
    ExitSaveNow,         // Exit with a changed value
    CloseSaveNow,        // the user closes the window with a changed value
    CommandSaveNow,      // the host's next device command with a changed value
    SaveReport,          // Ctrl+S, one value refused by LNS
    ReloadQuestion,      // Ctrl+R
    DeviceTestQuestion,  // the next device is soft offline: switch it online?
    ServicePassword,     // Extras / service functions: the password prompt before the menu
    ServiceMenu,         // the service menu itself
    FirmwareInfo,        // the menu's firmware information
    ModuleExchange,      // the menu's module exchange dialog
    DownloadDialog,      // the menu's firmware download dialog
    GesturePassword,     // the password prompt of the gesture on the base module's picture
    GestureFileCheck,    // the gesture's download dialog: the report of the firmware file's check
    GestureDownload,     // a download running in the gesture's download dialog
    GestureSaveLog,      // the gesture's download dialog, after a run: replace the file with the log?
    // Boxes shown outside a command of the window.
    NodeCommError,  // the node panel: the device cannot be reached
    MissingManual,  // Help / manual, with no manual installed
    AboutBox,       // Help / About
};

struct BoxCase {
    const char* name;
    BoxKind kind;
    Answer answer;
};

const BoxCase kBoxCases[] = {
    {"ExitSaveNowYes", BoxKind::ExitSaveNow, Answer::Yes},
    {"ExitSaveNowNo", BoxKind::ExitSaveNow, Answer::No},
    {"CloseSaveNowYes", BoxKind::CloseSaveNow, Answer::Yes},
    {"CloseSaveNowNo", BoxKind::CloseSaveNow, Answer::No},
    {"CommandSaveNowYes", BoxKind::CommandSaveNow, Answer::Yes},
    {"CommandSaveNowNo", BoxKind::CommandSaveNow, Answer::No},
    {"SaveReportOk", BoxKind::SaveReport, Answer::Ok},
    {"ReloadQuestionYes", BoxKind::ReloadQuestion, Answer::Yes},
    {"ReloadQuestionNo", BoxKind::ReloadQuestion, Answer::No},
    {"DeviceTestQuestionYes", BoxKind::DeviceTestQuestion, Answer::Yes},
    {"DeviceTestQuestionNo", BoxKind::DeviceTestQuestion, Answer::No},
    // The dialogs are closed; the firmware information is a box of its own.
    {"ServicePasswordClosed", BoxKind::ServicePassword, Answer::Cancel},
    {"ServiceMenuClosed", BoxKind::ServiceMenu, Answer::Cancel},
    {"FirmwareInfoOk", BoxKind::FirmwareInfo, Answer::Ok},
    {"ModuleExchangeClosed", BoxKind::ModuleExchange, Answer::Cancel},
    {"DownloadDialogClosed", BoxKind::DownloadDialog, Answer::Cancel},
    {"GesturePasswordClosed", BoxKind::GesturePassword, Answer::Cancel},
    {"GestureFileCheckOk", BoxKind::GestureFileCheck, Answer::Ok},
    // The demo firmware, acted on while its fifth telegram goes out (the main firmware erased).
    {"GestureDownloadRunning", BoxKind::GestureDownload, Answer::Ok},
    {"GestureSaveLogYes", BoxKind::GestureSaveLog, Answer::Yes},
    {"GestureSaveLogNo", BoxKind::GestureSaveLog, Answer::No},
    {"NodeCommErrorOk", BoxKind::NodeCommError, Answer::Ok},
    {"MissingManualOk", BoxKind::MissingManual, Answer::Ok},
    {"AboutBoxClosed", BoxKind::AboutBox, Answer::Cancel},
};

// The simulated base module, with a hook on one telegram of a firmware download: the host acts
// while the run goes on.
class HookOnTelegram : public lns::MessageResponder {
  public:
    HookOnTelegram(int telegram, std::function<void()> hook)
        : module_(lns::sim::MakeBaseModuleResponder()), telegram_(telegram), hook_(std::move(hook)) {}
    lns::Message Respond(const std::shared_ptr<lns::AppDevice>& device,
                         const lns::Message& request) override {
        if (request.Code() == service::message_code::kDownloadData && ++sent_ == telegram_) hook_();
        return module_->Respond(device, request);
    }

  private:
    std::shared_ptr<lns::MessageResponder> module_;
    int telegram_;
    std::function<void()> hook_;
    int sent_ = 0;
};

class HostDuringEachBox : public HostDuringBoxTest, public ::testing::WithParamInterface<BoxCase> {
  protected:
    // Opens Lamps (changed where the box needs it) and arranges what the box needs.
    void Arrange() {
        const BoxKind kind = GetParam().kind;
        OpenLamps(kind != BoxKind::DeviceTestQuestion);
        if (kind == BoxKind::SaveReport)
            server->AddFault({lns::FaultOperation::Write, powerUp->Path(), kWriteError, -1});
        if (kind == BoxKind::CommandSaveNow) Generate("3333", "Other");
        if (kind == BoxKind::DeviceTestQuestion) {
            lns::sim::DeviceOptions options;
            options.state = lns::device_state::kSoftOffline;
            offline = Generate("3333", "Offline", options);
        }
        Generate("3000", "Third");
        Ui().whileOpen = [this](const ui::MessageBoxRequest& box) {
            if (TheBox(box)) TheBoxOpens();
        };
        if (kind == BoxKind::GestureDownload)
            server->SetMessageResponder(std::make_shared<HookOnTelegram>(5, [this] { TheBoxOpens(); }));
        // The node panel's first read of the device fails once as an unreachable device does.
        if (kind == BoxKind::NodeCommError)
            server->AddFault({lns::FaultOperation::Read, lamps->Path() + "/SubnetId", kUnreachable, 1});
        ArrangeServiceDialogs();
    }
    // Runs what the test does while the case's box is open, once.
    void TheBoxOpens() {
        if (auto act = std::exchange(whileTheBoxIsOpen, nullptr)) act();
    }
    // The service dialogs as the user meets them: each one of the case's kind is open while the test
    // acts; the menu leads to the case's dialog, and every dialog is then closed.
    void ArrangeServiceDialogs() {
        ServiceWindowSteps& steps = main->State().ServiceSteps;
        steps.AskPassword = [this](QWidget*) {
            const BoxKind kind = GetParam().kind;
            if (kind == BoxKind::ServicePassword || kind == BoxKind::GesturePassword) TheBoxOpens();
            tavex::test::Service().ServiceUnlocked = kind != BoxKind::GesturePassword;
            return tavex::test::Service().ServiceUnlocked;
        };
        steps.ShowModal = [this, &steps](QDialog& dialog) {
            const BoxKind kind = GetParam().kind;
            if (auto* menu = qobject_cast<service::dialogs::frmSpecialFunctions*>(&dialog)) {
                if (kind == BoxKind::ServiceMenu) TheBoxOpens();
                if (kind == BoxKind::FirmwareInfo) menu->cmdSpecialFunctions[0]->click();
                if (kind == BoxKind::ModuleExchange) menu->cmdSpecialFunctions[1]->click();
                // The download button's own prompt is passed over: the service is unlocked.
                if (kind == BoxKind::DownloadDialog) steps.OpenDownload(menu);
                dialogsShown.push_back(kind);
            } else if (qobject_cast<service::dialogs::dlgModulTausch*>(&dialog)) {
                if (kind == BoxKind::ModuleExchange) TheBoxOpens();
                dialogsShown.push_back(BoxKind::ModuleExchange);
            } else if (auto* download = qobject_cast<service::download_dialog::dlgDownload*>(&dialog)) {
                if (kind == BoxKind::DownloadDialog) TheBoxOpens();
                download->cmdExit->click();
                dialogsShown.push_back(BoxKind::DownloadDialog);
            }
        };
    }
    bool ShowsAMessageBox() const {
        switch (GetParam().kind) {
            case BoxKind::ServicePassword:
            case BoxKind::ServiceMenu:
            case BoxKind::ModuleExchange:
            case BoxKind::DownloadDialog:
            case BoxKind::GesturePassword:
            case BoxKind::GestureDownload:
            case BoxKind::AboutBox:
                return false;
            default:
                return true;
        }
    }
    // True for the box the case is about.
    bool TheBox(const ui::MessageBoxRequest& box) const {
        switch (GetParam().kind) {
            case BoxKind::ExitSaveNow:
            case BoxKind::CloseSaveNow:
            case BoxKind::CommandSaveNow:
                return box.text == kSaveNow;
            case BoxKind::SaveReport:
                return box.text.rfind("(1 - WriteParameter)", 0) == 0;
            case BoxKind::ReloadQuestion:
                return box.title == "Reload data from LNS?";
            case BoxKind::DeviceTestQuestion:
                return box.title.find("Switch state to configured/online?") != std::string::npos;
            case BoxKind::FirmwareInfo:
                return box.title.rfind("Lamps - ", 0) == 0;
            case BoxKind::GestureFileCheck:
                return box.text == "Read: 23 / Errors: 0 / OK: 23";
            case BoxKind::GestureSaveLog:
                return box.buttons == ui::Buttons::YesNo && box.text.rfind(SavedLog().string(), 0) == 0;
            case BoxKind::NodeCommError:
                return box.text.rfind("(NOD) ", 0) == 0;
            case BoxKind::MissingManual:
                return box.title == "Lamps" && box.icon == ui::Icon::Critical;
            default:
                return false;  // a dialog, not a message box
        }
    }
    // The user's or host's action that opens the box; the box gets the case's answer.
    void Raise() {
        if (ShowsAMessageBox()) Ui().answers.assign({GetParam().answer});
        switch (GetParam().kind) {
            case BoxKind::ExitSaveNow:
                main->mnuExit->trigger();
                break;
            case BoxKind::CloseSaveNow:
                UserCloses();
                break;
            case BoxKind::CommandSaveNow: {
                const com::ChannelReply reply = HostOpens("Floor/Other");
                commandReplyOk = reply.ok;
                break;
            }
            case BoxKind::SaveReport:
                main->mnuDataCpWrite->trigger();
                break;
            case BoxKind::ReloadQuestion:
                main->mnuDataCpRead->trigger();
                break;
            case BoxKind::DeviceTestQuestion: {
                const com::ChannelReply reply = HostOpens("Floor/Offline");
                commandReplyOk = reply.ok;
                break;
            }
            case BoxKind::GesturePassword:
                PressOnBaseModule(Qt::RightButton, Qt::ControlModifier);
                break;
            case BoxKind::GestureFileCheck:
            case BoxKind::GestureDownload:
            case BoxKind::GestureSaveLog:
                PressOnBaseModule(Qt::RightButton, Qt::ControlModifier);
                UseTheGestureDialog();
                break;
            case BoxKind::NodeCommError:
                emit main->TreeView1->itemClicked(main->FindTreeNode(QStringLiteral("NOD_0_0")), 0);
                break;
            case BoxKind::MissingManual:
                main->mnuHilfeHandbuch->trigger();
                break;
            case BoxKind::AboutBox:
                // The test acts once the box is open, then the user closes it.
                QTimer::singleShot(0, main, [this] {
                    TheBoxOpens();
                    if (QWidget* about = QApplication::activeModalWidget()) about->close();
                });
                main->mnuHilfeAbout->trigger();
                break;
            default:
                main->mnuExtrasExplMsg[0]->trigger();
                break;
        }
    }
    // The download dialog the gesture left open beside the window: the demo firmware opened, then, as
    // the case needs, downloaded and the run's log saved over an earlier file.
    void UseTheGestureDialog() {
        const BoxKind kind = GetParam().kind;
        service::download_dialog::dlgDownload* dialog = OpenDownloadDialog();
        ASSERT_NE(dialog, nullptr);
        Ui().files = {(std::filesystem::path(TAVEX_SOURCE_DIR) / "demo" / "tavexQZ_V13.a43").string()};
        if (kind != BoxKind::GestureFileCheck) Ui().answers.push_front(Answer::Ok);  // the file's check
        dialog->mnuHexFileOpen->trigger();
        if (kind == BoxKind::GestureFileCheck) return;
        ASSERT_TRUE(dialog->cmdDownload->isEnabled());
        dialog->cmdDownload->click();
        // The run ended on its own: the device holds the file's firmware.
        EXPECT_EQ(dialog->lblTiVersionDevice[1]->text().toStdString(), "V1.3");
        EXPECT_TRUE(dialog->cmdExit->isEnabled());
        if (kind != BoxKind::GestureSaveLog) return;
        std::ofstream(SavedLog()) << "earlier";
        Ui().files = {SavedLog().string()};
        ASSERT_TRUE(dialog->cmdSaveLog->isEnabled());
        dialog->cmdSaveLog->click();
    }
    std::filesystem::path SavedLog() const { return home.Root() / "download.txt"; }
    bool InTheGestureDialog() const {
        const BoxKind kind = GetParam().kind;
        return kind == BoxKind::GestureFileCheck || kind == BoxKind::GestureDownload ||
               kind == BoxKind::GestureSaveLog;
    }
    // Whether the case's run of the download left the file's firmware in the device.
    bool Downloads() const {
        return GetParam().kind == BoxKind::GestureDownload || GetParam().kind == BoxKind::GestureSaveLog;
    }
    // The firmware the device holds once the procedure is done: a run of the download went on to its
    // end, so the main firmware is the file's and the device is out of its boot program.
    void ExpectTheDeviceHoldsItsFirmware() const {
        const lns::sim::BaseModuleState module = StoredBaseModule();
        EXPECT_EQ(module.MainVersion, Downloads() ? "13" : "12");
        EXPECT_FALSE(module.BootOnly);
    }
    // The log saved over the earlier file only when the user said so.
    void ExpectTheLogWhereTheAnswerSaidSo() const {
        if (GetParam().kind != BoxKind::GestureSaveLog) return;
        std::ifstream in(SavedLog());
        const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(saved == "earlier", GetParam().answer == Answer::No) << saved;
    }
    // Whether the user's answer made the save run (and LNS took the value).
    bool AnswerSaves() const {
        const BoxCase& c = GetParam();
        return (c.kind == BoxKind::ExitSaveNow || c.kind == BoxKind::CloseSaveNow ||
                c.kind == BoxKind::CommandSaveNow) &&
               c.answer == Answer::Yes;
    }
    // Whether the change is still there, unsaved, once the box was answered (the window stays).
    bool ChangeStays() const {
        const BoxCase& c = GetParam();
        switch (c.kind) {
            case BoxKind::ExitSaveNow:
            case BoxKind::CloseSaveNow:
                return c.answer == Answer::No;
            case BoxKind::SaveReport:
                return true;
            case BoxKind::ReloadQuestion:
                return c.answer == Answer::No;
            case BoxKind::CommandSaveNow:
            case BoxKind::DeviceTestQuestion:
                return false;
            default:
                return true;  // the service functions change no value
        }
    }
    // The device open once the procedure is done.
    std::string DeviceAfter() const {
        switch (GetParam().kind) {
            case BoxKind::CommandSaveNow:
                return "Other";
            case BoxKind::DeviceTestQuestion:
                return "Offline";
            default:
                return "Lamps";
        }
    }

    std::shared_ptr<lns::AppDevice> offline;
    bool commandReplyOk = false;
    std::function<void()> whileTheBoxIsOpen;
    // The service dialogs shown, by kind (the menu as the case's kind).
    std::vector<BoxKind> dialogsShown;
};

// The host hides the window and releases its last object while the box is open: the box stays in
// view, the plug-in ends only after the user's answer and what it chose (the save included), and
// LNS is closed before the end.
TEST_P(HostDuringEachBox, AnEndWaitsForTheAnswerAndTheSaveChosen) {
    Arrange();
    bool acted = false, shownWhileOpen = false, hostSawVisible = true;
    int endedWhileOpen = -1;
    whileTheBoxIsOpen = [&] {
        acted = true;
        hostSawVisible = true;
        EXPECT_TRUE(Request(com::ChannelOp::Let, "Visible", {com::Variant{false}}).ok);
        hostSawVisible = HostSeesVisible();
        EXPECT_TRUE(Request(com::ChannelOp::Release).ok);
        endedWhileOpen = ended;
        shownWhileOpen = main->isVisible();
    };
    Raise();
    Ui().whileOpen = nullptr;
    // An end asked for under a box shown outside a command runs from its timer.
    QTest::qWaitFor([this] { return ended != 0; });

    ASSERT_TRUE(acted);
    EXPECT_TRUE(Ui().answers.empty());
    EXPECT_EQ(endedWhileOpen, 0) << "the plug-in ended under the open box";
    EXPECT_TRUE(shownWhileOpen) << "the window went away under its own box";
    EXPECT_FALSE(hostSawVisible) << "the host reads what it set";
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(endedDuringSave);
    EXPECT_FALSE(systemOpenAtEnd);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(PowerUpSaved(), AnswerSaves()) << StoredPowerUp();
    ExpectTheDeviceHoldsItsFirmware();
    ExpectTheLogWhereTheAnswerSaidSo();
}

// A device command the host sends while the box is open is refused as busy; the box's procedure then
// goes on with the user's answer, on its own device.
TEST_P(HostDuringEachBox, ADeviceCommandIsRefusedAndTheAnswerCounts) {
    Arrange();
    bool acted = false;
    com::ChannelReply refused;
    whileTheBoxIsOpen = [&] {
        acted = true;
        refused = HostOpens("Floor/Third");
    };
    Raise();
    Ui().whileOpen = nullptr;

    ASSERT_TRUE(acted);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.number, com::kErrFail);
    EXPECT_EQ(refused.description, kBusy);
    EXPECT_TRUE(Ui().answers.empty()) << "no second box came up";
    const auto saveNowBoxes =
        std::count_if(Ui().shown.begin(), Ui().shown.end(),
                      [](const ui::MessageBoxRequest& box) { return box.text == kSaveNow; });
    EXPECT_LE(saveNowBoxes, 1) << "the refused command asked too";
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(DeviceName(), DeviceAfter());
    EXPECT_EQ(main->TreeView1->topLevelItem(0)->text(0).toStdString().rfind(DeviceAfter(), 0), 0u);
    EXPECT_EQ(PowerUpSaved(), AnswerSaves()) << StoredPowerUp();
    if (DeviceAfter() == "Lamps") {
        EXPECT_EQ(tavex::test::Model().ChangeCount, ChangeStays() ? 1 : 0);
        EXPECT_EQ(LmaEntry(0, 0, lma_entry::kPowerUp).Changed, ChangeStays() ? -1 : 0);
    }
    if (GetParam().kind == BoxKind::CommandSaveNow || GetParam().kind == BoxKind::DeviceTestQuestion) {
        EXPECT_TRUE(commandReplyOk);
    }
    if (GetParam().kind == BoxKind::DeviceTestQuestion) {
        EXPECT_EQ(offline->State(), GetParam().answer == Answer::Yes ? lns::device_state::kConfiguredOnline
                                                                     : lns::device_state::kSoftOffline);
    }
    ExpectTheDeviceHoldsItsFirmware();
    ExpectTheLogWhereTheAnswerSaidSo();
    if (InTheGestureDialog()) {
        // The dialog's command has ended; the dialog left open holds nothing: the host's next device
        // is opened.
        Ui().answers.assign({Answer::No});  // the change is not saved
        EXPECT_TRUE(HostOpens("Floor/Third").ok);
        EXPECT_TRUE(Ui().answers.empty());
        EXPECT_EQ(DeviceName(), "Third");
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, HostDuringEachBox, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The gesture's download dialog, left idle beside the window for Lamps, closes when the host opens
// another device: from then on the service functions serve that device only, its download dialog
// and its firmware information showing what was read from it.
TEST_F(HostDuringBoxTest, AnIdleDownloadDialogClosesWithTheDeviceItWasOpenedFor) {
    OpenLamps(false);
    std::shared_ptr<lns::AppDevice> other = Generate("3456", "Other");
    lns::sim::BaseModuleState versions;
    versions.MainVersion = "11";
    versions.BootVersion = "02";
    lns::sim::WriteBaseModule(*other, versions);
    ServiceWindowSteps& steps = main->State().ServiceSteps;
    steps.AskPassword = [](QWidget*) { return tavex::test::Service().ServiceUnlocked = true; };

    PressOnBaseModule(Qt::RightButton, Qt::ControlModifier);
    QPointer<service::download_dialog::dlgDownload> lampsDialog = OpenDownloadDialog();
    ASSERT_NE(lampsDialog, nullptr);
    EXPECT_EQ(lampsDialog->windowTitle().toStdString().rfind("Lamps", 0), 0u);
    EXPECT_EQ(lampsDialog->lblTiVersionDevice[1]->text().toStdString(), "V1.2");

    const com::ChannelReply opened = HostOpens("Floor/Other");
    ASSERT_TRUE(opened.ok) << opened.description;
    EXPECT_EQ(DeviceName(), "Other");
    EXPECT_TRUE(!lampsDialog || !lampsDialog->isVisible()) << "Lamps' dialog stayed with Other open";
    EXPECT_EQ(OpenDownloadDialog(), nullptr);
    EXPECT_TRUE(main->mnuExtrasExplMsg[0]->isEnabled());

    // Extras / service functions: the firmware information, then the download.
    std::string downloadTitle, downloadVersions;
    steps.ShowModal = [&](QDialog& dialog) {
        if (auto* menu = qobject_cast<service::dialogs::frmSpecialFunctions*>(&dialog)) {
            Ui().answers.assign({Answer::Ok});
            menu->cmdSpecialFunctions[0]->click();
            menu->cmdSpecialFunctions[2]->click();
        } else if (auto* download = qobject_cast<service::download_dialog::dlgDownload*>(&dialog)) {
            downloadTitle = download->windowTitle().toStdString();
            downloadVersions = download->lblTiVersionDevice[1]->text().toStdString() + " / " +
                               download->lblTiVersionDevice[3]->text().toStdString();
            download->cmdExit->click();
        }
    };
    main->mnuExtrasExplMsg[0]->trigger();

    ASSERT_FALSE(Ui().shown.empty());
    const ui::MessageBoxRequest& info = Ui().shown.back();
    EXPECT_EQ(info.title.rfind("Other - ", 0), 0u) << info.title;
    EXPECT_NE(info.text.find("1.1"), std::string::npos) << info.text;
    EXPECT_NE(info.text.find("0.2"), std::string::npos) << info.text;
    EXPECT_EQ(downloadTitle.rfind("Other", 0), 0u) << downloadTitle;
    EXPECT_EQ(downloadVersions, "V1.1 / V0.2");

    // The gesture on Other's picture opens Other's dialog.
    PressOnBaseModule(Qt::RightButton, Qt::ControlModifier);
    service::download_dialog::dlgDownload* otherDialog = OpenDownloadDialog();
    ASSERT_NE(otherDialog, nullptr);
    EXPECT_EQ(otherDialog->windowTitle().toStdString().rfind("Other", 0), 0u);
    EXPECT_EQ(otherDialog->lblTiVersionDevice[1]->text().toStdString(), "V1.1");
    otherDialog->cmdExit->click();
}

// A device command for the device the idle dialog was opened for leaves the dialog open.
TEST_F(HostDuringBoxTest, AnIdleDownloadDialogStaysWhenTheHostOpensItsDeviceAgain) {
    OpenLamps(false);
    main->State().ServiceSteps.AskPassword = [](QWidget*) {
        return tavex::test::Service().ServiceUnlocked = true;
    };
    PressOnBaseModule(Qt::RightButton, Qt::ControlModifier);
    QPointer<service::download_dialog::dlgDownload> dialog = OpenDownloadDialog();
    ASSERT_NE(dialog, nullptr);

    ASSERT_TRUE(HostOpens("Floor/Lamps").ok);
    EXPECT_EQ(OpenDownloadDialog(), dialog.data());
    dialog->cmdExit->click();
}

// Yes to "save now?" before the host's next device, and LNS refuses the value: the host is told that
// its device was not opened, and the window stays on the device with the value still changed.
TEST_F(HostDuringBoxTest, AHostCommandNotCarriedOutReturnsAnError) {
    OpenLamps(true);
    server->AddFault({lns::FaultOperation::Write, powerUp->Path(), kWriteError, -1});
    Generate("3333", "Other");
    Ui().answers.assign({Answer::Yes, Answer::Ok});  // save now; the report of the refused value

    const com::ChannelReply reply = HostOpens("Floor/Other");

    EXPECT_TRUE(Ui().answers.empty());
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.number, com::kErrFail);
    EXPECT_NE(reply.description.find("not opened"), std::string::npos) << reply.description;
    EXPECT_EQ(DeviceName(), "Lamps");
    EXPECT_EQ(tavex::test::Model().ChangeCount, 1);
    EXPECT_EQ(LmaEntry(0, 0, lma_entry::kPowerUp).Changed, -1);
    EXPECT_TRUE(main->isVisible());
}

}  // namespace
}  // namespace tavex::mainwindow::test

#include "mainwindow/framework_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <iostream>

#include "language/language_code.h"
#include "language/language_object.h"
#include "language/language_state.h"
#include "language/languages_ini.h"
#include "mainwindow/language_menu_ui.h"
#include "mainwindow/panel_editors.h"
#include "mainwindow/qt_ui_services.h"
#include "mainwindow/service_panel.h"
#include "mainwindow/tree_keys.h"
#include "mainwindow/unattended_ui_services.h"
#include "mainwindow/window_commands.h"
#include "mainwindow/window_lifecycle.h"
#include "mainwindow/window_state.h"
#include "mainwindow/window_ui_services.h"
#include "network/network_state.h"
#include "platform/env/file_env.h"
#include "plugin/command_record.h"
#include "service/procedure_guard.h"

namespace tavex::mainwindow {

namespace {

int ToTwips(int pixels, double factor) {
    return static_cast<int>(std::lround(pixels * factor));
}
int ToPixels(int twips, double factor) {
    return factor > 0 ? static_cast<int>(std::lround(twips / factor)) : twips;
}

void Describe(const QTreeWidgetItem* item, int depth, QString& out) {
    out += QString(depth * 2, u' ') + item->text(0) + QStringLiteral("  {") + NodeKey(item) +
           QStringLiteral("}\n");
    for (int i = 0; i < item->childCount(); ++i) Describe(item->child(i), depth + 1, out);
}

}  // namespace

FrameworkWindow::FrameworkWindow(std::unique_ptr<fMain> window) : window_(std::move(window)) {}

FrameworkWindow::~FrameworkWindow() = default;

namespace {

// How often the object-server control looks for changes of other clients.
constexpr int kNotificationLookMs = 250;

}  // namespace

std::shared_ptr<lns::ObjectServer> FrameworkWindow::LcaOS() {
    if (objectServer_) return objectServer_;
    objectServer_ = lns::ObjectServer::Create();
    // The window's handler of the control's notification event.
    objectServer_->SetNotificationHandler([] { RepaintActiveForm(); });
    // The control's events arrive through the window's event loop.
    auto* look = new QTimer(window_.get());
    QObject::connect(look, &QTimer::timeout, [server = std::weak_ptr<lns::ObjectServer>(objectServer_)] {
        auto lcaOS = server.lock();
        if (!lcaOS) return;
        try {
            lcaOS->PollNotifications();
        } catch (const std::exception&) {
            // A network that cannot be looked at now raises nothing; the next look tries again.
        }
    });
    look->start(kNotificationLookMs);
    return objectServer_;
}

bool FrameworkWindow::Visible() const {
    return VisibleForHost(*window_);
}

void FrameworkWindow::SetVisible(bool visible) {
    SetVisibleForHost(*window_, visible);
    if (visible) ScreenshotWhenShown();
}

int FrameworkWindow::WindowState() const {
    const Qt::WindowStates state = window_->windowState();
    if (state & Qt::WindowMinimized) return plugin::window_state::kMinimized;
    if (state & Qt::WindowMaximized) return plugin::window_state::kMaximized;
    return plugin::window_state::kNormal;
}

void FrameworkWindow::SetWindowState(int state) {
    window_->setWindowState(state == plugin::window_state::kMinimized   ? Qt::WindowMinimized
                            : state == plugin::window_state::kMaximized ? Qt::WindowMaximized
                                                                        : Qt::WindowNoState);
}

int FrameworkWindow::Height() const {
    return ToTwips(window_->frameGeometry().height(), TwipsPerPixelY());
}
// The host's sizes are the outer ones, frame included, as the gets read them; the window's own size
// is what lies inside the frame. A size beyond the screen's free area (or the window's size, when that
// is larger already) is cut to it: a window larger than the screen shows nothing more, and its backing
// store would take gigabytes or fail.
void FrameworkWindow::SetHeight(int twips) {
    const int frame = window_->frameGeometry().height() - window_->height();
    const int limit = std::max(AvailableArea().height(), window_->frameGeometry().height());
    const int outer = std::min(ToPixels(twips, TwipsPerPixelY()), limit);
    window_->resize(window_->width(), std::max(0, outer - frame));
}
int FrameworkWindow::Width() const {
    return ToTwips(window_->frameGeometry().width(), TwipsPerPixelX());
}
void FrameworkWindow::SetWidth(int twips) {
    const int frame = window_->frameGeometry().width() - window_->width();
    const int limit = std::max(AvailableArea().width(), window_->frameGeometry().width());
    const int outer = std::min(ToPixels(twips, TwipsPerPixelX()), limit);
    window_->resize(std::max(0, outer - frame), window_->height());
}
QSize FrameworkWindow::AvailableArea() const {
    const QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    // Without any screen, what the largest common one offers.
    return screen ? screen->availableGeometry().size() : QSize(7680, 4320);
}
int FrameworkWindow::Left() const {
    return ToTwips(window_->frameGeometry().left(), TwipsPerPixelX());
}
void FrameworkWindow::SetLeft(int twips) {
    window_->move(ToPixels(twips, TwipsPerPixelX()), window_->frameGeometry().top());
}
int FrameworkWindow::Top() const {
    return ToTwips(window_->frameGeometry().top(), TwipsPerPixelY());
}
void FrameworkWindow::SetTop(int twips) {
    window_->move(window_->frameGeometry().left(), ToPixels(twips, TwipsPerPixelY()));
}

void FrameworkWindow::SetCommandLog(std::string path, std::shared_ptr<env::FileEnv> env) {
    logPath_ = std::move(path);
    logEnv_ = env ? std::move(env) : env::FileEnv::Default();
}

void FrameworkWindow::Log(const std::string& line) {
    if (logPath_.empty()) return;
    if (const env::IoStatus st = logEnv_->AppendFile(logPath_, line + '\n'); !st)
        std::cerr << "KRB_TAVEX: the command log cannot be written: " << st.Text() << '\n';
}

namespace {

// A service procedure that lets window messages run is ended at its next step boundary before a host
// command or the end of the plug-in takes over; the command runs once it has ended. Not so inside a
// command of the window (the service menu, a question, a download dialog's run): that refuses the
// host's command and holds its end anyway, so the procedure runs to its end.
bool DeferWhileServiceProcedureRuns(fMain* window, std::function<void()> command) {
    service::ServiceState& s = window->Context().Service;
    if (!service::ProcedureGuard::Running(s) || window->State().Lifecycle.Procedures > 0) return false;
    service::ProcedureGuard::RequestStop(s);
    QTimer::singleShot(20, window, [window, command = std::move(command)]() mutable {
        if (!DeferWhileServiceProcedureRuns(window, command)) command();
    });
    return true;
}

}  // namespace

void FrameworkWindow::ProcessDeviceCommand(const std::shared_ptr<lns::AppDevice>& device,
                                           const plugin::CommandRecord& command) {
    if (DeferWhileServiceProcedureRuns(window_.get(),
                                       [this, device, command] { ProcessDeviceCommand(device, command); }))
        return;
    if (device) Log(plugin::DescribeReceivedCommand(device->Name(), device->Path(), command));
    window_->ProcessDeviceCommand(device, command);
    if (window_->isVisible()) ScreenshotWhenShown();
}

void FrameworkWindow::EndPlugIn() {
    if (DeferWhileServiceProcedureRuns(window_.get(), [this] { EndPlugIn(); })) return;
    Log("EndPlugIn");
    if (endPlugIn_) return endPlugIn_();
    tavex::mainwindow::EndPlugIn(*window_);
}

void FrameworkWindow::ScreenshotWhenShown() {
    if (screenshotPath_.isEmpty() || screenshotTaken_ || !window_->FindTreeNode(QStringLiteral("DEV")))
        return;
    screenshotTaken_ = true;
    // Once the window has been laid out and painted.
    QTimer::singleShot(300, window_.get(), [this] {
        const bool saved = window_->SaveScreenshot(screenshotPath_);
        std::cerr << "KRB_TAVEX: "
                  << (saved ? "screenshot written to " : "screenshot could not be written to ")
                  << screenshotPath_.toStdString() << '\n'
                  << "KRB_TAVEX: device tree:\n"
                  << DescribeDeviceTree(*window_->TreeView1).toStdString()
                  << "KRB_TAVEX: status line: " << window_->StatusText().toStdString() << '\n';
    });
}

QString DescribeDeviceTree(const QTreeWidget& tree) {
    QString out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) Describe(tree.topLevelItem(i), 0, out);
    return out;
}

namespace {

bool Unattended() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

bool Creatable(language::LanguageState& language, const std::string& progId) {
    try {
        return language::NewLanguageObject(language, progId) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

// Whether the window can get texts: from the stored language's library, or from the German one the
// fallback takes (whose boxes an unattended run answers with OK and Yes).
bool LanguageLibraryAvailable(language::LanguageState& language) {
    language::ReadUiLanguageCode(language);
    return Creatable(language, language::GetLanguageProgId(language, language.CurrentLanguage)) ||
           Creatable(language, language::kGermanLanguageProgId);
}

}  // namespace

fMain::LoadSteps ProgramLoadSteps() {
    // Without any language library, not even the German one, an unattended run cannot answer
    // whether to go on in German (it would be asked for ever); it loads with the captions of the
    // design instead and says so. With the German library it falls back as an attended run does.
    auto attended = std::make_shared<bool>(true);
    fMain::LoadSteps steps;
    steps.fillPanels = [](fMain& window) { BuildRegisteredPanels(window); };
    steps.initLanguage = [attended](fMain& window) {
        *attended = !Unattended() || LanguageLibraryAvailable(window.Context().Language);
        if (*attended)
            LoadLanguage(window);
        else
            std::cerr << "KRB_TAVEX: no language library; the window keeps its design captions\n";
    };
    steps.createLanguageResource = [attended](fMain& window) {
        if (*attended) CreateLanguageResourceStep(window);
    };
    return steps;
}

std::shared_ptr<plugin::MainWindowHost> MakeMainWindow(const WindowContext& context,
                                                       const fMain::LoadSteps& steps) {
    auto window = std::make_unique<fMain>(context);
    auto desktop = std::make_shared<QtUiServices>(window.get());
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        InstallWindowUi(*window, std::make_shared<UnattendedUiServices>(desktop));
    else
        InstallWindowUi(*window, desktop);
    window->Load(steps);
    InstallWindowCommands(*window);
    InstallServiceFunctions(*window);
    InstallLanguageUi(*window);
    LanguageSwitchSteps& language = window->State().SwitchSteps;
    language.InitDevice = [](fMain& w) { w.InitDevice(); };
    language.ShowDeviceStatus = [](fMain& w) { w.ShowDeviceStatus(); };
    language.NodeClick = [](fMain& w, QTreeWidgetItem* node) { w.TreeView1_NodeClick(node); };
    window->State().Lifecycle.StartedAsServer = true;
    auto host = std::make_shared<FrameworkWindow>(std::move(window));
    host->SetScreenshotPath(qEnvironmentVariable("TAVEX_SCREENSHOT"));
    // A trail of what the host asked for, kept only where someone wants it.
    host->SetCommandLog(qEnvironmentVariable("TAVEX_COMMAND_LOG").toStdString());
    return host;
}

}  // namespace tavex::mainwindow

#include "mainwindow/window_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>
#include <exception>
#include <memory>

#include "language/language_state.h"
#include "language/message_texts.h"
#include "language/ui_text.h"
#include "mainwindow/fmain.h"
#include "mainwindow/window_globals.h"
#include "mainwindow/window_lifecycle.h"
#include "mainwindow/window_save_view.h"
#include "mainwindow/window_state.h"
#include "model/load_device_model.h"
#include "model/model_state.h"
#include "platform/lns/lns.h"
#include "platform/ui/ui_services.h"
#include "widgets/marking.h"

namespace tavex::mainwindow {
namespace {

void ShowError(const std::exception& error) {
    const auto* lnsError = dynamic_cast<const lns::LnsError*>(&error);
    ui::MessageBoxRequest box;
    box.text = lnsError ? lnsError->Description() : error.what();
    box.title = language::kApplicationTitle;
    box.buttons = ui::Buttons::Ok;
    box.icon = ui::Icon::Critical;
    ui::Ui().ShowMessage(box);
}

// Runs a command from an event handler: nothing may leave a Qt slot as an exception.
template <class Command>
void Guarded(Command command) {
    try {
        command();
    } catch (const std::exception& error) {
        try {
            ShowError(error);
        } catch (...) {
        }
    }
}

// The window's close goes through the query-unload and unload of the lifecycle.
class CloseFilter : public QObject {
  public:
    explicit CloseFilter(fMain& window) : QObject(&window), window_(&window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || watched != window_) return false;
        if (window_->State().Lifecycle.Ending) return false;
        const UnloadMode mode = event->spontaneous() ? UnloadMode::User : UnloadMode::Code;
        bool cancel = true;
        Guarded([&] { cancel = QueryUnload(*window_, mode); });
        if (cancel) {
            event->ignore();
            return true;
        }
        Guarded([&] { UnloadWindow(*window_); });
        return false;
    }

  private:
    QPointer<fMain> window_;
};

}  // namespace

save::SaveSummary SaveCommand(fMain& window) {
    if (CommandsRefused(window)) return {save::SaveOutcome::Refused, {}};
    WindowProcedure procedure(window);
    return SaveWithinCommand(window);
}

save::SaveSummary SaveWithinCommand(fMain& window) {
    // A value still invalid (a minimum above its maximum) is never written, whoever asks.
    if (window.InvalidInputLock().InvalidValueLock != 0) return {save::SaveOutcome::Refused, {}};
    const WindowContext& c = window.Context();
    if (ui::Ui().IsBusy() || c.Save.Running) return {save::SaveOutcome::Refused, {}};
    return save::SaveDeviceModel(c.Save, c.Model, language::LanguageTexts{c.Language});
}

void ReadCommand(fMain& window) {
    if (CommandsRefused(window)) return;
    WindowProcedure procedure(window);
    ui::MessageBoxRequest box;
    box.text = window.UiText(5326) + "\r\n\r\n" + window.UiText(5327);
    box.title = window.UiText(5328);
    box.buttons = ui::Buttons::YesNo;
    box.icon = ui::Icon::Warning;
    box.defaultButton = ui::Answer::Yes;
    if (ui::Ui().ShowMessage(box) != ui::Answer::Yes) return;
    try {
        model::LoadDeviceModel(window.Context().Model, language::LanguageTexts{window.Context().Language});
    } catch (const std::exception& error) {
        // The load left no model behind; a tree that still pointed into it would edit nothing real.
        window.ClearDeviceTree();
        ShowError(error);
        return;
    }
    // The load keeps the selection, so a panel still shown names its own block.
    if (window.ClickSelectedNode())
        widgets::SetInvalidLock(window.InvalidInputLock(), widgets::kMarked, widgets::kResetInvalidLock);
}

void ServiceMenuCommand(fMain& window, int index) {
    if (index != 0 || CommandsRefused(window)) return;
    // The menu and every dialog it opens work on the open device: while any of them is open, the
    // host's device command is refused and its hide and end wait, as under a question of the window.
    WindowProcedure procedure(window);
    QAction* item = window.mnuExtrasExplMsg[0];
    item->setEnabled(false);
    try {
        if (const auto& show = window.State().CommandSteps.ShowServiceDialog) show(window);
    } catch (const std::exception& error) {
        ShowError(error);
    }
    item->setEnabled(true);
}

void ModuleInfoCommand(fMain& window) {
    if (CommandsRefused(window)) return;
    try {
        window.ReadModuleInfo();
    } catch (const std::exception& error) {
        ShowError(error);
    }
    RunDeferredEnd(window);
}

void RepaintActiveForm() {
    if (QWidget* active = QApplication::activeWindow()) active->update();
}

void InstallWindowCommands(fMain& window) {
    fMain* w = &window;
    QObject::connect(window.mnuDataCpWrite, &QAction::triggered, w,
                     [w] { Guarded([w] { SaveCommand(*w); }); });
    QObject::connect(window.mnuDataCpRead, &QAction::triggered, w,
                     [w] { Guarded([w] { ReadCommand(*w); }); });
    QObject::connect(window.mnuExit, &QAction::triggered, w, [w] { Guarded([w] { ExitCommand(*w); }); });
    for (int i = 0; i < static_cast<int>(window.mnuExtrasExplMsg.size()); ++i)
        QObject::connect(window.mnuExtrasExplMsg[i], &QAction::triggered, w,
                         [w, i] { Guarded([w, i] { ServiceMenuCommand(*w, i); }); });
    if (auto* modInfo = window.findChild<QAbstractButton*>(QStringLiteral("cmdDEVmodInfo")))
        QObject::connect(modInfo, &QAbstractButton::clicked, w,
                         [w] { Guarded([w] { ModuleInfoCommand(*w); }); });

    const WindowContext& c = window.Context();
    save::InstallSaveView(c.Save, c.Model, std::make_shared<WindowSaveView>(window));
    ShowChangeCount(window, c.Model.ChangeCount);
    window.installEventFilter(new CloseFilter(window));
}

}  // namespace tavex::mainwindow

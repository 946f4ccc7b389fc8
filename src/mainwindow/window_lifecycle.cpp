#include "mainwindow/window_lifecycle.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <string>

#include "language/ui_text.h"
#include "mainwindow/fmain.h"
#include "mainwindow/window_commands.h"
#include "model/load_device_model.h"
#include "model/model_state.h"
#include "platform/ui/ui_services.h"
#include "plugin/network_state.h"
#include "save/save_state.h"

namespace tavex::mainwindow {
namespace {

using language::UiText;

// How often a deferred end looks whether the procedure it waits for is done.
constexpr int kDeferredEndPollMs = 100;

// Each step of the shutdown runs on its own: one that fails is skipped.
template <class Step>
void Ignoring(Step step) {
    try {
        step();
    } catch (...) {
    }
}

ui::Answer Ask(std::string text, std::string title, ui::Buttons buttons, ui::Icon icon,
               std::optional<ui::Answer> defaultButton = std::nullopt) {
    ui::MessageBoxRequest box;
    box.text = std::move(text);
    box.title = std::move(title);
    box.buttons = buttons;
    box.icon = icon;
    box.defaultButton = defaultButton;
    return ui::Ui().ShowMessage(box);
}

void EndProcessOnce() {
    WindowLifecycle& l = Lifecycle();
    if (l.ProcessEnded) return;
    l.ProcessEnded = true;
    if (l.EndProcess) {
        l.EndProcess();
    } else if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

// The opened device's objects, then system, network and object server.
void ReleaseAndCloseLns(fMain& window) {
    WindowLifecycle& l = Lifecycle();
    Ignoring([&] {
        if (l.ReleaseDeviceReferences) l.ReleaseDeviceReferences(window);
    });
    Ignoring([] { model::Model().CurrentAppDevice.reset(); });
    Ignoring([] { model::ClearDeviceModel(model::Model()); });
    Ignoring([] { plugin::CloseNetworkState(plugin::Network()); });
}

void CloseOtherWindows(fMain& window) {
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible()) Ignoring([other] { other->close(); });
}

std::string DirectorsQuestion(int directors) {
    const std::string who = directors == 1 ? UiText(5329) : std::to_string(directors) + UiText(5332);
    return who + "  " + UiText(5330) + "  " + UiText(5331);
}

}  // namespace

WindowLifecycle& Lifecycle() {
    static WindowLifecycle lifecycle;
    return lifecycle;
}

bool CommandsRefused() {
    return ui::Ui().IsBusy() || save::State().Running;
}

bool AskCloseQuestions(fMain& window) {
    if (!window.TreeView1->isEnabled()) {
        Ask(UiText(5324), UiText(5325), ui::Buttons::Ok, ui::Icon::Critical);
        return true;
    }
    if (model::Model().ChangeCount <= 0) return true;
    const ui::Answer answer =
        Ask(UiText(5323), UiText(5325), ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::Yes);
    if (answer != ui::Answer::Yes) return true;
    // Changes the user wants kept are not dropped: not when the save could not start, nor when LNS
    // refused a value (it stays changed and counted in the window that stays).
    const save::SaveSummary summary = SaveCommand(window);
    return summary.Outcome == save::SaveOutcome::Saved && summary.NotWritten.empty();
}

bool QueryUnload(fMain& window, UnloadMode mode) {
    // Once EndPlugIn has closed LNS there is nothing left to save to: no questions.
    if (!Lifecycle().Ending) {
        if (CommandsRefused()) return true;
        if (!AskCloseQuestions(window)) return true;
    }
    if (mode == UnloadMode::User && plugin::Network().DirectorCount > 0) {
        window.hide();
        return true;
    }
    return false;
}

void UnloadWindow(fMain& window) {
    CloseOtherWindows(window);
    // The process never ends with LNS objects left open.
    if (!Lifecycle().Ending) ReleaseAndCloseLns(window);
    EndProcessOnce();
}

void ExitCommand(fMain& window) {
    if (CommandsRefused()) return;
    if (!AskCloseQuestions(window)) return;
    const int directors = plugin::Network().DirectorCount;
    if (directors != 0) {
        const ui::Answer answer = Ask(DirectorsQuestion(directors), "KRB_TAVEX", ui::Buttons::YesNo,
                                      ui::Icon::None, ui::Answer::No);
        if (answer != ui::Answer::Yes) return;
    }
    EndPlugIn(window);
}

void RunDeferredEnd(fMain& window) {
    WindowLifecycle& l = Lifecycle();
    if (!l.EndDeferred || l.Ending || CommandsRefused()) return;
    l.EndDeferred = false;
    // The host took a new object meanwhile: the plug-in goes on serving it.
    if (plugin::Network().DirectorCount > 0) return;
    EndPlugIn(window);
}

void EndPlugIn(fMain& window) {
    WindowLifecycle& l = Lifecycle();
    if (l.Ending) return;
    if (CommandsRefused()) {
        Ignoring([&] { window.hide(); });
        if (l.EndDeferred) return;
        l.EndDeferred = true;
        QPointer<fMain> guarded(&window);
        auto* poll = new QTimer(&window);
        poll->setInterval(kDeferredEndPollMs);
        QObject::connect(poll, &QTimer::timeout, poll, [guarded, poll] {
            if (!guarded || !Lifecycle().EndDeferred) return poll->deleteLater();
            if (CommandsRefused()) return;
            poll->deleteLater();
            RunDeferredEnd(*guarded);
        });
        poll->start();
        return;
    }
    l.EndDeferred = false;
    l.Ending = true;
    Ignoring([&] { window.hide(); });
    if (l.StartedAsServer) {
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other == &window || other->objectName() != QLatin1String("dlgDownload")) continue;
            Ignoring([&] {
                if (l.CloseDownloadDialog)
                    l.CloseDownloadDialog(*other);
                else
                    other->close();
            });
        }
    }
    ReleaseAndCloseLns(window);
    Ignoring([&] {
        window.close();
        UnloadWindow(window);
    });
    EndProcessOnce();
}

}  // namespace tavex::mainwindow

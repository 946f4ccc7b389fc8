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
#include "mainwindow/window_state.h"
#include "model/load_device_model.h"
#include "model/model_state.h"
#include "network/network_state.h"
#include "platform/ui/ui_services.h"
#include "save/save_state.h"
#include "widgets/edit_end.h"

namespace tavex::mainwindow {
namespace {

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

// Runs once, after system, network and object server were closed.
void EndProcessOnce(fMain& window) {
    WindowLifecycle& l = window.State().Lifecycle;
    if (l.ProcessEnded) return;
    l.ProcessEnded = true;
    if (ProcessEnd* end = window.ProcessEndStep()) {
        end->EndProcess();
    } else if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

// The opened device's objects, then system, network and object server.
void ReleaseAndCloseLns(fMain& window) {
    // Only the host's window lets go of its own references; a window run on its own keeps them.
    if (window.State().Lifecycle.StartedAsServer) Ignoring([&] { window.ReleaseDeviceReferences(); });
    model::ModelState& m = window.Context().Model;
    Ignoring([&m] { m.CurrentAppDevice.reset(); });
    Ignoring([&m] { model::ClearDeviceModel(m); });
    Ignoring([&window] { network::CloseNetworkState(window.Context().Network); });
}

void CloseOtherWindows(fMain& window) {
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible()) Ignoring([other] { other->close(); });
}

std::string DirectorsQuestion(const fMain& w, int directors) {
    const std::string who = directors == 1 ? w.UiText(5329) : std::to_string(directors) + w.UiText(5332);
    return who + "  " + w.UiText(5330) + "  " + w.UiText(5331);
}

// Counts one command of the window as ended; true when it was the outermost, whose end does a hide
// the host asked for meanwhile.
bool EndOfCommand(fMain& window) {
    WindowLifecycle& l = window.State().Lifecycle;
    if (--l.Procedures > 0) return false;
    if (l.HideDeferred) {
        l.HideDeferred = false;
        Ignoring([&window] { window.hide(); });
    }
    return true;
}

}  // namespace

WindowProcedure::WindowProcedure(fMain& window) : window_(window) {
    // A command reads or saves the values: the user's edit of the focused box ends first.
    if (window_.State().Lifecycle.Procedures == 0) EndUserEdit(window_);
    ++window_.State().Lifecycle.Procedures;
}

WindowProcedure::~WindowProcedure() {
    if (!EndOfCommand(window_)) return;
    Ignoring([this] { RunDeferredEnd(window_); });
}

WindowBox::WindowBox(fMain* window) : window_(window) {
    if (window_) ++window_->State().Lifecycle.Procedures;
}

WindowBox::~WindowBox() {
    if (window_) EndOfCommand(*window_);
}

void EndUserEdit(fMain& window) {
    widgets::EndFocusedEdit(&window);
}

bool CommandsRefused(const fMain& window) {
    return ui::Ui().IsBusy() || window.Context().Save.Running || window.State().Lifecycle.Procedures > 0;
}

bool VisibleForHost(const fMain& window) {
    return window.isVisible() && !window.State().Lifecycle.HideDeferred;
}

void SetVisibleForHost(fMain& window, bool visible) {
    WindowLifecycle& l = window.State().Lifecycle;
    if (visible) {
        l.HideDeferred = false;
        window.show();
    } else if (l.Procedures > 0) {
        l.HideDeferred = true;
    } else {
        window.hide();
    }
}

bool AskCloseQuestions(fMain& window) {
    if (!window.TreeView1->isEnabled()) {
        Ask(window.UiText(5324), window.UiText(5325), ui::Buttons::Ok, ui::Icon::Critical);
        return true;
    }
    if (window.Context().Model.ChangeCount <= 0) return true;
    const ui::Answer answer =
        Ask(window.UiText(5323), window.UiText(5325), ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::Yes);
    if (answer != ui::Answer::Yes) return true;
    // Changes the user wants kept are not dropped: not when the save could not start, nor when LNS
    // refused a value (it stays changed and counted in the window that stays).
    const save::SaveSummary summary = SaveWithinCommand(window);
    return summary.Outcome == save::SaveOutcome::Saved && summary.NotWritten.empty();
}

bool QueryUnload(fMain& window, UnloadMode mode) {
    // Once EndPlugIn has closed LNS there is nothing left to save to: no questions.
    if (window.State().Lifecycle.Ending) return false;
    if (CommandsRefused(window)) return true;
    {
        WindowProcedure procedure(window);
        if (!AskCloseQuestions(window)) return true;
        if (mode == UnloadMode::User && window.Context().Network.DirectorCount > 0) {
            window.hide();
            return true;
        }
    }
    return false;
}

void UnloadWindow(fMain& window) {
    CloseOtherWindows(window);
    // The process never ends with LNS objects left open.
    if (!window.State().Lifecycle.Ending) ReleaseAndCloseLns(window);
    EndProcessOnce(window);
}

void ExitCommand(fMain& window) {
    if (CommandsRefused(window)) return;
    {
        WindowProcedure procedure(window);
        if (!AskCloseQuestions(window)) return;
        const int directors = window.Context().Network.DirectorCount;
        if (directors != 0) {
            const ui::Answer answer = Ask(DirectorsQuestion(window, directors), "KRB_TAVEX",
                                          ui::Buttons::YesNo, ui::Icon::None, ui::Answer::No);
            if (answer != ui::Answer::Yes) return;
        }
    }
    EndPlugIn(window);
}

void RunDeferredEnd(fMain& window) {
    WindowLifecycle& l = window.State().Lifecycle;
    if (!l.EndDeferred || l.Ending || CommandsRefused(window)) return;
    l.EndDeferred = false;
    // The host took a new object meanwhile: the plug-in goes on serving it.
    if (window.Context().Network.DirectorCount > 0) return;
    EndPlugIn(window);
}

void EndPlugIn(fMain& window) {
    WindowLifecycle& l = window.State().Lifecycle;
    if (l.Ending) return;
    if (CommandsRefused(window)) {
        Ignoring([&] { SetVisibleForHost(window, false); });
        if (l.EndDeferred) return;
        l.EndDeferred = true;
        QPointer<fMain> guarded(&window);
        auto* poll = new QTimer(&window);
        poll->setInterval(kDeferredEndPollMs);
        QObject::connect(poll, &QTimer::timeout, poll, [guarded, poll] {
            if (!guarded || !guarded->State().Lifecycle.EndDeferred) return poll->deleteLater();
            if (CommandsRefused(*guarded)) return;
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
                if (DownloadDialogCloser* closer = window.DownloadCloser())
                    closer->CloseDownloadDialog(*other);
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
    EndProcessOnce(window);
}

}  // namespace tavex::mainwindow

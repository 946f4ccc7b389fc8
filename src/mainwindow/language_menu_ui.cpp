/*
 * A language change runs through here from the click to the repainted window: the edit in progress
 * is ended, the language state switches, the menu is drawn from the result and the views of the
 * open device are filled again. Loading takes the same route without a device, and both hand the
 * language layer one caption callback, so captions and Qt's own texts follow the same
 * CurrentLanguage. When the language layer reports that the user will not go on, both leave
 * through EndProgram and do nothing after it. The steps that touch the device come from
 * LanguageSwitchSteps in the window's state and may be unset.
 */
#include "mainwindow/language_menu_ui.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolButton>
#include <QTreeWidget>

#include "language/init_language.h"
#include "language/language_code.h"
#include "language/language_object.h"
#include "language/language_state.h"
#include "language/language_switch.h"
#include "language/ui_text.h"
#include "mainwindow/about_box.h"
#include "mainwindow/fmain.h"
#include "mainwindow/main_window_captions.h"
#include "mainwindow/manual.h"
#include "mainwindow/qt_translations.h"
#include "mainwindow/window_lifecycle.h"
#include "mainwindow/window_state.h"
#include "model/model_state.h"
#include "network/network_state.h"

namespace tavex::mainwindow {

namespace {

// The window's captions, and Qt's own texts with them (the buttons of the message boxes).
std::function<void()> CaptionsOf(fMain& window) {
    // The callback holds the window by reference, so it must not outlive it. CurrentLanguage is
    // read when the callback runs, not when it is built, so a language set in between is the one
    // Qt's texts follow.
    return [&window] {
        SetMainWindowCaptions(window);
        UseQtTranslations(window.Context().Language.CurrentLanguage);
    };
}

// The user declined to go on in German: the program ends, with LNS closed first.
void EndProgram(fMain& window) {
    network::CloseNetworkState(window.Context().Network);
    if (const auto& end = window.State().SwitchSteps.EndProgram) {
        end();
    } else {
        // This returns to the caller and only tells the event loop to leave with code 1, so
        // callers must return right after EndProgram.
        QCoreApplication::exit(1);
    }
}

// Needs both a current device and a tree root, because the refresh writes the root's text; a
// device with an empty tree counts as not open.
bool DeviceOpen(const fMain& window) {
    return window.Context().Model.CurrentAppDevice && window.TreeView1->topLevelItemCount() > 0;
}

}  // namespace

// Items and actions are paired by position up to the shorter list; with ten actions and four
// items, actions 4 to 9 keep their state. Setting the check mark does not emit triggered, so
// drawing the menu never starts another switch.
void RenderLanguageMenu(fMain& window, const language::LanguageMenu& menu) {
    for (std::size_t i = 0; i < window.mnuDeutschEnglisch.size() && i < menu.Items.size(); ++i) {
        QAction* action = window.mnuDeutschEnglisch[i];
        const language::LanguageMenuItem& item = menu.Items[i];
        action->setText(QString::fromStdString(item.Caption));
        action->setVisible(item.Visible);
        action->setEnabled(item.Enabled);
        action->setChecked(item.Checked);
    }
}

void SwitchLanguageFromMenu(fMain& window, int index) {
    // A negative index would turn into a huge one in the cast to size_t below.
    if (index < 0) return;
    // The box being edited ends its edit in the language it was typed in.
    EndUserEdit(window);
    language::LanguageState& language = window.Context().Language;
    const language::LanguageSwitchResult result =
        language::SwitchLanguage(language, static_cast<std::size_t>(index), CaptionsOf(window));
    if (!result.Switched) {
        // An item without a language: the click only toggled its check mark.
        RenderLanguageMenu(window, language::BuildLanguageMenu(language));
        return;
    }
    RenderLanguageMenu(window, result.Menu);
    // The menu has been drawn by now, but a user who declined gets no device refresh, as LNS is
    // closed in EndProgram.
    if (!result.Continue) {
        EndProgram(window);
        return;
    }
    RefreshAfterLanguageSwitch(window);
}

void RefreshAfterLanguageSwitch(fMain& window) {
    if (!DeviceOpen(window)) {
        window.InitStatusBar();
        return;
    }
    // The device test may ask whether to switch the device online, or report a failing step.
    WindowProcedure procedure(window);
    LanguageSwitchSteps& steps = window.State().SwitchSteps;
    // Runs before the root's text is written, since that text contains the DeviceStateText this
    // step refreshes.
    if (steps.InitDevice) steps.InitDevice(window);
    const model::ModelState& model = window.Context().Model;
    // Root and device are looked up again after the device test instead of relying on the earlier
    // check. A device "A" in state "on" gives "A  [on]".
    if (QTreeWidgetItem* root = window.TreeView1->topLevelItem(0); root && model.CurrentAppDevice)
        root->setText(
            0, QString::fromStdString(model.CurrentAppDevice->Name() + "  [" + model.DeviceStateText + "]"));
    if (steps.ShowDeviceStatus) steps.ShowDeviceStatus(window);
    const MainWindowGlobals& globals = window.State().Globals;
    // The flag counts as set only at exactly -1; any other value, or a missing node, leaves the
    // shown panel as it is.
    if (globals.NodeSelected == -1 && globals.SelectedNode && steps.NodeClick)
        steps.NodeClick(window, globals.SelectedNode);
}

void LoadLanguage(fMain& window) {
    language::LanguageState& language = window.Context().Language;
    language::ReadUiLanguageCode(language);
    // On failure the load stops before texts and menu are touched.
    if (!language::InitLanguage(language, CaptionsOf(window))) {
        EndProgram(window);
        return;
    }
    language::LoadUiTextsOrReport(language);
    const language::LanguageMenu menu = language::BuildLanguageMenu(language);
    RenderLanguageMenu(window, menu);
    // An entry without a manual caption keeps the fixed one the menu texts gave.
    if (menu.ManualCaption && !menu.ManualCaption->empty())
        window.mnuHilfeHandbuch->setText(QString::fromStdString(*menu.ManualCaption));
}

void CreateLanguageResourceStep(fMain& window) {
    language::LanguageState& language = window.Context().Language;
    try {
        language::CreateLanguageResource(language);
    } catch (const std::exception&) {
        // The tooltips keep the texts the captions gave them.
        return;
    }
    // The present tooltip goes in as the fallback text, so a number without a text leaves it
    // unchanged.
    auto tip = [&language](QWidget* image, int number) {
        image->setToolTip(
            QString::fromStdString(language::CaptionText(language, number, image->toolTip().toStdString())));
    };
    tip(window.imgToolbarLNSsave, 1004);
    tip(window.imgToolbarLNSload, 1005);
}

// The window is the context object of the connections, so they end with it. A second call would
// connect everything twice and run two switches per click.
void InstallLanguageUi(fMain& window) {
    for (int i = 0; i < static_cast<int>(window.mnuDeutschEnglisch.size()); ++i)
        QObject::connect(window.mnuDeutschEnglisch[i], &QAction::triggered, &window,
                         [&window, i] { SwitchLanguageFromMenu(window, i); });
    QObject::connect(window.mnuHilfeHandbuch, &QAction::triggered, &window,
                     [&window] { OpenManual(window.Context().Model, window.Context().Language); });
    QObject::connect(window.mnuHilfeAbout, &QAction::triggered, &window, [&window] {
        // Held until ShowAboutBox returns, so it spans the whole call.
        const WindowBox box(&window);
        ShowAboutBox(window.Context().Language, &window);
    });
}

}  // namespace tavex::mainwindow

/*
 * Builds the DVC panel at most once per window and brings it up when its node is shown.
 * Registration hands both steps to the main window; showing looks for the panel that building left
 * on the window and does nothing without it.
 */
#include "editors/dvc/dvc_registration.h"

#include "editors/dvc/dvc_panel.h"
#include "mainwindow/fmain.h"
#include "mainwindow/panel_editors.h"

namespace tavex::editors::dvc {

DvcPanel* BuildDvcPanel(fMain& window) {
    if (DvcPanel* built = DvcPanel::Of(&window)) return built;
    QWidget* page = window.PanelPage(mainwindow::PanelId::DVC, 0);
    return page ? new DvcPanel(page) : nullptr;
}

void ShowDvcNode(fMain& window) {
    DvcPanel* panel = DvcPanel::Of(&window);
    if (!panel) return;
    panel->SetDvcTabOrder(window);
    panel->ShowDvcTab();
}

void RegisterDvcPanel() {
    mainwindow::RegisterPanelBuilder([](fMain& window) { BuildDvcPanel(window); });
    mainwindow::RegisterPanelEditor(QStringLiteral("DVC"),
                                    [](fMain& window, int, int) { ShowDvcNode(window); });
}

}  // namespace tavex::editors::dvc

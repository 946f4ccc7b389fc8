/*
 * Ties the LMA panel to the main window: one registered callback builds the panel over its two
 * pages, the other shows it after a click on an LMA node, finding it again through LmaPanel::Of.
 */
#include "editors/lma/lma_registration.h"

#include "editors/lma/lma_panel.h"
#include "mainwindow/fmain.h"
#include "mainwindow/panel_editors.h"

namespace tavex::editors::lma {

LmaPanel* BuildLmaPanel(fMain& window) {
    if (LmaPanel* built = LmaPanel::Of(&window)) return built;
    QWidget* first = window.PanelPage(mainwindow::PanelId::LMA, 0);
    QWidget* second = window.PanelPage(mainwindow::PanelId::LMA, 1);
    // With only one of the two pages present, nothing is built.
    return first && second ? new LmaPanel(first, second) : nullptr;
}

void ShowLmaNode(fMain& window) {
    LmaPanel* panel = LmaPanel::Of(&window);
    if (!panel) return;
    panel->SetLmaTabOrder(window);
    panel->ShowLmaTab();
}

void RegisterLmaPanel() {
    mainwindow::RegisterPanelBuilder([](fMain& window) { BuildLmaPanel(window); });
    mainwindow::RegisterPanelEditor(QStringLiteral("LMA"),
                                    [](fMain& window, int, int) { ShowLmaNode(window); });
}

}  // namespace tavex::editors::lma

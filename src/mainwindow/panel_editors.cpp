#include "mainwindow/panel_editors.h"

#include "mainwindow/fmain.h"

namespace tavex::mainwindow {

namespace {

fMain* WindowOf(editors::PanelHost& host) {
    return dynamic_cast<fMain*>(&host);
}

}  // namespace

void RegisterPanelBuilder(PanelBuilder builder) {
    if (!builder) return;
    editors::RegisterPanelBuilder([builder = std::move(builder)](editors::PanelHost& host) {
        if (fMain* window = WindowOf(host)) builder(*window);
    });
}

void RegisterPanelEditor(const QString& kind, PanelShowRoutine show) {
    if (!show) {
        editors::RegisterPanelEditor(kind, {});
        return;
    }
    editors::RegisterPanelEditor(kind,
                                 [show = std::move(show)](editors::PanelHost& host, int module, int block) {
                                     if (fMain* window = WindowOf(host)) show(*window, module, block);
                                 });
}

void BuildRegisteredPanels(fMain& window) {
    editors::BuildRegisteredPanels(window);
}

void RunPanelEditor(fMain& window, const QString& kind, int module, int block) {
    if (const editors::PanelShowRoutine* show = editors::FindPanelEditor(kind))
        (*show)(window, module, block);
}

}  // namespace tavex::mainwindow

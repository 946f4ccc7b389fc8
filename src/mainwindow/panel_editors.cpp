/*
 * Lets panel routines written for fMain live in a registry that knows its host only as a
 * PanelHost. Registering wraps a routine in a lambda that casts the host back to the window;
 * building and showing then go through the window's own registry.
 */
#include "mainwindow/panel_editors.h"

#include "mainwindow/fmain.h"

namespace tavex::mainwindow {

namespace {

// Null for a host that is not an fMain; the wrapped routine is then skipped silently.
fMain* WindowOf(editors::PanelHost& host) {
    return dynamic_cast<fMain*>(&host);
}

}  // namespace

void RegisterPanelBuilder(editors::PanelRegistry& registry, PanelBuilder builder) {
    if (!builder) return;
    registry.AddBuilder([builder = std::move(builder)](editors::PanelHost& host) {
        if (fMain* window = WindowOf(host)) builder(*window);
    });
}

void RegisterPanelEditor(editors::PanelRegistry& registry, const QString& kind, PanelShowRoutine show) {
    // An empty routine must not be wrapped: the lambda around it would count as a valid editor and
    // throw when called.
    if (!show) {
        registry.SetEditor(kind, {});
        return;
    }
    registry.SetEditor(kind, [show = std::move(show)](editors::PanelHost& host, int module, int block) {
        if (fMain* window = WindowOf(host)) show(*window, module, block);
    });
}

void BuildRegisteredPanels(fMain& window) {
    window.Context().Panels.BuildPanels(window);
}

void RunPanelEditor(fMain& window, const QString& kind, int module, int block) {
    if (const editors::PanelShowRoutine* show = window.Context().Panels.Find(kind))
        (*show)(window, module, block);
}

}  // namespace tavex::mainwindow

/*
 * Keeps builders in a list that is run in full for a window, and show routines in a map where
 * registering a kind again replaces its routine.
 */
#include "editors/fields/panel_registry.h"

namespace tavex::editors::inline fields {

void PanelRegistry::AddBuilder(PanelBuilder builder) {
    if (builder) builders_.push_back(std::move(builder));
}

void PanelRegistry::SetEditor(const QString& kind, PanelShowRoutine show) {
    if (show)
        editors_[kind] = std::move(show);
    else
        editors_.erase(kind);
}

void PanelRegistry::BuildPanels(PanelHost& host) const {
    for (const PanelBuilder& build : builders_) build(host);
}

// The pointer leads into the map, so erasing the kind invalidates it.
const PanelShowRoutine* PanelRegistry::Find(const QString& kind) const {
    auto it = editors_.find(kind);
    return it == editors_.end() ? nullptr : &it->second;
}

}  // namespace tavex::editors::inline fields

/*
 * Keeps the builders and show routines that panels register: builders run one after another in the
 * order they were registered, while a show routine is looked up by its node kind.
 */
#include "editing/panel_registry.h"

#include <map>
#include <vector>

namespace tavex::editors {

namespace {

struct Registry {
    std::vector<PanelBuilder> builders;
    std::map<QString, PanelShowRoutine> editors;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterPanelBuilder(PanelBuilder builder) {
    if (builder) TheRegistry().builders.push_back(std::move(builder));
}

void RegisterPanelEditor(const QString& kind, PanelShowRoutine show) {
    if (show)
        TheRegistry().editors[kind] = std::move(show);
    else
        TheRegistry().editors.erase(kind);
}

void BuildRegisteredPanels(PanelHost& host) {
    for (const PanelBuilder& build : TheRegistry().builders) build(host);
}

// The pointer leads into the map itself, so it must not be kept across the removal of that kind or
// a ClearPanelEditors.
const PanelShowRoutine* FindPanelEditor(const QString& kind) {
    const auto& editors = TheRegistry().editors;
    auto it = editors.find(kind);
    return it == editors.end() ? nullptr : &it->second;
}

bool HasRegisteredPanels() {
    return !TheRegistry().builders.empty();
}

// Drops the builders too, so HasRegisteredPanels answers false afterwards.
void ClearPanelEditors() {
    TheRegistry() = Registry{};
}

}  // namespace tavex::editors

#pragma once
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace tavex::editors::inline fields {

class PanelHost;

// The editors of the block kinds plug into the main window here: a builder creates a panel's
// controls on its tab pages while the window loads (before the up/down controls are set up), and a
// show routine fills the panel of its node kind ("SWI", "SRC", "DVC", "NOD", "LMA", ...) after a tree
// click has shown the panel and set the selection. module and block are the clicked node's slot and
// block (-1 and 0 for the device-level kinds). A kind without a show routine shows its panel empty.
// The program's composition root registers the editors; the window only runs what is registered.
using PanelBuilder = std::function<void(PanelHost&)>;
using PanelShowRoutine = std::function<void(PanelHost& host, int module, int block)>;

class PanelRegistry {
  public:
    void AddBuilder(PanelBuilder builder);
    // An empty routine removes the kind's.
    void SetEditor(const QString& kind, PanelShowRoutine show);

    // Runs every builder in the order of registration.
    void BuildPanels(PanelHost& host) const;
    // nullptr when the kind has no show routine.
    const PanelShowRoutine* Find(const QString& kind) const;
    bool Empty() const { return builders_.empty(); }

  private:
    std::vector<PanelBuilder> builders_;
    std::map<QString, PanelShowRoutine> editors_;
};

}  // namespace tavex::editors::inline fields

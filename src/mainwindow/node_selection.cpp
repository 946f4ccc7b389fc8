/*
 * Turns a click on a tree node into the matching panel and the model's current module and block.
 * The node's key gives a kind, and the kind picks one branch: a block kind from the kind table,
 * the device or node object, the device entry, a module or a placeholder. Blocks and the two
 * objects also get a path line and tab captions, and their editor runs last, when the panel is
 * shown and the model already points at the clicked item. A saved selection can be clicked again
 * through the same path without changing the tab page.
 */
#include "mainwindow/node_selection.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <array>

#include "mainwindow/fmain.h"
#include "mainwindow/panel_editors.h"
#include "mainwindow/panel_frame.h"
#include "mainwindow/service_panel.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/tree_keys.h"
#include "mainwindow/window_lifecycle.h"
#include "mainwindow/window_state.h"
#include "model/model_state.h"
#include "widgets/control_names.h"
#include "widgets/edit_end.h"

namespace tavex::mainwindow {

using model::BlockListKind;
namespace bk = model::block_kind;

namespace {

// The block kinds a tree click handles, from the kind table.
constexpr auto kBlockKinds = [] {
    // Built at compile time from the kind table. Only the name's pointer is kept and later read as
    // a C string, so the names in that table must end in a null character.
    std::array<BlockClickKind, model::kBlockListCount> kinds{};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const model::schema::KindFacts& facts = model::schema::kKinds[i];
        kinds[i] = {facts.name.data(), facts.list, facts.blockKind, facts.kindBeforePanel};
    }
    return kinds;
}();

// The range check also covers the index -1 that callers compute from an empty key. Only the ASCII
// digits 0 to 9 count.
std::optional<int> DigitAt(const QString& key, qsizetype index) {
    if (index < 0 || index >= key.size()) return std::nullopt;
    const QChar c = key.at(index);
    if (c < u'0' || c > u'9') return std::nullopt;
    return c.unicode() - u'0';
}

}  // namespace

// The comparison is case-sensitive. The result points into a static table, so it stays valid and
// must not be freed.
const BlockClickKind* BlockClickKindOf(const QString& kind) {
    for (const BlockClickKind& k : kBlockKinds)
        if (kind == QLatin1String(k.kind)) return &k;
    return nullptr;
}

// "SWI_2_5" gives slot 2 and block 5. The length check comes first because it guards the reads at
// 3 and 5; seven characters are the shortest key with a kind, a slot and a block.
std::optional<KeyPosition> BlockKeyPosition(const QString& key) {
    if (key.size() < 7 || key.at(3) != u'_' || key.at(5) != u'_') return std::nullopt;
    const auto slot = DigitAt(key, 4);
    const auto block = DigitAt(key, key.size() - 1);
    if (!slot || !block) return std::nullopt;
    return KeyPosition{*slot, *block};
}

std::optional<int> ModuleKeySlot(const QString& key) {
    return DigitAt(key, key.size() - 1);
}

}  // namespace tavex::mainwindow

using namespace tavex::mainwindow;
using tavex::widgets::ControlName;

namespace {

void Hide(QWidget* root, const QString& name) {
    if (auto* w = root->findChild<QWidget*>(name)) w->setVisible(false);
}

// Name, or name and the second name text in parentheses when they differ.
QString TabCaption(const tavex::lns::LonMarkObject& object, const QString& name) {
    const QString second = QString::fromStdString(object.ProgrammaticName());
    return second == name ? name : name + QStringLiteral("  (") + second + QStringLiteral(")");
}

void ShowPath(fMain& w, const QString& name) {
    w.lblPlugInPath->setText(w.Text(5302) + QString::fromStdString(w.State().Globals.NetworkPath) + u'\\' +
                             name);
}

void RunEditor(fMain& w, const QString& kind, int module, int block) {
    RunPanelEditor(w, kind, module, block);
}

// The block a block key names, or nullptr when the model does not hold it.
const tavex::model::BlockRecord* ClickedBlock(tavex::model::ModelState& m, const BlockClickKind& k, int slot,
                                              int block) {
    // The weather block does not follow the digits of its key: it is the first entry in the list
    // of the module that WeatherModule names. The range checks come after this replacement, so
    // they also catch a WeatherModule that is negative or too large.
    auto& modules = m.Modules();
    if (k.list == BlockListKind::WET) {
        slot = m.WeatherModule;
        block = 0;
    }
    if (slot < 0 || slot >= static_cast<int>(modules.size())) return nullptr;
    const auto& list = modules[static_cast<size_t>(slot)].List(k.list);
    if (block < 0 || block >= static_cast<int>(list.size())) return nullptr;
    const auto& record = list[static_cast<size_t>(block)];
    // A record without its LonMark object counts as not held, which lets the caller use that
    // object without a check of its own.
    return record.LonMarkObject ? &record : nullptr;
}

}  // namespace

// Repeats the click only while NodeSelected is -1, the value a click itself leaves there, and a
// node is remembered. False means that nothing was refreshed.
bool fMain::ClickSelectedNode() {
    const MainWindowGlobals& g = State().Globals;
    if (g.NodeSelected != -1 || !g.SelectedNode) return false;
    // The user stays on the page of the box being typed in, so that the keys after a save go there,
    // and a box whose text the refill changed has it selected, so that they replace it.
    tavex::widgets::KeepFocusedBoxSelected(this, [&] { TreeView1_NodeClick(g.SelectedNode, true); });
    return true;
}

// A key that fails its position check returns before SelectedNode is stored, so the earlier
// selection stays remembered; NodeSelected is -1 by then in either case. `keepPage` suppresses the
// return to the first tab.
void fMain::TreeView1_NodeClick(QTreeWidgetItem* node, bool keepPage) {
    if (!node) return;
    // The box being edited stores its number before another block is shown.
    tavex::mainwindow::EndUserEdit(*this);
    auto& g = State().Globals;
    auto& m = Context().Model;
    g.NodeSelected = -1;
    const QString key = NodeKey(node);
    const QString kind = NodeKind(key);

    if (const BlockClickKind* k = BlockClickKindOf(kind)) {
        const auto position = BlockKeyPosition(key);
        if (!position) return;
        g.SelectedNode = node;
        // The kind table decides on which side of ShowPanel the block kind is set. The module and
        // block always follow it, so code run by ShowPanel does not yet find the new position in
        // the model.
        if (k->blockKind && k->blockKindBeforePanel) m.CurrentBlockKind = k->blockKind;
        ShowPanel(kind, 0);
        if (k->blockKind && !k->blockKindBeforePanel) m.CurrentBlockKind = k->blockKind;
        m.CurrentModule = position->slot;
        m.CurrentBlock = position->block;

        const tavex::model::BlockRecord* record = ClickedBlock(m, *k, position->slot, position->block);
        if (!record) return;  // a key of another device's tree; the panel stays empty
        const QString name = QString::fromStdString(record->LonMarkObject->Name());
        ShowPath(*this, name);
        const QString caption = TabCaption(*record->LonMarkObject, name);
        const PanelId panel = PanelForKind(kind);
        TabStrip* strip = PanelTabs(panel);
        strip->SetCaption(0, caption);
        // Only a panel with a second tab needs the extra caption and the return to the first page.
        if (strip->Count() > 1) {
            strip->SetCaption(1, name + QStringLiteral("  ") + Text(5347));
            if (!keepPage) strip->SelectTab(0);
        }

        // Each panel's show routine hides, fills or disables its own spare controls.
        RunEditor(*this, kind, m.CurrentModule, m.CurrentBlock);
        return;
    }

    const bool dvc = kind == QLatin1String("DVC");
    const bool nod = kind == QLatin1String("NOD");
    if (dvc || nod) {
        g.SelectedNode = node;
        const PanelId panel = dvc ? PanelId::DVC : PanelId::NOD;
        if (nod && !keepPage) PanelTabs(panel)->SelectTab(0);
        ShowPanel(kind, 0);
        if (nod)
            if (auto* detail = findChild<QWidget*>(QStringLiteral("cmdNODdetailInfo")))
                detail->setEnabled(false);
        // -1 stands for no module. CurrentBlock is left as it was and is handed to the editor
        // unchanged.
        m.CurrentModule = -1;
        const auto& object = dvc ? m.Device.DeviceObject : m.Device.NodeObject.LonMarkObject;
        // Without the object the panel is still shown, but path, caption and editor are skipped.
        if (!object) return;
        const QString name = QString::fromStdString(object->Name());
        ShowPath(*this, name);
        PanelTabs(panel)->SetCaption(0, TabCaption(*object, name));
        // The node panel starts a module detection itself when it finds the device reachable.
        RunEditor(*this, kind, -1, m.CurrentBlock);
        return;
    }

    // This entry has no editor to run. With no device open the name is empty and the caption reads
    // "Device ''".
    if (kind == QLatin1String("DEV")) {
        g.SelectedNode = node;
        ShowPanel(kind, 0);
        m.CurrentModule = -1;
        const QString name =
            m.CurrentAppDevice ? QString::fromStdString(m.CurrentAppDevice->Name()) : QString();
        PanelTabs(PanelId::DEV)->SetCaption(0, QStringLiteral("Device '") + name + u'\'');
        Hide(this, ControlName("txtDEV", 0));
        return;
    }

    if (kind == QLatin1String("Mod")) {
        const auto slot = ModuleKeySlot(key);
        if (!slot) return;
        g.SelectedNode = node;
        // The slot is passed on plus one, so slot 0 stays distinct from the 0 that the other
        // branches pass: "Modul_2" gives 3. The model's current module is not changed here.
        ShowPanel(kind, *slot + 1);
        return;
    }

    // The key needs a valid block digit to be accepted, yet the current block becomes 0 whatever
    // that digit is.
    if (kind == QLatin1String("NOA") || kind == QLatin1String("NNN")) {
        const auto position = BlockKeyPosition(key);
        if (!position) return;
        g.SelectedNode = node;
        ShowPanel(kind, 0);
        m.CurrentModule = position->slot;
        m.CurrentBlock = 0;
    }
}

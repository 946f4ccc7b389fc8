/*
 * Fills the device tree and the module row of the device panel from the loaded device model, and
 * empties both again. BuildDeviceTree clears the old tree first, then writes the base module, the
 * device nodes and the four module slots in turn. For each slot ModuleRowOf supplies picture, name
 * and order number, and BlockRunsOf supplies the block nodes below it. Node keys have the form
 * kind_slot_block and so tie a node to its place in the model. A block the model lacks ends the
 * build with an exception, which leaves the tree filled up to that point.
 */
#include "mainwindow/device_tree.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <cmath>
#include <stdexcept>

#include "mainwindow/device_panel.h"
#include "mainwindow/fmain.h"
#include "mainwindow/module_pictures.h"
#include "mainwindow/panel_frame.h"
#include "mainwindow/start_state.h"
#include "mainwindow/window_state.h"
#include "model/model_state.h"
#include "service/device_panel_view.h"
#include "service/service_state.h"
#include "widgets/control_names.h"
#include "widgets/marking.h"

namespace tavex::mainwindow {

using model::BlockListKind;

namespace {

// clang-format off
constexpr ModuleRow kEmptyRow   {0,   5344, nullptr,          5345, "-",             "NOA"};
constexpr ModuleRow kUnknownRow {101, 5346, nullptr,          5346, "-",             "NNN"};
// Indexed by module type minus kBinaryInput, so the entries must stay in the order of the type
// numbers without gaps. A new type needs its row here, a wider range check in ModuleRowOf and a
// case in BlockRunsOf.
constexpr ModuleRow kKnownRows[] = {
    {102, 5335, "tavex QZ-BI8", 0, "47.310.1102.x", nullptr},
    {103, 5336, "tavex QZ-SR4", 0, "47.310.1103.x", nullptr},
    {104, 5337, "tavex QZ-JA2", 0, "47.310.1104.x", nullptr},
    {105, 5338, "tavex QZ-AV2", 0, "47.310.1105.x", nullptr},
    {106, 5339, "tavex QZ-SS4", 0, "47.310.1106.x", nullptr},
    {107, 5340, "tavex QZ-JD2", 0, "47.310.1107.x", nullptr},
    {108, 5341, "tavex QZ-RF16", 0, "47.310.1108.x", nullptr},
    {109, 5342, "tavex QZ-UD2", 0, "47.310.1109.x", nullptr},
    {110, 5343, "tavex QZ-DL2", 0, "47.310.1110.x", nullptr},
};
// clang-format on

constexpr const char* kBaseModel = "tavex LON QZ-CPU";
constexpr const char* kBaseOrder = "47.310.1000.x";
// Given in twips and converted to pixels when the tree is built, so the indentation follows the
// screen resolution.
constexpr int kTreeIndentTwips = 350;

// Appends model and order number to the UI text `head`; for the base module the appended part is
// "tavex LON QZ-CPU  /  [47.310.1000.x]}".
QString Tooltip(const fMain& w, int head, const char* model, const char* order) {
    return w.Text(head) + QString::fromLatin1(model) + QStringLiteral("  /  [") + QString::fromLatin1(order) +
           QStringLiteral("]}");
}

QLabel* Label(QWidget* root, int index) {
    return root->findChild<QLabel*>(widgets::ControlName("lblDEV", index));
}

// The font is refitted after the text is set, since the fitting size depends on the new text. An
// index without a label is ignored.
void SetLabel(QWidget* root, int index, const QString& text) {
    if (QLabel* label = Label(root, index)) {
        label->setText(text);
        FitModuleLabel(label);
    }
}

// Role 0 removes the picture. The tooltip is replaced in either case, so none is left over from
// the module shown before.
void SetPicture(QWidget* root, int slot, int role, const QString& tooltip) {
    QLabel* picture = ModulePictureLabel(root, slot);
    if (!picture) return;
    if (role)
        picture->setPixmap(ModulePicture(role));
    else
        picture->clear();
    picture->setToolTip(tooltip);
}

// The block a node names; a model that lacks it is reported instead of being read past its end.
const model::BlockRecord& BlockAt(const model::ModuleRecord& module, BlockListKind kind, int block,
                                  int slot) {
    const auto& list = module.List(kind);
    // The order of the tests matters: the index is checked against both ends before it is used,
    // and only then is the entry itself tested for its LonMark object. The reference returned
    // below points into the module's list and must not outlive it.
    if (block < 0 || block >= static_cast<int>(list.size()) ||
        !list[static_cast<size_t>(block)].LonMarkObject)
        throw std::runtime_error("The device model holds no " + KindCode(kind).toStdString() + " block " +
                                 std::to_string(block) + " in module slot " + std::to_string(slot) + ".");
    return list[static_cast<size_t>(block)];
}

QString NameOf(const std::shared_ptr<lns::LonMarkObject>& object) {
    if (!object) throw std::runtime_error("The device model holds no LonMark object for a tree node.");
    return QString::fromStdString(object->Name());
}

}  // namespace

// Type 2 gives the first known row and type 10 the ninth; type 1, negative numbers and numbers
// above 10 fall through to the unknown row. The returned rows are constants, so the reference
// stays valid.
const ModuleRow& ModuleRowOf(int moduleType) {
    if (moduleType == model::module_type::kNone) return kEmptyRow;
    if (moduleType >= model::module_type::kBinaryInput && moduleType <= model::module_type::kDali)
        return kKnownRows[moduleType - model::module_type::kBinaryInput];
    return kUnknownRow;
}

// The order of the runs is the order of the nodes in the tree. The scene and occupancy flags act
// on the binary input only, while the six-switch flag also shortens the radio input. A binary
// input with six switches and no scene block gives SWI 6 and OCC 1, so seven nodes.
std::vector<BlockRun> BlockRunsOf(int moduleType, bool sixSwitchBlocks, bool noSceneBlock,
                                  bool noOccupancyBlock) {
    namespace mt = model::module_type;
    const int switches = sixSwitchBlocks ? 6 : 8;
    switch (moduleType) {
        case mt::kBinaryInput: {
            std::vector<BlockRun> runs{{BlockListKind::SWI, switches}};
            if (!noSceneBlock) runs.push_back({BlockListKind::SCE, 1});
            if (!noOccupancyBlock) runs.push_back({BlockListKind::OCC, 1});
            return runs;
        }
        case mt::kRelay:
            return {{BlockListKind::LMA, 4}};
        case mt::kBlindAc:
            return {{BlockListKind::SBA, 2}, {BlockListKind::SBC, 2}};
        case mt::kDimmer1to10V:
            return {{BlockListKind::LMD, 2}};
        case mt::kSolidState:
            return {{BlockListKind::HEA, 4}};
        case mt::kBlindDc:
            return {{BlockListKind::SBD, 2}, {BlockListKind::SBC, 2}};
        case mt::kRadioInput:
            return {{BlockListKind::SRC, switches}, {BlockListKind::SCE, 1}, {BlockListKind::OCC, 1}};
        case mt::kUniversalDimmer:
            return {{BlockListKind::DIU, 2}};
        case mt::kDali:
            return {{BlockListKind::LDA, 2}};
        default:
            // Empty and unrecognised types have no blocks; BuildDeviceTree gives them a
            // placeholder node before it would ask for runs.
            return {};
    }
}

QString KindCode(BlockListKind kind) {
    const std::string_view name = model::schema::Facts(kind).name;
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace tavex::mainwindow

using namespace tavex::mainwindow;

// The editor is closed while the tree still exists. clear() then deletes the items, and the
// selection record is reset after it so that it names no deleted node.
void fMain::ClearDeviceTree() {
    ShowNoEditor();
    TreeView1->clear();
    State().Globals.NodeSelected = 0;
    State().Globals.SelectedNode = nullptr;
}

// No panel of a block may stay shown over a model it was not filled from: its handlers would edit
// whatever block the selection names. The selection is cleared first, so that a box that loses the
// focus while its panel hides writes nowhere.
void fMain::ShowNoEditor() {
    auto& m = Context().Model;
    // -1 means no module, because 0 is a valid slot.
    m.CurrentModule = -1;
    m.CurrentBlock = 0;
    m.CurrentBlockKind = 0;
    ShowPanel(QStringLiteral("DEV"), 0);
    UnmarkInvalidBoxes();
}

// A box left yellow on a hidden panel (a minimum above its maximum) holds no lock any more; its
// panel's show paints it again by the values it shows.
void fMain::UnmarkInvalidBoxes() {
    // Only boxes marked invalid are repainted. The lock is released once after the loop, when no
    // box on these panels is marked any more.
    for (PanelFrame* panel : panels_)
        for (QLineEdit* box : panel->findChildren<QLineEdit*>())
            if (tavex::widgets::IsMarkedInvalid(box))
                tavex::widgets::MarkInvalid(box, tavex::widgets::kUnmarked);
    ClearInvalidLock();
}

// The device panel as the window's load left it: no picture, model name or order number of a module,
// no detected module. The opening that follows writes what its device has.
void fMain::ClearDevicePanel() {
    for (int slot = -1; slot < 4; ++slot) SetPicture(this, slot, 0, QString());
    // Indexes 9 to 13 are left out here, as they belong to the detected modules and are reset
    // through the service panel below.
    for (int index : {1, 2, 3, 4, 5, 6, 7, 8, 20, 21}) SetLabel(this, index, QString());
    HighlightModuleLabels(-1);
    HideModuleInfoControls(this);
    // The service panel may not exist yet; the detected modules are then left as they are.
    if (const auto& panel = Context().Service.Panel) {
        panel->MarkBaseModule(false);
        for (int index = 9; index <= 13; ++index) {
            panel->SetDetectedEnabled(index, true);
            // The base module is part of the device whatever is detected, so its label returns to
            // the model name while the four slots become blank.
            panel->SetDetectedCaption(index, index == 13 ? kBaseModel : "");
            panel->SetDetectedColour(index, tavex::service::LabelColour::ButtonFace);
        }
        // Not read for the next device yet: its node panel reads the modules again.
        if (auto* modInfo = findChild<QAbstractButton*>(QStringLiteral("cmdDEVmodInfo")))
            panel->SetModuleInfoButton(modInfo->text().toStdString(), "");
    }
}

void fMain::BuildDeviceTree() {
    auto& m = Context().Model;
    ClearDeviceTree();
    // At 96 dpi a pixel has 15 twips, so 350 / 15 = 23.3 is rounded to 23 pixels.
    TreeView1->setIndentation(static_cast<int>(std::lround(kTreeIndentTwips / TwipsPerPixelX())));

    SetPicture(this, -1, kBaseModulePicture, Tooltip(*this, 5334, kBaseModel, kBaseOrder));
    SetLabel(this, 20, QString::fromLatin1(kBaseModel));
    SetLabel(this, 21, QString::fromLatin1(kBaseOrder));

    // Without a current device the name stays empty and the root node shows just the state in
    // brackets.
    const QString deviceName =
        m.CurrentAppDevice ? QString::fromStdString(m.CurrentAppDevice->Name()) : QString();
    QTreeWidgetItem* root = AddTreeNode(
        nullptr, QStringLiteral("DEV"),
        deviceName + QStringLiteral("  [") + QString::fromStdString(m.DeviceStateText) + QStringLiteral("]"));
    root->setExpanded(true);

    const auto& device = m.Device;
    AddTreeNode(root, QStringLiteral("NOD_0_0"), NameOf(device.NodeObject.LonMarkObject));
    AddTreeNode(root, QStringLiteral("DVC_0_0"), NameOf(device.DeviceObject));

    const auto& modules = device.Modules;
    // The explicit return type is needed: without it the lambda would return a copy of the module,
    // and the list reference taken from it below would dangle.
    auto moduleAt = [&modules](int slot) -> const tavex::model::ModuleRecord& {
        if (slot < 0 || slot >= static_cast<int>(modules.size()))
            throw std::runtime_error("The device model holds no module slot " + std::to_string(slot) + ".");
        return modules[static_cast<size_t>(slot)];
    };
    // A blind module whose weather block the load did not find shows no weather node.
    if (m.WeatherBlockPresent) {
        const int slot = m.WeatherModule;
        // The weather node hangs directly under the device and uses the first block of the list. A
        // slot out of range throws, but an empty list or a missing object just leaves the node
        // out.
        const auto& weatherList = moduleAt(slot).List(BlockListKind::WET);
        if (!weatherList.empty() && weatherList.front().LonMarkObject)
            AddTreeNode(root, QStringLiteral("WET_%1_0").arg(slot),
                        NameOf(weatherList.front().LonMarkObject));
    }

    // The model must hold all four slots, even for a device with fewer modules; an unused one has
    // the empty type and still gets its node.
    for (int slot = 0; slot < 4; ++slot) {
        const auto& module = moduleAt(slot);
        QTreeWidgetItem* node =
            AddTreeNode(root, QStringLiteral("Modul_%1").arg(slot), QString::fromStdString(module.Caption));
        const ModuleRow& row = ModuleRowOf(module.ModuleType);
        const QString modelName = row.model ? QString::fromLatin1(row.model) : Text(row.labelText);
        SetPicture(this, slot, row.picture,
                   row.model ? Tooltip(*this, row.tooltipHead, row.model, row.order) : Text(row.tooltipHead));
        // Name and order labels alternate in pairs: slot 0 uses 1 and 2, slot 2 uses 5 and 6.
        SetLabel(this, 2 * slot + 1, modelName);
        SetLabel(this, 2 * slot + 2, QString::fromLatin1(row.order));

        // One node keyed with block 0 stands in for the blocks, for example NOA_1_0 under an empty
        // slot 1.
        if (row.placeholderKind) {
            const bool empty = module.ModuleType == tavex::model::module_type::kNone;
            AddTreeNode(node, QStringLiteral("%1_%2_0").arg(QLatin1String(row.placeholderKind)).arg(slot),
                        empty ? Text(5345) : QStringLiteral("unknown"));
            continue;
        }
        // Block numbers start at 0 again for each run, so a kBlindAc module in slot 1 gives
        // SBA_1_0, SBA_1_1, SBC_1_0 and SBC_1_1.
        for (const BlockRun& run :
             BlockRunsOf(module.ModuleType, m.SixSwitchBlocks, m.NoSceneBlock, m.NoOccupancyBlock))
            for (int k = 0; k < run.count; ++k)
                AddTreeNode(node, QStringLiteral("%1_%2_%3").arg(KindCode(run.kind)).arg(slot).arg(k),
                            NameOf(BlockAt(module, run.kind, k, slot).LonMarkObject));
    }
}

/*
 * Builds the sunblind controller panel on a single tab page: limits and times side by side at the
 * top, below them the automatic positions and then the device scenes. The row helpers create the
 * controls, place them in a grid and store them in the member arrays under the form's numbers. The
 * constructor applies the up-down ranges and binds the fields only when the controls exist, since
 * both work on what has been built. Box and label numbers run separately, and the bindings repeat
 * the same arithmetic, so the two have to change together.
 */
#include "editors/sbc/sbc_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "widgets/control_names.h"
#include "widgets/up_down_control.h"
#include "widgets/up_down_setup.h"

namespace tavex::editors::sbc {

namespace {

using widgets::ControlName;

constexpr auto kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kPositionBoxWidth = 48;  // "-180" at the most

}  // namespace

SbcPanel::SbcPanel(PanelHost& host, QWidget* page) : PanelBase(host, page) {
    setObjectName(QStringLiteral("SbcPanel"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    auto* top = new QHBoxLayout;  // the limits beside the times, so the scenes keep room

    // The limits' captions stand over their boxes: beside them and their units there is no room.
    fraSBCalarmSetting =
        MakeGroup(page, QStringLiteral("fraSBCalarmSetting"), QStringLiteral("Automatikgrenzen"));
    auto* limits = MakeTightGrid(fraSBCalarmSetting);
    // The limits take boxes 3 and 4 but labels 0 to 3, while the times beside them take boxes 0 to
    // 2 and labels from 28 on.
    AddLimitRow(limits, 0, 3, 0, QStringLiteral("\u00B0C (Celsius)"));
    AddLimitRow(limits, 1, 4, 2, QStringLiteral("Lux"));
    limits->setColumnStretch(2, 1);
    // Each limit fills two grid rows, so rows 0 to 3 are in use. The empty row 4 takes the spare
    // height when the group beside it is taller, and captions stay close to their boxes.
    limits->setRowStretch(4, 1);
    top->addWidget(fraSBCalarmSetting);

    fraSBCtimeAuto = MakeGroup(page, QStringLiteral("fraSBCtimeAuto"), QStringLiteral("Zeithysterese"));
    auto* times = MakeTightGrid(fraSBCtimeAuto);
    AddTimeRow(times, 0, fraSBCtimeAuto, 0, 28, QStringLiteral("s"));
    AddTimeRow(times, 1, fraSBCtimeAuto, 1, 30, QStringLiteral("s"));
    AddTimeRow(times, 2, fraSBCtimeAuto, 2, 32, QStringLiteral("min"));
    // Label 29 is the unit of the first time row, made as caption 28 + 1. The rename has to come
    // after that row is added, as the slot is null before, and a search by object name finds the
    // label only under this name.
    lblSBC[29]->setObjectName(ControlName("lblTxtSBCunit", 29));
    times->setColumnStretch(0, 1);
    // The stretch gives the spare width to the times, and the limits stay as narrow as their
    // contents allow.
    top->addWidget(fraSBCtimeAuto, 1);
    layout->addLayout(top);

    fraSBCsafety = MakeGroup(page, QStringLiteral("fraSBCsafety"), QStringLiteral("Automatikeinstellungen"));
    auto* safety = MakeTightGrid(fraSBCsafety);
    // Three labels and two boxes per row: r = 2 takes boxes 14 and 15, caption 10 and units 11 and
    // 12. Only that row gets a caption of two lines.
    for (int r = 0; r < kRows; ++r)
        AddPositionRow(safety, r, fraSBCsafety, cbxSBCsafety[r], ControlName("cbxSBCsafety", r), 10 + 2 * r,
                       4 + 3 * r, r == 2);
    // Parented to the group but put in no grid cell. ShowExtras hides them and needs the pointers
    // to be set.
    for (int spare : {5, 6, 7}) txtSBC[spare] = MakeSpareBox(fraSBCsafety, ControlName("txtSBC", spare));
    safety->setColumnStretch(6, 1);
    layout->addWidget(fraSBCsafety);

    fraSBCscene = MakeGroup(page, QStringLiteral("fraSBCscene"), QStringLiteral("Gerätesteuerung"));
    auto* scenes = MakeTightGrid(fraSBCscene);
    // Carries on at label 13, after the last position row. The fifth scene takes boxes 28 and 29
    // and labels 25 to 27, just below the 28 where the times begin.
    for (int i = 0; i < kScenes; ++i)
        AddPositionRow(scenes, i, fraSBCscene, cbxSBCdevSce[i], ControlName("cbxSBCdevSce", i), 20 + 2 * i,
                       13 + 3 * i, false);
    scenes->setColumnStretch(6, 1);
    layout->addWidget(fraSBCscene);
    layout->addStretch(1);

    txtSBC[100] = MakeSpareBox(page, ControlName("txtSBC", 100));
    // The position boxes keep the ranges of their design.
    widgets::ApplyUpDownCreationRanges(page);
    BindFields();
}

SbcPanel* SbcPanel::Create(PanelHost& host) {
    return OnPage<SbcPanel>(host, "SBC");
}

// The caller places the returned widget, which holds box and arrows together; the arrays keep the
// two parts for binding and tab order.
QWidget* SbcPanel::BuildBox(QWidget* parent, int index, int width) {
    auto* field = new widgets::UpDownBox(ControlName("txtSBC", index), ControlName("updnSBC", index), parent);
    txtSBC[index] = field->Box();
    updnSBC[index] = field->UpDown();
    txtSBC[index]->setFixedWidth(width);
    // The arrows as tall as the box, also where a row has room to spare.
    updnSBC[index]->setMaximumHeight(txtSBC[index]->sizeHint().height());
    return field;
}

// The caption over the box, the unit behind it.
void SbcPanel::AddLimitRow(QGridLayout* grid, int row, int box, int caption, const QString& unit) {
    QWidget* parent = fraSBCalarmSetting;
    lblSBC[caption] = MakeTwoLineLabel(parent, ControlName("lblSBC", caption));
    lblSBC[caption + 1] = MakeLabel(parent, ControlName("lblSBC", caption + 1), unit);
    // Limit 1 puts its caption in grid row 2 and its box and unit in row 3. The caption spans
    // three columns, so its length does not push the unit away from the box.
    grid->addWidget(lblSBC[caption], 2 * row, 0, 1, 3);
    grid->addWidget(BuildBox(parent, box), 2 * row + 1, 0, kLeft);
    grid->addWidget(lblSBC[caption + 1], 2 * row + 1, 1);
}

// The caption, wrapped where the row is short of room, then the box and its unit.
void SbcPanel::AddTimeRow(QGridLayout* grid, int row, QWidget* parent, int box, int caption,
                          const QString& unit) {
    lblSBC[caption] = MakeTwoLineLabel(parent, ControlName("lblSBC", caption));
    lblSBC[caption + 1] = MakeLabel(parent, ControlName("lblSBC", caption + 1), unit);
    grid->addWidget(lblSBC[caption], row, 0);
    grid->addWidget(BuildBox(parent, box), row, 1, kLeft);
    grid->addWidget(lblSBC[caption + 1], row, 2);
}

// A caption (two lines where it is long), the combo, the value box with "%" and the rotation box with the
// degree sign.
void SbcPanel::AddPositionRow(QGridLayout* grid, int row, QWidget* parent, QComboBox*& combo,
                              const QString& comboName, int firstBox, int caption, bool twoLines) {
    // The combo comes in as a reference to a pointer, so the assignment below fills the caller's
    // array slot. BindFields reads that slot later.
    const QString name = ControlName("lblSBC", caption);
    lblSBC[caption] = twoLines ? MakeTwoLineLabel(parent, name) : MakeLabel(parent, name, QString());
    combo = MakeCombo(parent, comboName);
    grid->addWidget(lblSBC[caption], row, 0);
    grid->addWidget(combo, row, 1);
    const QString units[2] = {QStringLiteral("%"), QStringLiteral("\u00B0")};
    for (int i = 0; i < 2; ++i) {
        // Columns 2 and 3 hold the first box and its "%", columns 4 and 5 the second box and its
        // degree sign. The callers give their stretch to column 6, behind these.
        grid->addWidget(BuildBox(parent, firstBox + i, kPositionBoxWidth), row, 2 + 2 * i, kLeft);
        lblSBC[caption + 1 + i] = MakeLabel(parent, ControlName("lblSBC", caption + 1 + i), units[i]);
        grid->addWidget(lblSBC[caption + 1 + i], row, 3 + 2 * i);
    }
}

void SbcPanel::SetTabOrder(PanelHost& host) {
    QWidget* strip = host.PanelTabBarOf("SBC");
    strip->setFocusPolicy(Qt::TabFocus);
    // Follows the page and not the numbers: the limits in boxes 3 and 4 stand at the left and come
    // before the times in boxes 0 to 2. After that each combo is followed by its own two boxes,
    // and the chain ends at the device tree.
    ChainTabOrder({strip,           txtSBC[3],       txtSBC[4],        txtSBC[0],
                   txtSBC[1],       txtSBC[2],       cbxSBCsafety[0],  txtSBC[10],
                   txtSBC[11],      cbxSBCsafety[1], txtSBC[12],       txtSBC[13],
                   cbxSBCsafety[2], txtSBC[14],      txtSBC[15],       cbxSBCdevSce[0],
                   txtSBC[20],      txtSBC[21],      cbxSBCdevSce[1],  txtSBC[22],
                   txtSBC[23],      cbxSBCdevSce[2], txtSBC[24],       txtSBC[25],
                   cbxSBCdevSce[3], txtSBC[26],      txtSBC[27],       cbxSBCdevSce[4],
                   txtSBC[28],      txtSBC[29],      host.DeviceTree()});
}

}  // namespace tavex::editors::sbc

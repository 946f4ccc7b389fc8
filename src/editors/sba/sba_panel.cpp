/*
 * Builds the controls of the sunblind actuator panel on two tab pages and puts them in tab order.
 * The constructor fills the pages first, then adds the spare boxes, applies the up-down ranges on
 * the first page and binds the fields last, because the binding takes the controls out of the
 * member arrays. The index is what ties things together: a box, its arrows and their object names
 * share one number, and labels have a numbering of their own. Changing an index here therefore
 * means changing it in the bindings and the tab order too.
 */
#include "editors/sba/sba_panel.h"

#include <QCheckBox>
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

namespace tavex::editors::sba {

namespace {

using widgets::ControlName;

const QString kDegree = QStringLiteral("\u00B0");
constexpr auto kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kPositionBoxWidth = 48;  // "-180" at the most

}  // namespace

SbaPanel::SbaPanel(PanelHost& host, QWidget* page0, QWidget* page1) : PanelBase(host, page0) {
    setObjectName(QStringLiteral("SbaPanel"));
    BuildFirstPage(page0);
    BuildSecondPage(page1);
    // These boxes are put in no layout; the second page is only their parent. ShowExtras reaches
    // for the same five indexes without a null check, so they have to exist.
    for (int spare : {93, 94, 95, 100, 101})
        txtSBA[spare] = MakeSpareBox(page1, ControlName("txtSBA", spare));
    // The lamella angles keep the ranges of their design.
    widgets::ApplyUpDownCreationRanges(page0);
    BindFields();
}

SbaPanel* SbaPanel::Create(PanelHost& host) {
    return OnTwoPages<SbaPanel>(host, "SBA");
}

// The returned widget holds both the box and its arrows and is what the caller places in a layout.
// The arrays keep pointers to the two parts inside, which the bindings and the tab order use.
QWidget* SbaPanel::BuildBox(QWidget* parent, int index, int width) {
    auto* field = new widgets::UpDownBox(ControlName("txtSBA", index), ControlName("updnSBA", index), parent);
    txtSBA[index] = field->Box();
    updnSBA[index] = field->UpDown();
    txtSBA[index]->setFixedWidth(width);
    // The arrows as tall as the box, also where a row has room to spare.
    updnSBA[index]->setMaximumHeight(txtSBA[index]->sizeHint().height());
    return field;
}

// A box with its caption before it and its unit after it; the unit label follows the caption's index.
void SbaPanel::AddRow(QGridLayout* grid, int row, QWidget* parent, int box, int caption,
                      const QString& unit) {
    // Two label indexes are used per row, so callers step the caption by two: box 10 with caption
    // 8 takes labels 8 and 9, and box 11 starts at 10.
    lblSBA[caption] = MakeLabel(parent, ControlName("lblSBA", caption), QString());
    lblSBA[caption + 1] = MakeLabel(parent, ControlName("lblSBA", caption + 1), unit);
    grid->addWidget(lblSBA[caption], row, 0);
    grid->addWidget(BuildBox(parent, box), row, 1, kLeft);
    grid->addWidget(lblSBA[caption + 1], row, 2);
}

void SbaPanel::BuildFirstPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);

    fraSBAset[0] =
        MakeGroup(page, ControlName("fraSBAset", 0), QStringLiteral("Verhalten bei Netzwiederkehr/Störung"));
    // The columns are caption, combo, first box, "%", second box and degree sign, 0 to 5. Column 6
    // stays empty and takes the spare width, which keeps the others together at the left.
    auto* positions = MakeTightGrid(fraSBAset[0]);
    // The row captions wrap: beside a combo and two boxes there is no room for them on one line.
    auto addCaption = [&](int row, int caption) {
        lblSBA[caption] = MakeTwoLineLabel(fraSBAset[0], ControlName("lblSBA", caption));
        positions->addWidget(lblSBA[caption], row, 0);
    };
    // Each row uses three labels and two boxes. Row 1 has caption 3, units 4 and 5 and boxes 2 and
    // 3; BindFields counts the same way.
    for (int row = 0; row < 2; ++row) {
        const int caption = 3 * row;
        addCaption(row, caption);
        cbxSBApower[row] = MakeCombo(fraSBAset[0], ControlName("cbxSBApower", row));
        positions->addWidget(cbxSBApower[row], row, 1);
        const QString units[2] = {QStringLiteral("%"), kDegree};
        for (int i = 0; i < 2; ++i) {
            // Box and unit alternate: i = 0 fills columns 2 and 3, i = 1 fills columns 4 and 5.
            positions->addWidget(BuildBox(fraSBAset[0], 2 * row + i, kPositionBoxWidth), row, 2 + 2 * i,
                                 kLeft);
            lblSBA[caption + 1 + i] =
                MakeLabel(fraSBAset[0], ControlName("lblSBA", caption + 1 + i), units[i]);
            positions->addWidget(lblSBA[caption + 1 + i], row, 3 + 2 * i);
        }
    }
    // The third combo stands alone in its row, so label 6 is followed directly by label 7, the
    // caption of the drive time detection in the next group.
    addCaption(2, 6);
    cbxSBApower[2] = MakeCombo(fraSBAset[0], ControlName("cbxSBApower", 2));
    positions->addWidget(cbxSBApower[2], 2, 1);
    // The receive time lines up with the combos, its unit right behind it.
    lblSBA[38] = MakeLabel(fraSBAset[0], ControlName("lblSBA", 38), QString());
    lblSBA[39] = MakeLabel(fraSBAset[0], ControlName("lblSBA", 39), QStringLiteral("s"));
    // Box and unit sit in a layout of their own that spans columns 1 to 5. Placed directly in the
    // grid, the unit would begin only after the widest combo.
    auto* receive = new QHBoxLayout;
    receive->addWidget(BuildBox(fraSBAset[0], 40));
    receive->addWidget(lblSBA[39]);
    receive->addStretch(1);
    positions->addWidget(lblSBA[38], 3, 0);
    positions->addLayout(receive, 3, 1, 1, 5);
    positions->setColumnStretch(6, 1);
    layout->addWidget(fraSBAset[0]);

    fraSBAset[1] = MakeGroup(page, ControlName("fraSBAset", 1), QStringLiteral("Jalousieeinstellungen"));
    auto* drive = MakeTightGrid(fraSBAset[1]);
    lblSBA[7] = MakeLabel(fraSBAset[1], ControlName("lblSBA", 7), QString());
    cbxSBAautoDrv = MakeCombo(fraSBAset[1], QStringLiteral("cbxSBAautoDrv"));
    drive->addWidget(lblSBA[7], 0, 0);
    drive->addWidget(cbxSBAautoDrv, 0, 1, 1, 2, kLeft);
    // Row 0 holds the drive time detection, so the times start at row 1. The last one, i = 2, is
    // row 3 with box 12 and labels 12 and 13.
    for (int i = 0; i < 3; ++i) AddRow(drive, 1 + i, fraSBAset[1], 10 + i, 8 + 2 * i, QStringLiteral("s"));
    drive->setColumnStretch(3, 1);
    layout->addWidget(fraSBAset[1]);

    fraSBAset[2] = MakeGroup(page, ControlName("fraSBAset", 2), QStringLiteral("Lamelleneinstellungen"));
    auto* lamella = MakeTightGrid(fraSBAset[2]);
    // Continues the labels at 14, right after the drive times; i = 3 ends with box 23 and labels
    // 20 and 21. The first row is a time in seconds, the other three are angles.
    for (int i = 0; i < 4; ++i)
        AddRow(lamella, i, fraSBAset[2], 20 + i, 14 + 2 * i, i == 0 ? QStringLiteral("s") : kDegree);
    lamella->setColumnStretch(3, 1);
    layout->addWidget(fraSBAset[2]);
    layout->addStretch(1);
}

void SbaPanel::BuildSecondPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);

    fraSBAset[3] = MakeGroup(page, ControlName("fraSBAset", 3), QStringLiteral("Invertierung"));
    auto* invert = new QVBoxLayout(fraSBAset[3]);
    chkSBAinvert = new QCheckBox(QStringLiteral("Fahrtrichtung invertieren"), fraSBAset[3]);
    chkSBAinvert->setObjectName(QStringLiteral("chkSBAinvert"));
    invert->addWidget(chkSBAinvert);
    layout->addWidget(fraSBAset[3]);

    fraSBAset[4] = MakeGroup(page, ControlName("fraSBAset", 4), QStringLiteral("Alarmeinstellungen"));
    auto* alarms = new QGridLayout(fraSBAset[4]);
    const QString units[4] = {QStringLiteral("m/s"), QStringLiteral("s"), QStringLiteral("min"),
                              QStringLiteral("min")};
    // Uses labels 30 to 37. The next two, 38 and 39, belong to the receive time on the first page.
    for (int i = 0; i < 4; ++i) AddRow(alarms, i, fraSBAset[4], 30 + i, 30 + 2 * i, units[i]);
    alarms->setColumnStretch(3, 1);
    layout->addWidget(fraSBAset[4]);

    fraSBAset[5] = MakeGroup(page, ControlName("fraSBAset", 5), QStringLiteral("Zeiteinstellungen"));
    auto* times = new QGridLayout(fraSBAset[5]);
    // Box and label numbers overlap without being related: box 41 has caption 40 and unit 41. The
    // row after it ends at label 43, the last that kLabels leaves room for.
    AddRow(times, 0, fraSBAset[5], 41, 40, QStringLiteral("s"));
    AddRow(times, 1, fraSBAset[5], 42, 42, QStringLiteral("s"));
    times->setColumnStretch(3, 1);
    layout->addWidget(fraSBAset[5]);
    layout->addStretch(1);
}

void SbaPanel::SetTabOrder(PanelHost& host) {
    QWidget* strip = host.PanelTabBarOf("SBA");
    strip->setFocusPolicy(Qt::TabFocus);
    // Follows the layout and not the numbers: box 40 comes after the third combo, where it stands
    // on the first page. The device tree is placed between the last box of the first page and the
    // first control of the second.
    ChainTabOrder({strip,      cbxSBApower[0], txtSBA[0],         txtSBA[1],    cbxSBApower[1],
                   txtSBA[2],  txtSBA[3],      cbxSBApower[2],    txtSBA[40],   cbxSBAautoDrv,
                   txtSBA[10], txtSBA[11],     txtSBA[12],        txtSBA[20],   txtSBA[21],
                   txtSBA[22], txtSBA[23],     host.DeviceTree(), chkSBAinvert, txtSBA[30],
                   txtSBA[31], txtSBA[32],     txtSBA[33],        txtSBA[41],   txtSBA[42]});
}

}  // namespace tavex::editors::sba

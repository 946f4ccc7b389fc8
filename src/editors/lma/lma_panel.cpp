/*
 * Creates the controls of the LMA panel on its two tab pages and sets their layout and tab order,
 * while the values are left to the bound fields. The constructor builds both pages before it
 * binds, because binding needs the finished controls. Both pages get their time boxes from
 * BuildTimeField, which fills the panel's arrays and leaves the placing to the caller. The second
 * page also keeps its two grids in members, through which PrepareKind later lines up their caption
 * columns.
 */
#include "editors/lma/lma_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "widgets/control_names.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::lma {

namespace {

using widgets::ControlName;

// A time field and its unit side by side, in a cell as wide as the combo boxes below: the box, its
// up/down control and the unit keep together at the cell's left.
QHBoxLayout* FieldWithUnit(QWidget* field, QWidget* unit) {
    // The row has no parent until the caller passes it to addLayout, which takes ownership of it.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field);
    row->addWidget(unit);
    row->addStretch(1);
    return row;
}

// The form indexes of the time boxes' captions.
constexpr int kTimeCaptionIndex[LmaPanel::kTimeBoxes] = {0, 1, 2, 3, 6};

}  // namespace

// BindFields has to come last: until the pages are built, the control members are null.
LmaPanel::LmaPanel(PanelHost& host, QWidget* page0, QWidget* page1) : PanelBase(host, page0) {
    setObjectName(QStringLiteral("LmaPanel"));
    BuildFirstPage(page0);
    BuildSecondPage(page1);
    BindFields();
}

LmaPanel* LmaPanel::Create(PanelHost& host) {
    return OnTwoPages<LmaPanel>(host, "LMA");
}

// A time box with its up/down control, its caption and its unit; design captions are German, the
// language sets them by the controls' names.
QWidget* LmaPanel::BuildTimeField(QWidget* parent, int index) {
    auto* field =
        new widgets::UpDownBox(ControlName("txtLMAtime", index), ControlName("updnLMAtime", index), parent);
    txtLMAtime[index] = field->Box();
    updnLMAtime[index] = field->UpDown();
    txtLMAtime[index]->setFixedWidth(64);
    // The caption's name takes its number from the table, while the box, the up/down control and
    // the unit use the index itself. For index 4 the caption is numbered 6 and the others 4.
    lbltxtLMAtime[index] =
        MakeLabel(parent, ControlName("lbltxtLMAtime", kTimeCaptionIndex[index]), QString());
    lblLMAtimeUnit[index] = MakeLabel(parent, ControlName("lblLMAtimeUnit", index), QStringLiteral("s"));
    // Only the box with its up/down control is returned. The caller fetches caption and unit from
    // the arrays, gives the caption its text and places all three.
    return field;
}

void LmaPanel::BuildFirstPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);

    auto* power = new QHBoxLayout;
    lbltxtLMApower[0] = MakeLabel(page, ControlName("lbltxtLMApower", 0), QStringLiteral("Einschaltzustand"));
    cbxLMApower[0] = MakeCombo(page, ControlName("cbxLMApower", 0));
    txtLMApower[0] = MakeSpareBox(page, ControlName("txtLMApower", 0));
    power->addWidget(lbltxtLMApower[0]);
    power->addWidget(cbxLMApower[0]);
    power->addStretch(1);
    layout->addLayout(power);

    fraLMAzeiten[0] = MakeGroup(page, ControlName("fraLMAzeiten", 0), QStringLiteral("Ein-/Ausschaltzeiten"));
    auto* times = new QGridLayout(fraLMAzeiten[0]);
    const QString captions[3] = {QStringLiteral("Einschaltverzögerung"),
                                 QStringLiteral("Ausschaltverzögerung"),
                                 QStringLiteral("Automatische Ausschaltzeit")};
    // Here i is the array index as well as the grid row, so the order of the captions must match
    // that of the time entries bound in BindFields.
    for (int i = 0; i < 3; ++i) {
        QWidget* field = BuildTimeField(fraLMAzeiten[0], i);
        lbltxtLMAtime[i]->setText(captions[i]);
        times->addWidget(lbltxtLMAtime[i], i, 0);
        times->addWidget(field, i, 1);
        times->addWidget(lblLMAtimeUnit[i], i, 2);
    }
    // Column 3 stays empty and takes the spare width, which keeps caption, box and unit together
    // at the left. The other grids use their column stretch in the same way.
    times->setColumnStretch(3, 1);
    layout->addWidget(fraLMAzeiten[0]);

    fraLMAdevCtrl = MakeGroup(page, QStringLiteral("fraLMAdevCtrl"), QStringLiteral("Gerätesteuerung"));
    auto* scenes = new QGridLayout(fraLMAdevCtrl);
    for (int i = 0; i < kScenes; ++i) {
        // The caption counts from 1 and the control names from 0: i = 0 is shown as "Geräteszene
        // 1".
        lblDevSce[i] = MakeLabel(fraLMAdevCtrl, ControlName("lblDevSce", i),
                                 QStringLiteral("Geräteszene %1").arg(i + 1));
        cbxLMAdevSce[i] = MakeCombo(fraLMAdevCtrl, ControlName("cbxLMAdevSce", i));
        scenes->addWidget(lblDevSce[i], i, 0);
        scenes->addWidget(cbxLMAdevSce[i], i, 1);
    }
    scenes->setColumnStretch(2, 1);
    layout->addWidget(fraLMAdevCtrl);

    // The stretch takes the height left over, so the groups stay at the top of the page.
    layout->addStretch(1);
}

// Controls in arrays shared with the first page continue its numbering here: power combo 1, time
// frame 1, and time boxes 3 and 4.
void LmaPanel::BuildSecondPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);

    fraLMAzeiten[1] =
        MakeGroup(page, ControlName("fraLMAzeiten", 1), QStringLiteral("Überwachungseinstellungen"));
    auto* monitoring = new QGridLayout(fraLMAzeiten[1]);
    // Kept in a member, like restGrid_ below, because PrepareKind sets the width of the caption
    // column after this method has returned.
    monitoringGrid_ = monitoring;
    lbltxtLMApower[1] =
        MakeLabel(fraLMAzeiten[1], ControlName("lbltxtLMApower", 1), QStringLiteral("Timeout-Zustand"));
    cbxLMApower[1] = MakeCombo(fraLMAzeiten[1], ControlName("cbxLMApower", 1));
    txtLMApower[1] = MakeSpareBox(fraLMAzeiten[1], ControlName("txtLMApower", 1));
    monitoring->addWidget(lbltxtLMApower[1], 0, 0);
    // Combos and time rows both span columns 1 and 2, so their left edges depend only on the width
    // of caption column 0.
    monitoring->addWidget(cbxLMApower[1], 0, 1, 1, 2);
    QWidget* timeout = BuildTimeField(fraLMAzeiten[1], 3);
    lbltxtLMAtime[3]->setText(QStringLiteral("max. Empfangszeit"));
    monitoring->addWidget(lbltxtLMAtime[3], 1, 0);
    monitoring->addLayout(FieldWithUnit(timeout, lblLMAtimeUnit[3]), 1, 1, 1, 2);
    monitoring->setColumnStretch(3, 1);
    layout->addWidget(fraLMAzeiten[1]);

    auto* rest = new QGridLayout;
    restGrid_ = rest;
    QWidget* feedback = BuildTimeField(page, 4);
    lbltxtLMAtime[4]->setText(QStringLiteral("Feedbackverzögerung"));
    rest->addWidget(lbltxtLMAtime[4], 0, 0);
    rest->addLayout(FieldWithUnit(feedback, lblLMAtimeUnit[4]), 0, 1, 1, 2);

    lbltxtLMAoverride = MakeLabel(page, QStringLiteral("lbltxtLMAoverride"),
                                  QStringLiteral("Zustand nach Ende der Prior.-Steuerung"));
    cbxLMAoverride = MakeCombo(page, QStringLiteral("cbxLMAoverride"));
    txtLMAoverride0 = MakeSpareBox(page, ControlName("txtLMAoverride", 0));
    rest->addWidget(lbltxtLMAoverride, 1, 0);
    rest->addWidget(cbxLMAoverride, 1, 1, 1, 2);

    lblLMAprioLogic =
        MakeLabel(page, QStringLiteral("lblLMAprioLogic"), QStringLiteral("Priorisierung / Logikfunktion"));
    cbxLMAlogic = MakeCombo(page, QStringLiteral("cbxLMAlogic"));
    txtLMAlogic = MakeSpareBox(page, QStringLiteral("txtLMAlogic"));
    rest->addWidget(lblLMAprioLogic, 2, 0);
    rest->addWidget(cbxLMAlogic, 2, 1, 1, 2);
    rest->setColumnStretch(3, 1);
    layout->addLayout(rest);

    fraLMAinvert0 = new QFrame(page);
    fraLMAinvert0->setObjectName(ControlName("fraLMAinvert", 0));
    auto* invert = new QHBoxLayout(fraLMAinvert0);
    // Without margins the frame adds no inset of its own around the check box.
    invert->setContentsMargins(0, 0, 0, 0);
    chkLMAinvertChannel = new QCheckBox(QStringLiteral("Ausgang invertiert"), fraLMAinvert0);
    chkLMAinvertChannel->setObjectName(QStringLiteral("chkLMAinvertChannel"));
    invert->addWidget(chkLMAinvertChannel);
    invert->addStretch(1);
    layout->addWidget(fraLMAinvert0);
    layout->addStretch(1);
}

// The receive time in the monitoring frame and the feedback delay below it stand in one column: the
// caption columns of both grids end where the wider of them needs, the frame's own inset counted.
void LmaPanel::PrepareKind(const QString&) {
    // Uses sizeHint rather than the current width, because the hint follows the caption's text
    // even before the layout has run.
    auto widest = [](std::initializer_list<QLabel*> labels) {
        int width = 0;
        for (QLabel* label : labels) width = std::max(width, label->sizeHint().width());
        return width;
    };
    // The frame's left margin plus its grid's left margin: how much further right the captions
    // inside the frame begin than those below it.
    const int inset = fraLMAzeiten[1]->contentsMargins().left() + monitoringGrid_->contentsMargins().left();
    // Example with an inset of 10: if the widest caption is 100 in the frame and 140 below it,
    // column is max(110, 140) = 140. The frame's caption column then gets 130 and the lower one
    // 140, so both end at the same place.
    const int column = std::max(widest({lbltxtLMApower[1], lbltxtLMAtime[3]}) + inset,
                                widest({lbltxtLMAtime[4], lbltxtLMAoverride, lblLMAprioLogic}));
    monitoringGrid_->setColumnMinimumWidth(0, column - inset);
    restGrid_->setColumnMinimumWidth(0, column);
}

// The tab strip, then the first page's controls and the tree, then the second page's controls.
void LmaPanel::SetTabOrder(PanelHost& host) {
    QWidget* strip = host.PanelTabBarOf("LMA");
    // TabFocus lets the strip be reached with the Tab key but not by a click.
    strip->setFocusPolicy(Qt::TabFocus);
    // Power combo 1 comes early in the chain although it is on the second page. Qt passes over
    // widgets that are not visible, so on the first page Tab goes from power combo 0 straight to
    // the first time box.
    ChainTabOrder({strip, cbxLMApower[0], cbxLMApower[1], txtLMAtime[0], txtLMAtime[1], txtLMAtime[2],
                   cbxLMAdevSce[0], cbxLMAdevSce[1], cbxLMAdevSce[2], cbxLMAdevSce[3], cbxLMAdevSce[4],
                   host.DeviceTree(), chkLMAinvertChannel, cbxLMAoverride, cbxLMAlogic, txtLMAtime[3],
                   txtLMAtime[4]});
}

}  // namespace tavex::editors::lma

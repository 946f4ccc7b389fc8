/*
 * Builds the occupancy panel, with a scrolling list of inputs in a settings frame and the default
 * behaviour and heartbeat time below it, and keeps its columns aligned. The constructor creates
 * the controls and then binds them to their values. The headings and every input row are separate
 * grids, so they line up only because PrepareKind and FitCommandColumn give the controls of a
 * column the same fixed widths. PrepareKind measures captions, while FitCommandColumn also needs
 * the selectors' entries and therefore runs with each fill.
 */
#include "editors/occ/occ_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/control_names.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::occ {

namespace {

using widgets::ControlName;

constexpr int kRowSpacing = 4;
// The command selectors are this wide at least.
constexpr int kCommandWidth = 112;

}  // namespace

// The order matters: the page layout must exist before BuildBlockRows fetches it back from the
// page, BuildSettings creates the frame that is added next, and BindFields needs all the controls.
OccPanel::OccPanel(PanelHost& host, QWidget* page) : PanelBase(host, page) {
    setObjectName(QStringLiteral("OccPanel"));
    auto* layout = new QVBoxLayout(page);
    BuildSettings(page);
    layout->addWidget(fraOCC1);
    BuildBlockRows(page);
    layout->addStretch(1);
    BindFields();
}

OccPanel* OccPanel::Create(PanelHost& host) {
    return OnPage<OccPanel>(host, "OCC");
}

// Design captions are German; the language sets them by the controls' names. The page has no room
// for an input's controls on one line with the commands' whole texts: each input takes two lines, its
// first command and push-button option above its second command and switch option, and the eight
// rows scroll inside the settings frame.
void OccPanel::BuildSettings(QWidget* page) {
    fraOCC1 = MakeGroup(page, ControlName("fraOCC", 1), QStringLiteral("Präsenzeinstellungen"));
    auto* frame = new QVBoxLayout(fraOCC1);
    frame->setContentsMargins(6, 2, 6, 2);
    frame->setSpacing(2);
    auto* heads = new QGridLayout;
    heads->setHorizontalSpacing(kRowSpacing);
    heads->setVerticalSpacing(0);
    const QString captions[4] = {QStringLiteral("Aktiv"), QStringLiteral("1. Befehl"),
                                 QStringLiteral("2. Befehl"), QStringLiteral("Auslöseverhalten")};
    // The names count from 1 and the array from 0, so lblOCChead[0] is named with number 1.
    for (int h = 0; h < 4; ++h) lblOCChead[h] = MakeLabel(fraOCC1, ControlName("lblOCC", h + 1), captions[h]);
    heads->addWidget(lblOCChead[0], 0, 0);
    heads->addWidget(lblOCChead[1], 0, 1);
    // Heading 3 stands beside heading 1, and heading 2 goes below heading 1, as the second command
    // stands below the first in each row.
    heads->addWidget(lblOCChead[3], 0, 2);
    heads->addWidget(lblOCChead[2], 1, 1);
    // The empty fourth column takes the spare width. The input rows do the same with the same
    // spacing, so their columns start where the headings do.
    heads->setColumnStretch(3, 1);
    frame->addLayout(heads);

    rowsArea_ = new QScrollArea(fraOCC1);
    rowsArea_->setObjectName(QStringLiteral("scrOCCrows"));
    rowsArea_->setFrameShape(QFrame::NoFrame);
    // The rows follow the width of the visible area. With the horizontal bar switched off below, a
    // row wider than that would be cut at the right edge.
    rowsArea_->setWidgetResizable(true);
    rowsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rowsWidget = new QWidget(rowsArea_);
    rowsWidget->setObjectName(QStringLiteral("pnlOCCrows"));
    auto* rows = new QVBoxLayout(rowsWidget);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kRowSpacing);
    for (int i = 0; i < kInputs; ++i) {
        // Each row frame holds its own pair of options, which exclude each other only.
        fraOCCswiTog[i] = new QFrame(rowsWidget);
        fraOCCswiTog[i]->setObjectName(ControlName("fraOCCswiTog", i));
        auto* row = new QGridLayout(fraOCCswiTog[i]);
        row->setContentsMargins(0, 0, 0, 0);
        row->setHorizontalSpacing(kRowSpacing);
        row->setVerticalSpacing(1);
        // The letter is counted up from A, so i = 2 gives "Eingang C".
        chkOCCmapInput[i] = new QCheckBox(QStringLiteral("Eingang %1").arg(QChar(u'A' + i)), fraOCCswiTog[i]);
        chkOCCmapInput[i]->setObjectName(ControlName("chkOCCmapInput", i));
        cbxOCCpshCmd[i] = MakeCombo(fraOCCswiTog[i], ControlName("cbxOCCpshCmd", i));
        cbxOCCdrpCmd[i] = MakeCombo(fraOCCswiTog[i], ControlName("cbxOCCdrpCmd", i));
        // Input i owns options 2 * i (push-button) and 2 * i + 1 (switch). BindFields, PrepareKind
        // and SetTabOrder rely on this numbering.
        optOCCswiTog[2 * i] = new QRadioButton(QStringLiteral("Taster"), fraOCCswiTog[i]);
        optOCCswiTog[2 * i]->setObjectName(ControlName("optOCCswiTog", 2 * i));
        optOCCswiTog[2 * i + 1] = new QRadioButton(QStringLiteral("Schalter"), fraOCCswiTog[i]);
        optOCCswiTog[2 * i + 1]->setObjectName(ControlName("optOCCswiTog", 2 * i + 1));
        row->addWidget(chkOCCmapInput[i], 0, 0);
        row->addWidget(cbxOCCpshCmd[i], 0, 1);
        row->addWidget(optOCCswiTog[2 * i], 0, 2);
        row->addWidget(cbxOCCdrpCmd[i], 1, 1);
        row->addWidget(optOCCswiTog[2 * i + 1], 1, 2);
        row->setColumnStretch(3, 1);
        rows->addWidget(fraOCCswiTog[i]);
    }
    // Keeps the rows together at the top when the area is higher than they need.
    rows->addStretch(1);
    // Handed over only after the layout is in place, as QScrollArea requires; from then on the
    // area owns the widget.
    rowsArea_->setWidget(rowsWidget);
    frame->addWidget(rowsArea_, 1);
}

void OccPanel::BuildBlockRows(QWidget* page) {
    auto* grid = new QGridLayout;
    lblOCC10 = MakeLabel(page, ControlName("lblOCC", 10), QStringLiteral("Standardverhalten"));
    cbxOCCdfltBhv = MakeCombo(page, QStringLiteral("cbxOCCdfltBhv"));
    cbxOCCdfltBhv->setMinimumWidth(125);
    lblOCC11 = MakeLabel(page, ControlName("lblOCC", 11), QStringLiteral("Heartbeat-Zeit"));
    // Box and arrows belong to this one widget, so only the widget goes into the layout while the
    // two pointers are kept for the binding.
    auto* field = new widgets::UpDownBox(QStringLiteral("txtOCCtime"), QStringLiteral("updnOCCtime"), page);
    txtOCCtime = field->Box();
    updnOCCtime = field->UpDown();
    txtOCCtime->setFixedWidth(64);
    lblOCC12 = MakeLabel(page, ControlName("lblOCC", 12), QStringLiteral("s"));
    grid->addWidget(lblOCC10, 0, 0);
    grid->addWidget(cbxOCCdfltBhv, 0, 1, 1, 2);
    auto* time = new QHBoxLayout;
    time->setSpacing(kRowSpacing);
    time->addWidget(field);
    time->addWidget(lblOCC12);
    time->addStretch(1);
    grid->addWidget(lblOCC11, 1, 0);
    grid->addLayout(time, 1, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    // The cast relies on the constructor having given the page a QVBoxLayout; a page layout of
    // another class would make it undefined behaviour.
    static_cast<QVBoxLayout*>(page->layout())->addLayout(grid);

    // The order must match ShowWorkingTexts, which writes the input map to the first box and the
    // switch settings to the second.
    const QString mirrorCaptions[2] = {QStringLiteral("mapInput:"), QStringLiteral("swiTog:")};
    for (int m = 0; m < 2; ++m) {
        txtOCC[m] = MakeSpareBox(page, ControlName("txtOCC", m + 1));
        lblOCCmapInput[m] = MakeLabel(page, ControlName("lblOCCmapInput", m), mirrorCaptions[m]);
        lblOCCmapInput[m]->setVisible(false);
    }
}

namespace {

// The width a control needs for its caption drawn normally or marked (bold), so a mark moves nothing.
int MarkedWidth(QWidget* control) {
    const QFont normal = control->font();
    QFont bold = normal;
    // Flips the weight instead of setting it, so a control that is already marked is measured in
    // both states too.
    bold.setBold(!normal.bold());
    const int first = control->sizeHint().width();
    control->setFont(bold);
    const int second = control->sizeHint().width();
    // The measuring changes the control's real font, so it has to be put back before returning.
    control->setFont(normal);
    return std::max(first, second);
}

// The width a command selector needs for the whole text of its longest entry, drawn normally or bold.
int WholeEntriesWidth(const QComboBox* combo) {
    // Works on a copy of the font, so the selector itself is not changed. Only the bold form is
    // measured, which is taken as the wider of the two.
    QFont bold = combo->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Stays 0 for a selector without entries; the result is then just the room the style needs
    // around the text.
    int text = 0;
    for (int i = 0; i < combo->count(); ++i)
        text = std::max(text, metrics.horizontalAdvance(combo->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // The style adds the frame and the arrow to the text size, so the width suits whichever style
    // is in use.
    return combo->style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, metrics.height()), combo)
        .width();
}

}  // namespace

// The columns keep the widths of their widest caption or entry, marked or not: a marked row keeps its
// controls in place and every entry is read whole.
void OccPanel::PrepareKind(const QString&) {
    // The heading and the check boxes share the first column, so the widest of them sets the width
    // for all. Size hints come from the contents and not from a fixed width set earlier, so a
    // later call can also make the column narrower.
    int inputs = lblOCChead[0]->sizeHint().width();
    for (QCheckBox* input : chkOCCmapInput) inputs = std::max(inputs, MarkedWidth(input));
    lblOCChead[0]->setFixedWidth(inputs);
    for (QCheckBox* input : chkOCCmapInput) input->setFixedWidth(inputs);
    // Parity 0 covers the push-button options and 1 the switch options. Each kind gets its own
    // width; for input 3 they are options 6 and 7.
    for (int parity : {0, 1}) {
        int option = 0;
        for (int i = 0; i < kInputs; ++i)
            option = std::max(option, MarkedWidth(optOCCswiTog[2 * i + parity]));
        for (int i = 0; i < kInputs; ++i) optOCCswiTog[2 * i + parity]->setFixedWidth(option);
    }
}

// Both commands of an input stand in the same grid column, so one width serves both selectors and
// both headings. If the headings need 90 and 95 and the longest entry 130, all become 130; with a
// longest entry of 100 the minimum of 112 applies.
void OccPanel::FitCommandColumn() {
    int width =
        std::max({kCommandWidth, lblOCChead[1]->sizeHint().width(), lblOCChead[2]->sizeHint().width()});
    for (int i = 0; i < kInputs; ++i)
        width = std::max({width, WholeEntriesWidth(cbxOCCpshCmd[i]), WholeEntriesWidth(cbxOCCdrpCmd[i])});
    for (int i = 0; i < kInputs; ++i) {
        cbxOCCpshCmd[i]->setFixedWidth(width);
        cbxOCCdrpCmd[i]->setFixedWidth(width);
    }
    lblOCChead[1]->setFixedWidth(width);
    lblOCChead[2]->setFixedWidth(width);
}

void OccPanel::SetTabOrder(PanelHost& host) {
    QWidget* strip = host.PanelTabBarOf("OCC");
    // Lets the tab bar take focus by the Tab key but not by a mouse click, so that it can open the
    // chain.
    strip->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = strip;
    for (int i = 0; i < kInputs; ++i) {
        ChainTabOrder({previous, chkOCCmapInput[i], cbxOCCpshCmd[i], cbxOCCdrpCmd[i], optOCCswiTog[2 * i],
                       optOCCswiTog[2 * i + 1]});
        // The last control of a row starts the next call, which joins the rows into one chain.
        previous = optOCCswiTog[2 * i + 1];
    }
    // After the last input the chain goes on to the controls below the frame and leaves the panel
    // for the device tree.
    ChainTabOrder({previous, cbxOCCdfltBhv, txtOCCtime, host.DeviceTree()});
}

}  // namespace tavex::editors::occ

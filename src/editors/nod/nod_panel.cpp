/*
 * Lays out the node panel's labels from one row table and shows the device's location as
 * hexadecimal digits or as characters. Each fill enters through ShowExtras, which leaves the
 * reading to ShowNodTab. That fill stores the location in locationHex_, and ShowLocation draws
 * from there, so a click on an option changes the view without asking the device again.
 */
#include "editors/nod/nod_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "editors/nod/node_texts.h"
#include "widgets/control_names.h"
#include "widgets/labels.h"

namespace tavex::editors::nod {
namespace {

using widgets::Q;

// Caption and value label of each row, top to bottom; -1: no caption label.
struct Row {
    int caption;
    int value;
    const char* fixedCaption;  // for the rows the caption table does not name
};
// Both numbers are indexes into lblNOD, so they must stay below 31 and may appear only once in the
// table. The fill addresses labels by these numbers, so rows can change places without touching
// it, apart from kLocationRow.
constexpr Row kRows[] = {
    {0, 20, nullptr}, {1, 23, nullptr},  {2, 24, nullptr},  {9, 25, nullptr},  {14, 13, "Pending Neuron-ID"},
    {3, 26, nullptr}, {4, 27, nullptr},  {5, 29, nullptr},  {6, 21, nullptr},  {7, 22, nullptr},
    {8, 30, nullptr}, {12, 11, nullptr}, {-1, 15, nullptr}, {10, 28, nullptr}, {17, 16, "SNVT-Revision"},
};
// Index of the row {5, 29} in the table, counted from 0. It is compared with the grid line, which
// equals the table index up to this row, because the extra check box line is inserted only after
// it. Moving the row, or adding one above it, means changing this number.
constexpr int kLocationRow = 7;

}  // namespace

NodPanel::NodPanel(PanelHost& host, QWidget* page) : PanelBase(host, page) {
    setObjectName(QStringLiteral("NodPanel"));
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(4);
    int line = 0;
    for (const Row& row : kRows) {
        if (row.caption >= 0) {
            lblNOD[row.caption] =
                MakeLabel(page, widgets::ControlName("lblNOD", row.caption),
                          row.fixedCaption ? QString::fromLatin1(row.fixedCaption) : QString());
            grid->addWidget(lblNOD[row.caption], line, 0, Qt::AlignTop);
        }
        // Device and LNS texts are shown as they are, never as markup.
        QLabel* value = MakeLabel(page, widgets::ControlName("lblNOD", row.value), QString());
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lblNOD[row.value] = value;
        grid->addWidget(value, line, 1, Qt::AlignTop);
        if (line == kLocationRow) {
            fraNODlocHexAscii = new QFrame(page);
            fraNODlocHexAscii->setObjectName(QStringLiteral("fraNODlocHexAscii"));
            // The two options share this frame as parent, which makes them exclude each other.
            auto* options = new QHBoxLayout(fraNODlocHexAscii);
            options->setContentsMargins(0, 0, 0, 0);
            const char* captions[] = {"hex", "Ascii"};
            for (int i = 0; i < 2; ++i) {
                optNODhexAscii[i] = new QRadioButton(QString::fromLatin1(captions[i]), fraNODlocHexAscii);
                optNODhexAscii[i]->setObjectName(widgets::ControlName("optNODhexAscii", i));
                options->addWidget(optNODhexAscii[i]);
                // The index is captured by value, since the loop variable is gone when the click
                // arrives.
                connect(optNODhexAscii[i], &QRadioButton::clicked, this, [this, i] { OnHexAsciiClicked(i); });
            }
            grid->addWidget(fraNODlocHexAscii, line, 2, Qt::AlignTop);
        }
        ++line;
        // The check box takes a grid line of its own below the location, so from here on the grid
        // line is one ahead of the table index.
        if (row.value == 29) {
            lblNODcommissioned = MakeLabel(page, QStringLiteral("lblNODcommissioned"), QString());
            chkNODcommissioned = new QCheckBox(page);
            chkNODcommissioned->setObjectName(QStringLiteral("chkNODcommissioned"));
            chkNODcommissioned->setEnabled(false);
            grid->addWidget(lblNODcommissioned, line, 0);
            grid->addWidget(chkNODcommissioned, line, 1);
            ++line;
        }
    }
    cmdNODdetailInfo = new QPushButton(QStringLiteral("&Node State Details"), page);
    cmdNODdetailInfo->setObjectName(QStringLiteral("cmdNODdetailInfo"));
    cmdNODdetailInfo->setEnabled(false);
    grid->addWidget(cmdNODdetailInfo, line++, 1, Qt::AlignLeft);
    lblNODobject = MakeLabel(page, QStringLiteral("lblNODobject"), QStringLiteral("NodeObject"));
    lblNODobject->hide();
    for (int i = 0; i < static_cast<int>(txtNOD.size()); ++i)
        txtNOD[i] = MakeSpareBox(page, widgets::ControlName("txtNOD", i));
    grid->setColumnStretch(1, 1);
    // The empty line after the button takes the spare height, which keeps the rows together at the
    // top.
    grid->setRowStretch(line, 1);
}

NodPanel* NodPanel::Create(PanelHost& host) {
    return OnPage<NodPanel>(host, "NOD");
}

void NodPanel::SetTabOrder(PanelHost&) {
    ChainTabOrder({optNODhexAscii[0], optNODhexAscii[1]});
}

void NodPanel::ShowExtras() {
    ShowNodTab();
}

// A click only redraws the stored text, so it cannot fail on a device that has gone in the
// meantime.
void NodPanel::OnHexAsciiClicked(int index) {
    if (!optNODhexAscii[index]->isEnabled()) return;
    ShowLocation();
}

void NodPanel::ShowLocation() {
    // Tested first, because converting an empty location would leave the label blank instead of
    // showing the replacement text.
    if (locationHex_.empty()) {
        lblNOD[29]->setText(UiTextOf(2110));
        return;
    }
    // Only the second option is asked, so the digits are shown also while neither option is
    // checked.
    const bool characters = optNODhexAscii[1]->isChecked();
    lblNOD[29]->setText(Q(characters ? LocationToCharacters(locationHex_) : locationHex_));
}

}  // namespace tavex::editors::nod

#include "editors/swi/swi_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "widgets/control_names.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::swi {

namespace {

using widgets::ControlName;

// Design captions (German); the language re-captions the numbered ones by the controls' names.
const char* const kEventCaptions[SwiPanel::kEvents] = {"Drücken", "Loslassen", "Halten", "Lang Halten",
                                                       "Loslassen nach Halten"};
// The caption labels of events 0 to 4 of the first command: lblSWI(1), (0), (2), (3), (4).
constexpr int kFirstEventLabel[SwiPanel::kEvents] = {1, 0, 2, 3, 4};

// The second page holds twelve rows: its frames keep close rows and slim margins.
QGridLayout* TightGrid(QGroupBox* group, int rowSpacing) {
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 0, 6, 1);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(rowSpacing);
    return grid;
}

// A caption that wraps where its frame is short of room: it asks for the width of its longest word
// (a line breaks after a blank or a hyphen) and the height of its lines at that width, whatever
// text the language puts into it.
class WrappingCaption : public QLabel {
  public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override {
        QString words = text();
        words.replace(QLatin1Char('-'), QLatin1String("- "));
        int longest = 0;
        for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longest = std::max(longest, fontMetrics().horizontalAdvance(word));
        const QMargins m = contentsMargins();
        const int width = longest + m.left() + m.right() + 1;
        return {width, heightForWidth(width)};
    }
    // Where the row has room, one line.
    QSize sizeHint() const override {
        const QMargins m = contentsMargins();
        return {fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 1,
                fontMetrics().height() + m.top() + m.bottom()};
    }
};

}  // namespace

SwiPanel::SwiPanel(PanelHost& host, QWidget* page0, QWidget* page1) : PanelBase(host, page0) {
    setObjectName(QStringLiteral("SwiPanel"));
    BuildFirstPage(page0);
    BuildSecondPage(page1);
    BindFields();
}

SwiPanel* SwiPanel::Create(PanelHost& host) {
    return OnTwoPages<SwiPanel>(host, "SWI");
}

QLabel* SwiPanel::Caption(QWidget* parent, int index, const QString& text) {
    QLabel* label = MakeLabel(parent, ControlName("lblSWI", index), text);
    lblSWI[index] = label;
    return label;
}

// A value box with its up/down control; the command values also get their unit label.
QWidget* SwiPanel::BuildValueField(QWidget* parent, int index) {
    auto* field =
        new widgets::UpDownBox(ControlName("txtSWIval", index), ControlName("updnSWIval", index), parent);
    txtSWIval[index] = field->Box();
    updnSWIval[index] = field->UpDown();
    txtSWIval[index]->setFixedWidth(64);
    if (index <= 21)
        lblSWIval[index] = MakeLabel(parent, ControlName("lblSWIval", index),
                                     index % 2 == 0 ? QStringLiteral("%") : QStringLiteral("°"));
    return field;
}

void SwiPanel::BuildFirstPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    // Tight, so that the page keeps room for the warning of a third input.
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    for (int i = 0; i < 2; ++i) txtSWI[i] = MakeSpareBox(page, ControlName("txtSWI", i));

    fraSWIset[0] = MakeGroup(page, ControlName("fraSWIset", 0), QStringLiteral("Eingangsauswahl"));
    auto* select = new QGridLayout(fraSWIset[0]);
    select->setVerticalSpacing(2);
    const char* selectCaptions[3] = {"Erstes Kommando", "Zweites Kommando", "Eingangsfunktion"};
    for (int i = 0; i < 3; ++i)
        lblSWIselectOnOff[i] = MakeLabel(fraSWIset[0], ControlName("lblSWIselectOnOff", i),
                                         QString::fromUtf8(selectCaptions[i]));
    cbxSWIfunct = MakeCombo(fraSWIset[0], QStringLiteral("cbxSWIfunct"));
    for (int i = 0; i < 2; ++i)
        cbxSWIfuncOnOff[i] = MakeCombo(fraSWIset[0], ControlName("cbxSWIfuncOnOff", i));
    select->addWidget(lblSWIselectOnOff[2], 0, 0);
    select->addWidget(cbxSWIfunct, 0, 1);
    select->addWidget(lblSWIselectOnOff[0], 1, 0);
    select->addWidget(cbxSWIfuncOnOff[0], 1, 1);
    select->addWidget(lblSWIselectOnOff[1], 2, 0);
    select->addWidget(cbxSWIfuncOnOff[1], 2, 1);
    select->setColumnStretch(2, 1);
    layout->addWidget(fraSWIset[0]);

    // The mapping: a letter, a box and two lines per input.
    fraSWIset[1] = MakeGroup(page, ControlName("fraSWIset", 1), QStringLiteral("Mapping (mapInput)"));
    auto* map = new QGridLayout(fraSWIset[1]);
    map->setVerticalSpacing(2);
    for (int i = 0; i < kInputs; ++i) {
        Caption(fraSWIset[1], 80 + i, QString(QChar('A' + i)));
        chkSWImapIn[i] = new QCheckBox(QStringLiteral("E%1").arg(i + 1), fraSWIset[1]);
        chkSWImapIn[i]->setObjectName(ControlName("chkSWImapIn", i));
        map->addWidget(lblSWI[80 + i], 0, i, Qt::AlignHCenter);
        for (int n = 0; n < 2; ++n) {
            const int index = InputLineIndices(i)[n];
            auto* line = new QFrame(fraSWIset[1]);
            line->setObjectName(ControlName("lineSWI", index));
            line->setFrameShape(QFrame::HLine);
            line->setLineWidth(2);
            line->setFixedHeight(4);
            lineSWI[index] = line;
            map->addWidget(line, 1 + n, i);
        }
        map->addWidget(chkSWImapIn[i], 3, i);
    }
    Label3 = MakeLabel(fraSWIset[1], QStringLiteral("Label3"), QStringLiteral("mapInput:"));
    txtSWImapInputString = new QLineEdit(fraSWIset[1]);
    txtSWImapInputString->setObjectName(QStringLiteral("txtSWImapInputString"));
    txtSWImapInputString->setReadOnly(true);
    map->addWidget(Label3, 4, 0, 1, 2);
    map->addWidget(txtSWImapInputString, 4, 2, 1, 6);
    Caption(fraSWIset[1], 77, QString::fromUtf8("Mehr als zwei Einträge sind hier nicht zulässig!"));
    // The warning's line is kept while it is hidden: showing it moves nothing below.
    QSizePolicy keep = lblSWI[77]->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lblSWI[77]->setSizePolicy(keep);
    lblSWI[77]->setVisible(false);
    map->addWidget(lblSWI[77], 5, 0, 1, kInputs);
    layout->addWidget(fraSWIset[1]);

    // The output and the default value after reset share the last row.
    auto* bottom = new QHBoxLayout;
    fraSWIset[3] =
        MakeGroup(page, ControlName("fraSWIset", 3), QString::fromUtf8("Netzwerkvariable (Ausgang)"));
    auto* output = new QGridLayout(fraSWIset[3]);
    chkSWIinvert = new QCheckBox(QStringLiteral("Invertiert"), fraSWIset[3]);
    chkSWIinvert->setObjectName(QStringLiteral("chkSWIinvert"));
    lblSWInvType =
        MakeLabel(fraSWIset[3], QStringLiteral("lblSWInvType"), QStringLiteral("Netzwerkvariablentyp"));
    txtSWInvType = new QLineEdit(fraSWIset[3]);
    txtSWInvType->setObjectName(QStringLiteral("txtSWInvType"));
    txtSWInvType->setReadOnly(true);
    // Wide enough for the change note ("Chanl. 3  modified to  117").
    txtSWInvType->setMinimumWidth(180);
    fraSWIset[2] = MakeGroup(fraSWIset[3], ControlName("fraSWIset", 2), QStringLiteral("NV Typ"));
    auto* types = new QHBoxLayout(fraSWIset[2]);
    const char* typeCaptions[2] = {"Switch (95)", "Setting (117)"};
    for (int i = 0; i < 2; ++i) {
        optSWInvType[i] = new QRadioButton(QString::fromLatin1(typeCaptions[i]), fraSWIset[2]);
        optSWInvType[i]->setObjectName(ControlName("optSWInvType", i));
        types->addWidget(optSWInvType[i]);
    }
    Caption(fraSWIset[3], 14,
            QString::fromUtf8("Hinweis: Der NV Typ kann nur geändert werden, wenn keine Bindings an NV "
                              "vorhanden sind."));
    lblSWI[14]->setWordWrap(true);
    // The type caption, which also takes the change note, gets a row of its own under its label;
    // the label stands under the check box, which leaves the default value's frame its title.
    output->setVerticalSpacing(2);
    output->addWidget(chkSWIinvert, 0, 0);
    output->addWidget(lblSWInvType, 1, 0);
    output->addWidget(txtSWInvType, 2, 0);
    output->addWidget(lblSWI[14], 3, 0);
    bottom->addWidget(fraSWIset[3], 3);

    fraSWIcmd[10] =
        MakeGroup(page, ControlName("fraSWIcmd", 10), QStringLiteral("Default Sendewert nach Reset/PowerUp"));
    auto* fallback = new QGridLayout(fraSWIcmd[10]);
    cbxSWIdfltBhv = MakeCombo(fraSWIcmd[10], QStringLiteral("cbxSWIdfltBhv"));
    fallback->addWidget(cbxSWIdfltBhv, 0, 0, 1, 4);
    for (int index : {20, 21}) {
        fallback->addWidget(BuildValueField(fraSWIcmd[10], index), 1, 2 * (index - 20));
        fallback->addWidget(lblSWIval[index], 1, 2 * (index - 20) + 1);
    }
    fallback->setColumnStretch(4, 1);
    // The type options stand beside the output group, where the page has room for them.
    auto* side = new QVBoxLayout;
    side->addWidget(fraSWIcmd[10]);
    side->addWidget(fraSWIset[2]);
    side->addStretch(1);
    bottom->addLayout(side, 2);
    layout->addLayout(bottom);
    layout->addStretch(1);
}

void SwiPanel::BuildSecondPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);

    // The two commands: an event caption, a selector and a value pair per event.
    for (int set = 0; set < 2; ++set) {
        const int frame = set == 0 ? 0 : 5;
        fraSWIcmd[frame] =
            MakeGroup(page, ControlName("fraSWIcmd", frame),
                      set == 0 ? QStringLiteral("Erstes Kommando") : QStringLiteral("Zweites Kommando"));
        QGridLayout* grid = TightGrid(fraSWIcmd[frame], 0);
        for (int e = 0; e < kEvents; ++e) {
            const int label = set == 0 ? kFirstEventLabel[e] : 5 + e;
            Caption(fraSWIcmd[frame], label, QString::fromUtf8(kEventCaptions[e]));
            QComboBox* selector =
                MakeCombo(fraSWIcmd[frame], ControlName(set == 0 ? "cbxSWIstCmd" : "cbxSWIndCmd", e));
            (set == 0 ? cbxSWIstCmd : cbxSWIndCmd)[e] = selector;
            grid->addWidget(lblSWI[label], e, 0);
            grid->addWidget(selector, e, 1);
            const int first = 10 * set + 2 * e;
            for (int n = 0; n < 2; ++n) {
                grid->addWidget(BuildValueField(fraSWIcmd[frame], first + n), e, 2 + 2 * n);
                grid->addWidget(lblSWIval[first + n], e, 3 + 2 * n);
            }
        }
        grid->setColumnStretch(6, 1);
        layout->addWidget(fraSWIcmd[frame]);
    }

    struct Row {
        int box, caption, unit;
        const char* text;
        const char* unitText;
    };
    struct Group {
        int frame;
        const char* caption;
        std::array<Row, 3> rows;
        int count;
    };
    const Group groups[] = {
        {1,
         "Schaltzeiten",
         {{{50, 12, 10, "Kurzer Tastendruck", "s"}, {51, 13, 11, "Langer Tastendruck", "s"}}},
         2},
        {0,
         "Zeiteinstellungen",
         {{{60, 22, 15, "Dimmschritt-verzögerung", "s"}, {61, 23, 16, "Zyklisches Sendeintervall", "s"}}},
         2},
        {2,
         "Min-/Maxwerte und Schrittweite ",
         {{{40, 40, 50, "Maximalwert", "%"},
           {41, 41, 51, "Minimalwert", "%"},
           {42, 42, 52, "Schrittweite", "%"}}},
         3},
    };
    // The times side by side; the limits, whose frame title is long, under them with their three
    // boxes in one row.
    auto* bottom = new QGridLayout;
    bottom->setHorizontalSpacing(4);
    bottom->setVerticalSpacing(2);
    for (const Group& g : groups) {
        fraSWIcommands[g.frame] =
            MakeGroup(page, ControlName("fraSWIcommands", g.frame), QString::fromUtf8(g.caption));
        QGridLayout* grid = TightGrid(fraSWIcommands[g.frame], 1);
        const bool inOneRow = g.frame == 2;
        for (int r = 0; r < g.count; ++r) {
            const Row& row = g.rows[r];
            QLabel* caption = inOneRow ? new WrappingCaption(fraSWIcommands[g.frame]) : nullptr;
            if (caption) {
                caption->setObjectName(ControlName("lblSWI", row.caption));
                caption->setTextFormat(Qt::PlainText);
                caption->setText(QString::fromUtf8(row.text));
                caption->setWordWrap(true);
                lblSWI[row.caption] = caption;
            } else {
                caption = Caption(fraSWIcommands[g.frame], row.caption, QString::fromUtf8(row.text));
            }
            const int gridRow = inOneRow ? 0 : r;
            const int column = inOneRow ? 3 * r : 0;
            grid->addWidget(caption, gridRow, column);
            grid->addWidget(BuildValueField(fraSWIcommands[g.frame], row.box), gridRow, column + 1);
            // The limits are percentages with one decimal: a narrow box holds "100.0".
            if (inOneRow) txtSWIval[row.box]->setFixedWidth(48);
            grid->addWidget(Caption(fraSWIcommands[g.frame], row.unit, QString::fromUtf8(row.unitText)),
                            gridRow, column + 2);
        }
        if (inOneRow) {
            // Room to spare goes to the captions, which then need fewer lines.
            for (int r = 0; r < g.count; ++r) grid->setColumnStretch(3 * r, 1);
            bottom->addWidget(fraSWIcommands[g.frame], 1, 0, 1, 2);
        } else {
            grid->setColumnStretch(0, 1);
            bottom->addWidget(fraSWIcommands[g.frame], 0, g.frame == 1 ? 0 : 1);
        }
    }
    layout->addLayout(bottom);
    layout->addStretch(1);
}

void SwiPanel::ShowCommandValueFields(int set, int event, const char* state) {
    int first = 0;
    if (set == 0 || set == 1) {
        if (event < 0 || event >= kEvents) return;
        first = 10 * set + 2 * event;
    } else if (set == 2) {
        first = 20;
    } else {
        return;
    }
    bool visible = false;
    if (std::strcmp(state, "ON") == 0)
        visible = true;
    else if (std::strcmp(state, "OFF") != 0)
        return;
    for (int index : {first, first + 1}) {
        txtSWIval[index]->setVisible(visible);
        updnSWIval[index]->setVisible(visible);
        lblSWIval[index]->setVisible(visible);
    }
}

// The tab strip, page 0's controls, the tree, then page 1's selectors and boxes.
void SwiPanel::SetTabOrder(PanelHost& host) {
    QWidget* strip = host.PanelTabBarOf("SWI");
    strip->setFocusPolicy(Qt::TabFocus);
    ChainTabOrder({strip,          cbxSWIfunct,    cbxSWIfuncOnOff[0], cbxSWIfuncOnOff[1], chkSWImapIn[0],
                   chkSWImapIn[1], chkSWImapIn[2], chkSWImapIn[3],     chkSWImapIn[4],     chkSWImapIn[5],
                   chkSWImapIn[6], chkSWImapIn[7], chkSWIinvert,       optSWInvType[0],    optSWInvType[1],
                   cbxSWIdfltBhv,  txtSWIval[20],  txtSWIval[21],      host.DeviceTree(),  cbxSWIstCmd[0],
                   txtSWIval[0],   txtSWIval[1],   cbxSWIstCmd[1],     txtSWIval[2],       txtSWIval[3],
                   cbxSWIstCmd[2], txtSWIval[4],   txtSWIval[5],       cbxSWIstCmd[3],     txtSWIval[6],
                   txtSWIval[7],   cbxSWIstCmd[4], txtSWIval[8],       txtSWIval[9],       cbxSWIndCmd[0],
                   txtSWIval[10],  txtSWIval[11],  cbxSWIndCmd[1],     txtSWIval[12],      txtSWIval[13],
                   cbxSWIndCmd[2], txtSWIval[14],  txtSWIval[15],      cbxSWIndCmd[3],     txtSWIval[16],
                   txtSWIval[17],  cbxSWIndCmd[4], txtSWIval[18],      txtSWIval[19],      txtSWIval[50],
                   txtSWIval[51],  txtSWIval[60],  txtSWIval[61],      txtSWIval[40],      txtSWIval[41],
                   txtSWIval[42]});
}

}  // namespace tavex::editors::swi

#include "editors/occ/occ_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editing/control_names.h"
#include "editing/up_down_control.h"

namespace tavex::editors::occ {

namespace {

using editing::ControlName;

constexpr int kRowSpacing = 4;
// The command selectors are this wide at least; the page has no room for their longest texts.
constexpr int kCommandWidth = 112;

}  // namespace

OccPanel::OccPanel(PanelHost& host, QWidget* page) : PanelBase(host, page) {
    setObjectName(QStringLiteral("OccPanel"));
    auto* layout = new QVBoxLayout(page);
    BuildSettings(page);
    layout->addWidget(fraOCC1);
    BuildBlockRows(page);
    cbxOCCpshCmd[0]->installEventFilter(this);
    cbxOCCdrpCmd[0]->installEventFilter(this);
    layout->addStretch(1);
    BindFields();
}

OccPanel* OccPanel::Create(PanelHost& host) {
    return OnPage<OccPanel>(host, "OCC");
}

// Design captions are German; the language sets them by the controls' names.
void OccPanel::BuildSettings(QWidget* page) {
    fraOCC1 = MakeGroup(page, ControlName("fraOCC", 1), QStringLiteral("Präsenzeinstellungen"));
    auto* rows = new QVBoxLayout(fraOCC1);
    auto* heads = new QHBoxLayout;
    const QString captions[4] = {QStringLiteral("Aktiv"), QStringLiteral("1. Befehl"),
                                 QStringLiteral("2. Befehl"), QStringLiteral("Auslöseverhalten")};
    for (int h = 0; h < 4; ++h) {
        lblOCChead[h] = MakeLabel(fraOCC1, ControlName("lblOCC", h + 1), captions[h]);
        heads->addWidget(lblOCChead[h], h == 3 ? 1 : 0);
    }
    heads->setSpacing(kRowSpacing);
    rows->addLayout(heads);
    for (int i = 0; i < kInputs; ++i) {
        // Each row frame holds its own pair of options, which exclude each other only.
        fraOCCswiTog[i] = new QFrame(fraOCC1);
        fraOCCswiTog[i]->setObjectName(ControlName("fraOCCswiTog", i));
        auto* row = new QHBoxLayout(fraOCCswiTog[i]);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kRowSpacing);
        chkOCCmapInput[i] = new QCheckBox(QStringLiteral("Eingang %1").arg(QChar(u'A' + i)), fraOCCswiTog[i]);
        chkOCCmapInput[i]->setObjectName(ControlName("chkOCCmapInput", i));
        cbxOCCpshCmd[i] = MakeCombo(fraOCCswiTog[i], ControlName("cbxOCCpshCmd", i));
        cbxOCCdrpCmd[i] = MakeCombo(fraOCCswiTog[i], ControlName("cbxOCCdrpCmd", i));
        // The selectors share the row's room; their texts are long.
        for (QComboBox* command : {cbxOCCpshCmd[i], cbxOCCdrpCmd[i]})
            command->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        optOCCswiTog[2 * i] = new QRadioButton(QStringLiteral("Taster"), fraOCCswiTog[i]);
        optOCCswiTog[2 * i]->setObjectName(ControlName("optOCCswiTog", 2 * i));
        optOCCswiTog[2 * i + 1] = new QRadioButton(QStringLiteral("Schalter"), fraOCCswiTog[i]);
        optOCCswiTog[2 * i + 1]->setObjectName(ControlName("optOCCswiTog", 2 * i + 1));
        row->addWidget(chkOCCmapInput[i]);
        row->addWidget(cbxOCCpshCmd[i]);
        row->addWidget(cbxOCCdrpCmd[i]);
        row->addWidget(optOCCswiTog[2 * i]);
        row->addWidget(optOCCswiTog[2 * i + 1]);
        rows->addWidget(fraOCCswiTog[i]);
    }
}

void OccPanel::BuildBlockRows(QWidget* page) {
    auto* grid = new QGridLayout;
    lblOCC10 = MakeLabel(page, ControlName("lblOCC", 10), QStringLiteral("Standardverhalten"));
    cbxOCCdfltBhv = MakeCombo(page, QStringLiteral("cbxOCCdfltBhv"));
    cbxOCCdfltBhv->setMinimumWidth(125);
    lblOCC11 = MakeLabel(page, ControlName("lblOCC", 11), QStringLiteral("Heartbeat-Zeit"));
    auto* field = new editing::NumberField(QStringLiteral("txtOCCtime"), QStringLiteral("updnOCCtime"), page);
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
    static_cast<QVBoxLayout*>(page->layout())->addLayout(grid);

    const QString mirrorCaptions[2] = {QStringLiteral("mapInput:"), QStringLiteral("swiTog:")};
    for (int m = 0; m < 2; ++m) {
        txtOCC[m] = MakeSpareBox(page, ControlName("txtOCC", m + 1));
        lblOCCmapInput[m] = MakeLabel(page, ControlName("lblOCCmapInput", m), mirrorCaptions[m]);
        lblOCCmapInput[m]->setVisible(false);
    }
}

void OccPanel::PrepareKind(const QString&) {
    int inputs = lblOCChead[0]->sizeHint().width();
    for (const QCheckBox* input : chkOCCmapInput) inputs = std::max(inputs, input->sizeHint().width());
    lblOCChead[0]->setFixedWidth(inputs);
    for (QCheckBox* input : chkOCCmapInput) input->setFixedWidth(inputs);
    for (int column : {1, 2}) {
        const int width = std::max(kCommandWidth, lblOCChead[column]->sizeHint().width());
        for (QComboBox* command : column == 1 ? cbxOCCpshCmd : cbxOCCdrpCmd) command->setMinimumWidth(width);
    }
}

// The headings of the two selector columns follow the selectors' widths.
bool OccPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == cbxOCCpshCmd[0]) lblOCChead[1]->setFixedWidth(cbxOCCpshCmd[0]->width());
        if (watched == cbxOCCdrpCmd[0]) lblOCChead[2]->setFixedWidth(cbxOCCdrpCmd[0]->width());
    }
    return PanelBase::eventFilter(watched, event);
}

void OccPanel::SetTabOrder(PanelHost& host) {
    QWidget* strip = host.PanelTabBarOf("OCC");
    strip->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = strip;
    for (int i = 0; i < kInputs; ++i) {
        ChainTabOrder({previous, chkOCCmapInput[i], cbxOCCpshCmd[i], cbxOCCdrpCmd[i], optOCCswiTog[2 * i],
                       optOCCswiTog[2 * i + 1]});
        previous = optOCCswiTog[2 * i + 1];
    }
    ChainTabOrder({previous, cbxOCCdfltBhv, txtOCCtime, host.DeviceTree()});
}

}  // namespace tavex::editors::occ

/*
 * Creates the controls of both tab pages, lays them out and keeps them in the panel's arrays by
 * form index, so the same number leads to a control's member and to its object name. The
 * constructor builds the two pages first, then tightens their layouts, sets the up/down ranges and
 * binds the fields; each later step needs the widgets that the building left behind. Controls of
 * all four kinds are created at once, so showing another kind needs no new widgets. SetTabOrder
 * chains them over both pages with the device tree in between.
 */
#include "editors/lmd/dimmer_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/control_names.h"
#include "widgets/up_down_control.h"
#include "widgets/up_down_setup.h"

namespace tavex::editors::lmd {

namespace {

using widgets::ControlName;

// A grid row: caption, field, unit.
void AddRow(QGridLayout* grid, int row, QWidget* caption, QWidget* field, QWidget* unit) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    if (unit) grid->addWidget(unit, row, 2);
}

QGroupBox* Group(QWidget* parent, const QString& name, const QString& caption) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    return group;
}

// Two pages hold many rows: the frames keep their margins small. A number field keeps its own
// layout, so its up/down control stays beside its box.
void Compact(QWidget* page) {
    // The search is recursive: it finds the page's own layout, the layouts nested in it and those
    // of frames inside frames. A layout added after this call keeps the style's default margins,
    // so a page has to be complete first.
    for (QLayout* layout : page->findChildren<QLayout*>()) {
        const QWidget* owner = layout->parentWidget();
        if (qobject_cast<const widgets::UpDownBox*>(owner) ||
            qobject_cast<const widgets::UpDownControl*>(owner))
            continue;
        layout->setContentsMargins(4, 2, 4, 2);
        layout->setSpacing(2);
    }
}

}  // namespace

DimmerPanel::DimmerPanel(PanelHost& host, QWidget* page0, QWidget* page1) : PanelBase(host, page0) {
    setObjectName(QStringLiteral("DimmerPanel"));
    BuildFirstPage(page0);
    BuildSecondPage(page1);
    Compact(page0);
    Compact(page1);
    widgets::ApplyUpDownCreationRanges(page0);
    widgets::ApplyUpDownCreationRanges(page1);
    BindFields();
}

DimmerPanel* DimmerPanel::Create(PanelHost& host) {
    // SetTabOrder asks the host for its tab strip with this same string; it stands for the shared
    // pages whatever kind is shown.
    return OnTwoPages<DimmerPanel>(host, "LMD");
}

std::optional<BlockListKind> DimmerPanel::ShownKind() const {
    return Shown().kind;
}

// txtLMD(index) with its up/down control; design captions are German, the language sets them by
// the controls' names.
QWidget* DimmerPanel::BuildBox(QWidget* parent, int index) {
    // One index names both halves of the field and picks their slots: 30 gives txtLMD[30] and
    // updnLMD[30]. It must stay below kBoxes, since the arrays do not check it, and it belongs in
    // kBoxIndexes, which holds exactly the indexes the two pages pass. The caller lays out the
    // returned field, not the box inside it.
    auto* field = new widgets::UpDownBox(ControlName("txtLMD", index), ControlName("updnLMD", index), parent);
    txtLMD[index] = field->Box();
    updnLMD[index] = field->UpDown();
    txtLMD[index]->setFixedWidth(56);
    return field;
}

void DimmerPanel::BuildFirstPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    // Stores the label under its form index and hands it back, so one expression creates, records
    // and places it. An index used twice would overwrite the first label's pointer.
    auto label = [this](QWidget* parent, int index, const QString& caption) {
        return lblLMD[index] = MakeLabel(parent, ControlName("lblLMD", index), caption);
    };

    fraLMD[1] = Group(page, ControlName("fraLMD", 1), QString());
    auto* power = new QGridLayout(fraLMD[1]);
    cbxLMDpower[0] = MakeCombo(fraLMD[1], ControlName("cbxLMDpower", 0));
    power->addWidget(label(fraLMD[1], 0, QStringLiteral("Einschaltzustand")), 0, 0);
    power->addWidget(cbxLMDpower[0], 0, 1);
    power->addWidget(BuildBox(fraLMD[1], 0), 0, 2);
    power->addWidget(label(fraLMD[1], 1, QStringLiteral("%")), 0, 3);
    // Column 4 holds nothing; it takes the spare width, so the row stays together at the left.
    power->setColumnStretch(4, 1);
    layout->addWidget(fraLMD[1]);

    fraLMD[2] = Group(page, ControlName("fraLMD", 2), QStringLiteral("Ein-/Ausschaltzeiten"));
    auto* times = new QGridLayout(fraLMD[2]);
    const QString timeCaptions[3] = {QStringLiteral("Einschaltverzögerung"),
                                     QStringLiteral("Ausschaltverzögerung"),
                                     QStringLiteral("Automatische Ausschaltzeit")};
    // Captions take the even label numbers and units the odd ones: i = 2 gives labels 8 and 9
    // around box 12.
    for (int i = 0; i < 3; ++i)
        AddRow(times, i, label(fraLMD[2], 4 + 2 * i, timeCaptions[i]), BuildBox(fraLMD[2], 10 + i),
               label(fraLMD[2], 5 + 2 * i, QStringLiteral("s")));
    times->setColumnStretch(3, 1);
    layout->addWidget(fraLMD[2]);

    fraLMD[3] = Group(page, ControlName("fraLMD", 3), QStringLiteral("Gerätesteuerung"));
    auto* scenes = new QGridLayout(fraLMD[3]);
    // Scene i uses labels 10 + 2i and 11 + 2i, so the fifth (i = 4) ends at 18 and 19. A sixth
    // would run into 20 and 21, which the second page gives to the upper limit; raising kScenes
    // therefore needs new label numbers, and SetTabOrder lists the scene controls one by one.
    for (int i = 0; i < kScenes; ++i) {
        cbxLMDdevSce[i] = MakeCombo(fraLMD[3], ControlName("cbxLMDdevSce", i));
        auto* field =
            new widgets::UpDownBox(ControlName("txtLMDsce", i), ControlName("updnLMDsce", i), fraLMD[3]);
        txtLMDsce[i] = field->Box();
        updnLMDsce[i] = field->UpDown();
        txtLMDsce[i]->setFixedWidth(56);
        scenes->addWidget(label(fraLMD[3], 10 + 2 * i, QStringLiteral("Geräteszene %1").arg(i + 1)), i, 0);
        scenes->addWidget(cbxLMDdevSce[i], i, 1);
        scenes->addWidget(field, i, 2);
        scenes->addWidget(label(fraLMD[3], 11 + 2 * i, QStringLiteral("%")), i, 3);
    }
    scenes->setColumnStretch(4, 1);
    layout->addWidget(fraLMD[3]);

    fraHEApwmPeriod = Group(page, QStringLiteral("fraHEApwmPeriod"), QString());
    auto* pwm = new QHBoxLayout(fraHEApwmPeriod);
    lbltxtHEApwm1 = MakeLabel(fraHEApwmPeriod, ControlName("lbltxtHEApwm", 1), QStringLiteral("PWM-Periode"));
    auto* pwmField =
        new widgets::UpDownBox(QStringLiteral("txtHEApwm"), QStringLiteral("updnHEApwm"), fraHEApwmPeriod);
    txtHEApwm = pwmField->Box();
    updnHEApwm = pwmField->UpDown();
    txtHEApwm->setFixedWidth(56);
    pwm->addWidget(lbltxtHEApwm1);
    pwm->addWidget(pwmField);
    pwm->addWidget(MakeLabel(fraHEApwmPeriod, QStringLiteral("lblHEApwmUnit"), QStringLiteral("s")));
    pwm->addStretch(1);
    layout->addWidget(fraHEApwmPeriod);

    fraLMD[10] = Group(page, ControlName("fraLMD", 10), QStringLiteral("Ausgangsvariable (nvoDDimStatus)"));
    auto* dali = new QHBoxLayout(fraLMD[10]);
    // Frames 11 and 12 are children of frame 10, so hiding 10 hides the type options and the send
    // time with it.
    fraLMD[11] = Group(fraLMD[10], ControlName("fraLMD", 11), QStringLiteral("Netzwerkvariablentyp"));
    auto* types = new QHBoxLayout(fraLMD[11]);
    const QString daliTypes[2] = {QStringLiteral("Switch (95)"), QStringLiteral("State (83)")};
    for (int i = 0; i < 2; ++i) {
        // Qt makes radio buttons with the same parent exclusive. The DALI pair and the heating
        // pair sit in different frames, so a choice in one leaves the other alone.
        optLDAnvType[i] = new QRadioButton(daliTypes[i], fraLMD[11]);
        optLDAnvType[i]->setObjectName(ControlName("optLDAnvType", i));
        types->addWidget(optLDAnvType[i]);
    }
    fraLMD[12] = Group(fraLMD[10], ControlName("fraLMD", 12), QString());
    auto* send = new QHBoxLayout(fraLMD[12]);
    send->addWidget(label(fraLMD[12], 80, QStringLiteral("max. Sendezeit")));
    send->addWidget(BuildBox(fraLMD[12], 80));
    send->addWidget(label(fraLMD[12], 81, QStringLiteral("s")));
    send->addStretch(1);
    dali->addWidget(fraLMD[11]);
    dali->addWidget(fraLMD[12]);
    layout->addWidget(fraLMD[10]);
    // Spare height collects here, so the frames close up at the top when a kind hides some of
    // them.
    layout->addStretch(1);
}

void DimmerPanel::BuildSecondPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto label = [this](QWidget* parent, int index, const QString& caption) {
        return lblLMD[index] = MakeLabel(parent, ControlName("lblLMD", index), caption);
    };

    // Limits and feedback delay beside the dim times.
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    fraLMD[4] = Group(page, ControlName("fraLMD", 4), QStringLiteral("Grenzwerte"));
    auto* limits = new QGridLayout(fraLMD[4]);
    AddRow(limits, 0, label(fraLMD[4], 20, QStringLiteral("Obere Spannungsgrenze")), BuildBox(fraLMD[4], 30),
           label(fraLMD[4], 21, QStringLiteral("V")));
    AddRow(limits, 1, label(fraLMD[4], 22, QStringLiteral("Untere Spannungsgrenze")), BuildBox(fraLMD[4], 31),
           label(fraLMD[4], 23, QStringLiteral("V")));
    // Room to spare goes to the captions: each unit stays beside its box.
    limits->setColumnStretch(0, 1);
    left->addWidget(fraLMD[4]);
    fraLMD[9] = Group(page, ControlName("fraLMD", 9), QString());
    auto* feedback = new QGridLayout(fraLMD[9]);
    AddRow(feedback, 0, label(fraLMD[9], 38, QStringLiteral("Feedbackverzögerung")), BuildBox(fraLMD[9], 61),
           label(fraLMD[9], 39, QStringLiteral("s")));
    feedback->setColumnStretch(0, 1);
    left->addWidget(fraLMD[9]);
    left->addStretch(1);
    top->addLayout(left);

    fraLMD[5] = Group(page, ControlName("fraLMD", 5), QStringLiteral("Dimmzeiten"));
    auto* dim = new QGridLayout(fraLMD[5]);
    const QString dimCaptions[4] = {QStringLiteral("0 - 100 %"), QStringLiteral("Wertänderung"),
                                    QStringLiteral("Einschalten"), QStringLiteral("Ausschalten")};
    // Labels run from 24 to 31 and boxes from 40 to 43: i = 3 gives labels 30 and 31 with box 43.
    // Those labels share numbers with the two limit boxes but live in another array, so they do
    // not clash.
    for (int i = 0; i < 4; ++i)
        AddRow(dim, i, label(fraLMD[5], 24 + 2 * i, dimCaptions[i]), BuildBox(fraLMD[5], 40 + i),
               label(fraLMD[5], 25 + 2 * i, QStringLiteral("s")));
    dim->setColumnStretch(0, 1);
    // AlignTop lets the frame keep its own height rather than stretch to that of the column beside
    // it.
    top->addWidget(fraLMD[5], 0, Qt::AlignTop);
    // The heating actuator has no dim times: its output frame takes their place.
    fraHEAinvert1 = Group(page, ControlName("fraHEAinvert", 1), QStringLiteral("Netzwerkvariable (Ausgang)"));
    top->addWidget(fraHEAinvert1, 1, Qt::AlignTop);
    layout->addLayout(top);

    fraLMD[6] = Group(page, ControlName("fraLMD", 6), QString());
    auto* override_ = new QGridLayout(fraLMD[6]);
    cbxLMDoverride = MakeCombo(fraLMD[6], QStringLiteral("cbxLMDoverride"));
    override_->addWidget(label(fraLMD[6], 32, QStringLiteral("Zustand nach Ende der Prior.-Steuerung")), 0,
                         0);
    override_->addWidget(cbxLMDoverride, 0, 1);
    override_->addWidget(BuildBox(fraLMD[6], 50), 0, 2);
    override_->addWidget(label(fraLMD[6], 33, QStringLiteral("%")), 0, 3);
    override_->setColumnStretch(4, 1);
    layout->addWidget(fraLMD[6]);

    fraLMD[7] = Group(page, ControlName("fraLMD", 7), QString());
    auto* logic = new QGridLayout(fraLMD[7]);
    for (int i = 0; i < 2; ++i) cbxLMDLogic[i] = MakeCombo(fraLMD[7], ControlName("cbxLMDLogic", i));
    logic->addWidget(label(fraLMD[7], 34, QStringLiteral("Priorisierung / Logikfunktion")), 0, 0);
    logic->addWidget(cbxLMDLogic[0], 0, 1);
    logic->addWidget(label(fraLMD[7], 35, QStringLiteral("Eingang")), 1, 0);
    logic->addWidget(cbxLMDLogic[1], 1, 1);
    logic->setColumnStretch(2, 1);
    layout->addWidget(fraLMD[7]);

    auto* bottom = new QHBoxLayout;
    fraLMD[8] = Group(page, ControlName("fraLMD", 8), QStringLiteral("Überwachungseinstellungen"));
    auto* monitoring = new QGridLayout(fraLMD[8]);
    cbxLMDpower[1] = MakeCombo(fraLMD[8], ControlName("cbxLMDpower", 1));
    monitoring->addWidget(label(fraLMD[8], 2, QStringLiteral("Timeout-Zustand")), 0, 0);
    monitoring->addWidget(cbxLMDpower[1], 0, 1);
    monitoring->addWidget(BuildBox(fraLMD[8], 1), 0, 2);
    monitoring->addWidget(label(fraLMD[8], 3, QStringLiteral("%")), 0, 3);
    monitoring->addWidget(label(fraLMD[8], 36, QStringLiteral("max. Empfangszeit")), 1, 0);
    // Column 1 stays empty in this row, so the receive time's box lines up under the timeout
    // value's box.
    monitoring->addWidget(BuildBox(fraLMD[8], 60), 1, 2);
    monitoring->addWidget(label(fraLMD[8], 37, QStringLiteral("s")), 1, 3);
    monitoring->setColumnStretch(4, 1);
    bottom->addWidget(fraLMD[8]);

    layout->addLayout(bottom);

    auto* invert = new QGridLayout(fraHEAinvert1);
    chkHEAinvert = new QCheckBox(QStringLiteral("Ausgang invertieren"), fraHEAinvert1);
    chkHEAinvert->setObjectName(QStringLiteral("chkHEAinvert"));
    lblHEA[1] = MakeLabel(fraHEAinvert1, ControlName("lblHEA", 1), QStringLiteral("Netzwerkvariablentyp"));
    fraHEAnvType0 = Group(fraHEAinvert1, ControlName("fraHEAnvType", 0), QStringLiteral("NV-Typ"));
    // The options side by side, the type's state below them: the frame shares its row.
    auto* heaTypes = new QGridLayout(fraHEAnvType0);
    const QString heaTypeCaptions[2] = {QStringLiteral("Switch (95)"), QStringLiteral("LevPercent (81)")};
    for (int i = 0; i < 2; ++i) {
        optHEAnvType[i] = new QRadioButton(heaTypeCaptions[i], fraHEAnvType0);
        optHEAnvType[i]->setObjectName(ControlName("optHEAnvType", i));
        heaTypes->addWidget(optHEAnvType[i], 0, i);
    }
    // The user cannot type here; the text comes from the program. The box spans both option
    // columns in the row below them.
    txtHEAnvType0 = new QLineEdit(fraHEAnvType0);
    txtHEAnvType0->setObjectName(ControlName("txtHEAnvType", 0));
    txtHEAnvType0->setReadOnly(true);
    heaTypes->addWidget(txtHEAnvType0, 1, 0, 1, 2);
    lblHEA[0] = MakeLabel(fraHEAinvert1, ControlName("lblHEA", 0),
                          QStringLiteral("Hinweis: Der NV-Typ kann nur ohne Bindungen geändert werden."));
    lblHEA[0]->setWordWrap(true);
    // Wrapped in the narrow frame, the notice needs its lines kept free.
    lblHEA[0]->setMinimumHeight(3 * lblHEA[0]->fontMetrics().lineSpacing());
    // The row numbers set the order on screen, not the order of creation: lblHEA[1] heads the type
    // frame in row 2, and lblHEA[0], the notice, closes the grid in row 3.
    invert->addWidget(chkHEAinvert, 0, 0);
    invert->addWidget(lblHEA[1], 1, 0);
    invert->addWidget(fraHEAnvType0, 2, 0);
    invert->addWidget(lblHEA[0], 3, 0);
    layout->addStretch(1);
}

// The tab strip, then the first page's controls and the tree, then the second page's controls in
// the order they stand.
void DimmerPanel::SetTabOrder(PanelHost& host) {
    // The strip is used at once, so the host must already have the tab bar for "LMD" when this
    // runs. TabFocus lets the Tab key reach it while a click leaves the focus where it was.
    QWidget* strip = host.PanelTabBarOf("LMD");
    strip->setFocusPolicy(Qt::TabFocus);
    // One chain serves all four kinds because Qt passes over hidden and disabled widgets when Tab
    // is pressed. All fifteen txtLMD boxes are in it, while the up/down controls and the read-only
    // txtHEAnvType0 are left out. The list is written by hand: a control moved or added on a page
    // has to be moved or added here too, or Tab jumps out of reading order.
    ChainTabOrder(
        {strip,           cbxLMDpower[0], txtLMD[0],         txtLMD[10],     txtLMD[11],      txtLMD[12],
         cbxLMDdevSce[0], txtLMDsce[0],   cbxLMDdevSce[1],   txtLMDsce[1],   cbxLMDdevSce[2], txtLMDsce[2],
         cbxLMDdevSce[3], txtLMDsce[3],   cbxLMDdevSce[4],   txtLMDsce[4],   txtHEApwm,       optLDAnvType[0],
         optLDAnvType[1], txtLMD[80],     host.DeviceTree(), txtLMD[30],     txtLMD[31],      txtLMD[61],
         txtLMD[40],      txtLMD[41],     txtLMD[42],        txtLMD[43],     chkHEAinvert,    optHEAnvType[0],
         optHEAnvType[1], cbxLMDoverride, txtLMD[50],        cbxLMDLogic[0], cbxLMDLogic[1],  cbxLMDpower[1],
         txtLMD[1],       txtLMD[60]});
}

}  // namespace tavex::editors::lmd

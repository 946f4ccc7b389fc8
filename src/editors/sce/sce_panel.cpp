#include "editors/sce/sce_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "editors/fields/number_field.h"
#include "editors/fields/switch_field.h"
#include "values/clamp_text.h"
#include "values/number_text.h"
#include "widgets/control_names.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::sce {

namespace {

using widgets::ControlName;

constexpr std::int32_t kSceneMax = 255;

// A stored scene number shows its input on unless it is "0", no number or beyond 0 to 255; a value
// shown off keeps its text until the user switches the input.
bool SendsScene(const std::string& value) {
    if (value == "0") return false;
    const std::optional<double> number = values::ReadNumber(value);
    if (!number) return false;
    const std::optional<std::int32_t> whole = values::ToWholeNumber(*number);
    return whole && *whole >= 0 && *whole <= kSceneMax;
}

// What a scene box holds for a typed text: 1 for nothing usable or 0 and below, 255 for 256 and
// above (a number too long counts as above), the text itself otherwise.
QString SceneText(const QString& typed) {
    const std::optional<double> number = values::ReadNumber(typed.toStdString());
    if (!number) return QStringLiteral("1");
    const std::optional<std::int32_t> whole = values::ToWholeNumber(*number);
    if (!whole) return *number > 0 ? QStringLiteral("255") : QStringLiteral("1");
    if (*whole > kSceneMax) return QStringLiteral("255");
    if (*whole <= 0) return QStringLiteral("1");
    return typed;
}

}  // namespace

ScePanel::ScePanel(PanelHost& host, QWidget* page) : PanelBase(host, page) {
    setObjectName(QStringLiteral("ScePanel"));
    auto* layout = new QVBoxLayout(page);
    BuildInputRows(page);
    BuildSaveTime(page);
    layout->addWidget(fraSCE9);
    layout->addStretch(1);
    BindFields();
}

ScePanel* ScePanel::Create(PanelHost& host) {
    return OnPage<ScePanel>(host, "SCE");
}

// Design captions are German; the language sets them by the controls' names.
void ScePanel::BuildInputRows(QWidget* page) {
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    auto* heads = new QHBoxLayout;
    lblSCE10 = MakeLabel(page, ControlName("lblSCE", 10), QStringLiteral("Aktiviert"));
    lblSCE11 = MakeLabel(page, ControlName("lblSCE", 11), QStringLiteral("Eingang sendet Szenennummer"));
    lblSCE10->setMinimumWidth(110);
    heads->addWidget(lblSCE10);
    heads->addWidget(lblSCE11, 1);
    layout->addLayout(heads);
    for (int i = 0; i < kInputs; ++i) {
        fraSCErow[i] = new QFrame(page);
        fraSCErow[i]->setObjectName(ControlName("fraSCE", i + 1));
        auto* row = new QHBoxLayout(fraSCErow[i]);
        row->setContentsMargins(0, 0, 0, 0);
        chkSCEinToScene[i] = new QCheckBox(QStringLiteral("Eingang %1").arg(QChar(u'A' + i)), fraSCErow[i]);
        chkSCEinToScene[i]->setObjectName(ControlName("chkSCEinToScene", i));
        chkSCEinToScene[i]->setMinimumWidth(110);
        txtSCE[i] = new QLineEdit(fraSCErow[i]);
        txtSCE[i]->setObjectName(ControlName("txtSCE", i));
        txtSCE[i]->setFixedWidth(48);
        row->addWidget(chkSCEinToScene[i]);
        row->addWidget(txtSCE[i]);
        row->addStretch(1);
        layout->addWidget(fraSCErow[i]);
    }
}

void ScePanel::BuildSaveTime(QWidget* page) {
    fraSCE9 = MakeGroup(page, ControlName("fraSCE", 9), QStringLiteral("Speicherzeit"));
    auto* row = new QGridLayout(fraSCE9);
    lblSCE8 = MakeLabel(fraSCE9, ControlName("lblSCE", 8), QStringLiteral("Szene speichern nach ..."));
    auto* field =
        new widgets::UpDownBox(ControlName("txtSCE", kSaveBox), ControlName("updnSCE", kSaveBox), fraSCE9);
    txtSCE[kSaveBox] = field->Box();
    updnSCE8 = field->UpDown();
    txtSCE[kSaveBox]->setFixedWidth(64);
    lblSCE9 = MakeLabel(fraSCE9, ControlName("lblSCE", 9), QStringLiteral("s"));
    row->addWidget(lblSCE8, 0, 0);
    row->addWidget(field, 0, 1);
    row->addWidget(lblSCE9, 0, 2);
    row->setColumnStretch(3, 1);
}

void ScePanel::BindFields() {
    for (int i = 0; i < kInputs; ++i) {
        // Typed scene numbers are kept as typed and compared as texts; a click compares whole numbers.
        auto* number = Bind<NumberField>(
            txtSCE[i], nullptr,
            NumberSpec{.entry = BlockEntry(sce_entry::kInputScene + i), .normalize = SceneText});
        Bind<SwitchField>(chkSCEinToScene[i], number, SwitchSpec{.isOn = SendsScene});
    }
    // A box without a number stands for 5 s. Typed and stepped times alike are compared as numbers,
    // so a step back to the device's time is no change.
    Bind<NumberField>(txtSCE[kSaveBox], updnSCE8,
                      NumberSpec{.entry = BlockEntry(sce_entry::kSaveTime),
                                 .store = values::StoreAs::OneDecimal,
                                 .compare = model::CompareAs::Number,
                                 .mode = values::kOneDecimalMode,
                                 .replacement = QStringLiteral("5")});
}

void ScePanel::SetTabOrder(PanelHost& host) {
    QWidget* strip = host.PanelTabBarOf("SCE");
    strip->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = strip;
    for (int i = 0; i < kInputs; ++i) {
        ChainTabOrder({previous, chkSCEinToScene[i], txtSCE[i]});
        previous = txtSCE[i];
    }
    ChainTabOrder({previous, txtSCE[kSaveBox], host.DeviceTree()});
}

}  // namespace tavex::editors::sce

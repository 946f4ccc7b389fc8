#include "editors/dvc/dvc_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <string>

#include "editors/fields/number_box.h"
#include "editors/fields/number_field.h"
#include "model/model_state.h"
#include "values/number_text.h"
#include "values/working_text.h"
#include "widgets/control_names.h"
#include "widgets/marking.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::dvc {

namespace {

using widgets::ControlName;

constexpr int kSceneMin = 1;
constexpr int kSceneMax = 255;

// The fixed occupancy words that head the scene rows.
constexpr const char* kRowStates[DvcPanel::kSceneRows] = {"OC_NUL", "OC_OCCUPIED", "OC_UNOCCUPIED",
                                                          "OC_BYPASS", "OC_STANDBY"};

// How each time box is stored into its Device entry and compared with the device; the minimum
// feedback delay is kept with one decimal but shown in whole seconds.
struct TimeRow {
    model::CpEntry model::DeviceRecord::*entry;
    values::StoreAs store;
    model::CompareAs compare;
    bool showWhole;
};
constexpr TimeRow kTimeRows[DvcPanel::kTimeBoxes] = {
    {&model::DeviceRecord::MaxRndmDly, values::StoreAs::WholeNumber, model::CompareAs::Text, false},
    {&model::DeviceRecord::MinFbDly, values::StoreAs::OneDecimal, model::CompareAs::Number, true},
    {&model::DeviceRecord::MaxFbDly, values::StoreAs::WholeNumber, model::CompareAs::Text, false},
};

// The scene number a row box holds: rounded, limited to 1 to 255; a number too long for a whole
// number counts as above 255, a text that is no number as 1.
std::int32_t SceneNumber(const QString& text) {
    const std::optional<double> value = values::ReadNumber(text.toStdString());
    if (!value) return kSceneMin;
    const std::optional<std::int32_t> whole = values::ToWholeNumber(*value);
    if (!whole) return *value > 0 ? kSceneMax : kSceneMin;
    return values::ClampLong(*whole, kSceneMin, kSceneMax);
}

constexpr int kColumnPadding = 4;

// A label of a scene row: it asks for the room its text needs in bold, so marking the row changed
// moves nothing beside it. Given the texts of its column, it asks for the room of the widest, so the
// column lines up from row to row.
class SteadyLabel : public QLabel {
  public:
    SteadyLabel(const QString& text, QWidget* parent, QStringList column = {})
        : QLabel(text, parent), column_(std::move(column)) {}
    QSize sizeHint() const override { return Bolder(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return Bolder(QLabel::minimumSizeHint()); }

  private:
    QSize Bolder(QSize size) const {
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        if (column_.isEmpty())
            return {
                size.width() - fontMetrics().horizontalAdvance(text()) + metrics.horizontalAdvance(text()),
                size.height()};
        // The same width in every row, whatever the row's own text.
        int widest = 0;
        for (const QString& other : column_) widest = std::max(widest, metrics.horizontalAdvance(other));
        return {widest + kColumnPadding, size.height()};
    }

    QStringList column_;
};

QLabel* MakeRowLabel(QWidget* parent, const QString& name, const QString& caption, QStringList column = {}) {
    auto* label = new SteadyLabel(caption, parent, std::move(column));
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QStringList RowStates() {
    QStringList states;
    for (const char* state : kRowStates) states << QString::fromLatin1(state);
    return states;
}

constexpr int kRowSpacing = 6;

}  // namespace

DvcPanel::DvcPanel(PanelHost& host, QWidget* page) : PanelBase(host, page) {
    setObjectName(QStringLiteral("DvcPanel"));
    auto* layout = new QVBoxLayout(page);
    BuildSceneRows(page);
    BuildTimes(page);
    layout->addWidget(fraDVCtest);
    layout->addWidget(fraDVCtimes);
    layout->addStretch(1);
    BindFields();
}

DvcPanel* DvcPanel::Create(PanelHost& host) {
    return OnPage<DvcPanel>(host, "DVC");
}

// Design captions are German; the language sets them by the controls' names.
void DvcPanel::BuildSceneRows(QWidget* page) {
    fraDVCtest = new QGroupBox(QStringLiteral("Szenenzuordnung (mapToScene)"), page);
    fraDVCtest->setObjectName(QStringLiteral("fraDVCtest"));
    auto* rows = new QVBoxLayout(fraDVCtest);
    lblScene1 = MakeLabel(fraDVCtest, ControlName("lblScene", 1), QStringLiteral("Aktiv?"));
    // The heading of the check boxes stands in their column, behind room as wide as the state words.
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(kRowSpacing);
    heading->addWidget(new SteadyLabel(QString(), fraDVCtest, RowStates()));
    heading->addWidget(lblScene1);
    heading->addStretch(1);
    rows->addLayout(heading);
    for (int i = 0; i < kSceneRows; ++i) {
        auto* frame = new QFrame(fraDVCtest);
        frame->setObjectName(ControlName("fraDVCsce", 8 - i));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kRowSpacing);
        QLabel*& state = lblDVC_devOcc[static_cast<std::size_t>(3 * i)];
        QLabel*& orScene = lblDVC_devOcc[static_cast<std::size_t>(3 * i + 1)];
        QLabel*& triggers = lblDVC_devOcc[static_cast<std::size_t>(3 * i + 2)];
        state = MakeRowLabel(frame, ControlName("lblDVC_devOcc", 3 * i), QString::fromLatin1(kRowStates[i]),
                             RowStates());
        chkDVCsceActive[i] = new QCheckBox(frame);
        chkDVCsceActive[i]->setObjectName(ControlName("chkDVCsceActive", i));
        orScene =
            MakeRowLabel(frame, ControlName("lblDVC_devOcc", 3 * i + 1), QStringLiteral("oder Szenen-Nr."));
        txtDVCsce[i] = new QLineEdit(frame);
        txtDVCsce[i]->setObjectName(ControlName("txtDVCsce", i));
        txtDVCsce[i]->setFixedWidth(48);
        triggers = MakeRowLabel(frame, ControlName("lblDVC_devOcc", 3 * i + 2),
                                QStringLiteral("löst Geräteszene %1 aus").arg(i + 1));
        row->addWidget(state);
        row->addWidget(chkDVCsceActive[i]);
        row->addWidget(orScene);
        row->addWidget(txtDVCsce[i]);
        row->addWidget(triggers, 1);
        rows->addWidget(frame);
    }
}

void DvcPanel::BuildTimes(QWidget* page) {
    fraDVCtimes = new QGroupBox(QStringLiteral("Zeiteinstellungen"), page);
    fraDVCtimes->setObjectName(QStringLiteral("fraDVCtimes"));
    auto* grid = new QGridLayout(fraDVCtimes);
    const QString captions[kTimeBoxes] = {QStringLiteral("Zufallszeit bis zum Auslösen"),
                                          QStringLiteral("Feedbackverzögerung min."),
                                          QStringLiteral("Feedbackverzögerung max.")};
    for (int i = 0; i < kTimeBoxes; ++i) {
        // Box i has the caption lbltxtDVC(5 - i) and the unit lblTimeUnit(3 + i).
        QLabel*& caption = lbltxtDVC[static_cast<std::size_t>(2 - i)];
        caption = MakeLabel(fraDVCtimes, ControlName("lbltxtDVC", 5 - i), captions[i]);
        auto* field =
            new widgets::UpDownBox(ControlName("txtDVCtime", i), ControlName("updnDVC", i), fraDVCtimes);
        txtDVCtime[i] = field->Box();
        updnDVC[i] = field->UpDown();
        txtDVCtime[i]->setFixedWidth(64);
        lblTimeUnit[i] = MakeLabel(fraDVCtimes, ControlName("lblTimeUnit", 3 + i), QStringLiteral("s"));
        grid->addWidget(caption, i, 0);
        grid->addWidget(field, i, 1);
        grid->addWidget(lblTimeUnit[i], i, 2);
    }
    grid->setColumnStretch(3, 1);
}

void DvcPanel::BindFields() {
    for (int i = 0; i < kSceneRows; ++i) {
        sceneFields_[i] =
            Bind<NumberField>(txtDVCsce[i], nullptr,
                              NumberSpec{.entry = SceneMapEntry(i), .normalize = [](const QString& typed) {
                                             return QString::number(SceneNumber(typed));
                                         }});
        sceneFields_[i]->AlsoMark({lblDVC_devOcc[static_cast<std::size_t>(3 * i)],
                                   lblDVC_devOcc[static_cast<std::size_t>(3 * i + 1)]});
        connect(chkDVCsceActive[i], &QCheckBox::toggled, this,
                [this, i](bool on) { SceneActiveClicked(i, on); });
    }
    for (int i = 0; i < kTimeBoxes; ++i) {
        const TimeRow& row = kTimeRows[i];
        Bind<NumberField>(txtDVCtime[i], updnDVC[i],
                          NumberSpec{.entry = DeviceEntry(row.entry),
                                     .store = row.store,
                                     .compare = row.compare,
                                     .showWhole = row.showWhole});
    }
}

void DvcPanel::SetTabOrder(PanelHost& host) {
    QWidget* strip = host.PanelTabBarOf("DVC");
    strip->setFocusPolicy(Qt::TabFocus);
    ChainTabOrder({strip, txtDVCtime[0], txtDVCtime[1], txtDVCtime[2], host.DeviceTree()});
}

// A row holding 0 (or nothing) is not active; any other text is shown as it is, so that a value
// outside 1 to 255 is seen and can be corrected.
void DvcPanel::ShowExtras() {
    const model::DeviceRecord& device = DeviceContext().Device;
    for (int i = 0; i < kSceneRows; ++i) {
        const model::CpEntry& entry = device.MapToScene[static_cast<std::size_t>(i)];
        const std::optional<std::int32_t> n = values::ReadWholeNumber(entry.Value);
        const bool active = !entry.Value.empty() && !(n && *n == 0);
        {
            const QSignalBlocker muted(chkDVCsceActive[i]);
            chkDVCsceActive[i]->setChecked(active);
        }
        if (!active) WriteBoxText(txtDVCsce[i], QString());
        txtDVCsce[i]->setEnabled(active);
        SetRowLabelsEnabled(i, active);
        widgets::MarkChanged(chkDVCsceActive[i], entry.Changed == -1 ? widgets::kMarked : widgets::kUnmarked);
    }
}

void DvcPanel::SceneActiveClicked(int row, bool checked) {
    if (!chkDVCsceActive[row]->isEnabled()) return;
    QLineEdit* box = txtDVCsce[row];
    WriteBoxText(box, checked ? QStringLiteral("1") : QString());
    box->setEnabled(checked);
    SetRowLabelsEnabled(row, checked);
    sceneFields_[row]->StoreValue(checked ? "1" : "0");
    if (checked) {
        box->selectAll();
        TakeFocus(box);
    }
}

void DvcPanel::SetRowLabelsEnabled(int row, bool enabled) {
    for (int k = 0; k < 3; ++k) lblDVC_devOcc[static_cast<std::size_t>(3 * row + k)]->setEnabled(enabled);
}

}  // namespace tavex::editors::dvc

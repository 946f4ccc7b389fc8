#include "editors/dvc/dvc_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <string>

#include "editing/clamp_up_down_text.h"
#include "editing/control_names.h"
#include "editing/field_writers.h"
#include "editing/marking.h"
#include "editing/text/number_text.h"
#include "editing/up_down_control.h"
#include "mainwindow/fmain.h"
#include "mainwindow/tab_strip.h"
#include "model/model_state.h"

namespace tavex::editors::dvc {

namespace {

using editing::ControlName;

constexpr int kSceneMin = 1;
constexpr int kSceneMax = 255;

// The fixed occupancy words that head the scene rows.
constexpr const char* kRowStates[DvcPanel::kSceneRows] = {"OC_NUL", "OC_OCCUPIED", "OC_UNOCCUPIED",
                                                          "OC_BYPASS", "OC_STANDBY"};

// How each time box is stored into its Device entry and compared with the device.
struct TimeRow {
    model::CpEntry model::DeviceRecord::*entry;
    editing::StoreAs store;
    editing::CompareAs compare;
};
constexpr TimeRow kTimeRows[DvcPanel::kTimeBoxes] = {
    {&model::DeviceRecord::MaxRndmDly, editing::StoreAs::WholeNumber, editing::CompareAs::Text},
    {&model::DeviceRecord::MinFbDly, editing::StoreAs::OneDecimal, editing::CompareAs::Number},
    {&model::DeviceRecord::MaxFbDly, editing::StoreAs::WholeNumber, editing::CompareAs::Text},
};

model::CpEntry& SceneEntry(int row) {
    return model::Model().Device.MapToScene[static_cast<std::size_t>(row)];
}

std::int16_t MarkOf(const model::CpEntry& entry) {
    return entry.Changed == -1 ? editing::kMarked : editing::kUnmarked;
}

// A write of the program, which the box's own change handler ignores.
void WriteDisabled(QLineEdit* box, const QString& text) {
    box->setEnabled(false);
    box->setText(text);
    box->setEnabled(true);
}

// The scene number a row box holds: rounded, limited to 1 to 255; a number too long for a whole
// number counts as above 255, a text that is no number as 1.
std::int32_t SceneNumber(const QString& text) {
    const std::optional<double> value = editing::ReadNumber(text.toStdString());
    if (!value) return kSceneMin;
    const std::optional<std::int32_t> whole = editing::ToWholeNumber(*value);
    if (!whole) return *value > 0 ? kSceneMax : kSceneMin;
    return editing::ClampLong(*whole, kSceneMin, kSceneMax);
}

// The minimum feedback delay is kept with one decimal but shown in whole seconds; a text that is no
// number is shown as it is.
QString WholeSecondsText(const std::string& value) {
    if (const std::optional<std::int32_t> whole = editing::ReadWholeNumber(value))
        return QString::number(*whole);
    return QString::fromStdString(value);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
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

DvcPanel::DvcPanel(QWidget* page) : QObject(page) {
    setObjectName(QStringLiteral("DvcPanel"));
    auto* layout = new QVBoxLayout(page);
    BuildSceneRows(page);
    BuildTimes(page);
    layout->addWidget(fraDVCtest);
    layout->addWidget(fraDVCtimes);
    layout->addStretch(1);
    Connect();
}

DvcPanel* DvcPanel::Of(const QWidget* window) {
    return window ? window->findChild<DvcPanel*>(QStringLiteral("DvcPanel")) : nullptr;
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
        InstallDigitFilter(txtDVCsce[i]);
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
            new editing::NumberField(ControlName("txtDVCtime", i), ControlName("updnDVC", i), fraDVCtimes);
        txtDVCtime[i] = field->Box();
        updnDVC[i] = field->UpDown();
        txtDVCtime[i]->setFixedWidth(64);
        InstallDigitFilter(txtDVCtime[i]);
        lblTimeUnit[i] = MakeLabel(fraDVCtimes, ControlName("lblTimeUnit", 3 + i), QStringLiteral("s"));
        grid->addWidget(caption, i, 0);
        grid->addWidget(field, i, 1);
        grid->addWidget(lblTimeUnit[i], i, 2);
    }
    grid->setColumnStretch(3, 1);
}

void DvcPanel::Connect() {
    for (int i = 0; i < kSceneRows; ++i) {
        connect(chkDVCsceActive[i], &QCheckBox::toggled, this,
                [this, i](bool on) { SceneActiveClicked(i, on); });
        connect(txtDVCsce[i], &QLineEdit::textChanged, this, [this, i] { SceneChanged(i); });
        OnLeavingBox(txtDVCsce[i], [this, i] { SceneLeft(i); });
    }
    for (int i = 0; i < kTimeBoxes; ++i) {
        connect(txtDVCtime[i], &QLineEdit::textChanged, this, [this, i] { TimeChanged(i); });
        connect(updnDVC[i], &editing::UpDownControl::UpClick, this, [this, i] { TimeStepped(i, +1); });
        connect(updnDVC[i], &editing::UpDownControl::DownClick, this, [this, i] { TimeStepped(i, -1); });
        OnLeavingBox(txtDVCtime[i], [this, i] { TimeLeft(i); });
    }
}

// --- show

void DvcPanel::SetDvcTabOrder(fMain& window) {
    QWidget* strip = window.PanelTabs(mainwindow::PanelId::DVC)->Tabs();
    strip->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(strip, txtDVCtime[0]);
    QWidget::setTabOrder(txtDVCtime[0], txtDVCtime[1]);
    QWidget::setTabOrder(txtDVCtime[1], txtDVCtime[2]);
    QWidget::setTabOrder(txtDVCtime[2], window.TreeView1);
}

void DvcPanel::ShowDvcTab() {
    const model::DeviceRecord& device = model::Model().Device;
    unfinished_.ReleaseAll();
    timeEdited_.fill(false);

    for (int i = 0; i < kTimeBoxes; ++i) {
        const model::CpEntry& entry = device.*kTimeRows[i].entry;
        const QString text = i == 1 ? WholeSecondsText(entry.Value) : QString::fromStdString(entry.Value);
        WriteDisabled(txtDVCtime[i], text);
        editing::MarkChanged(txtDVCtime[i], MarkOf(entry));
    }

    for (int i = 0; i < kSceneRows; ++i) {
        const model::CpEntry& entry = device.MapToScene[static_cast<std::size_t>(i)];
        // A row holding 0 (or nothing) is not active; any other text is shown as it is, so that a
        // value outside 1 to 255 is seen and can be corrected.
        const std::optional<std::int32_t> n = editing::ReadWholeNumber(entry.Value);
        const bool active = !entry.Value.empty() && !(n && *n == 0);
        QCheckBox* check = chkDVCsceActive[i];
        QLineEdit* box = txtDVCsce[i];
        check->setEnabled(false);
        check->setChecked(active);
        box->setEnabled(false);
        if (active) {
            box->setText(QString::fromStdString(entry.Value));
            box->setEnabled(true);
        } else {
            box->clear();
        }
        SetRowLabelsEnabled(i, active);
        check->setEnabled(true);
        const std::int16_t mark = MarkOf(entry);
        for (QWidget* control : {static_cast<QWidget*>(box), static_cast<QWidget*>(check),
                                 static_cast<QWidget*>(lblDVC_devOcc[static_cast<std::size_t>(3 * i)]),
                                 static_cast<QWidget*>(lblDVC_devOcc[static_cast<std::size_t>(3 * i + 1)])})
            editing::MarkChanged(control, mark);
    }
}

// --- scene rows

void DvcPanel::SceneActiveClicked(int row, bool checked) {
    if (!chkDVCsceActive[row]->isEnabled()) return;
    QLineEdit* box = txtDVCsce[row];
    unfinished_.Release(box);
    if (checked) {
        WriteDisabled(box, QStringLiteral("1"));
        SceneEntry(row).Value = "1";
    } else {
        box->setEnabled(false);
        editing::MarkChanged(box, editing::kUnmarked);
        box->clear();
        SceneEntry(row).Value = "0";
    }
    SetRowLabelsEnabled(row, checked);
    TrackScene(row);
    if (checked) {
        box->selectAll();
        TakeFocus(box);
    }
}

void DvcPanel::SceneChanged(int row) {
    QLineEdit* box = txtDVCsce[row];
    if (!box->isEnabled()) return;
    // An emptied box waits for the next key instead of turning into "1" under the user's hands.
    if (unfinished_.Hold(box)) return;
    const QString number = QString::number(SceneNumber(box->text()));
    WriteDisabled(box, number);
    SceneEntry(row).Value = number.toStdString();
    TrackScene(row);
    TakeFocus(box);
}

// Leaving a box that was emptied gives it the lowest scene number: only the check box deactivates.
void DvcPanel::SceneLeft(int row) {
    QLineEdit* box = txtDVCsce[row];
    if (!unfinished_.Holds(box)) return;
    unfinished_.Release(box);
    WriteDisabled(box, QString::number(kSceneMin));
    SceneEntry(row).Value = std::to_string(kSceneMin);
    TrackScene(row);
}

void DvcPanel::TrackScene(int row) {
    model::CpEntry& entry = SceneEntry(row);
    editing::StoreAndMark(entry, entry.Value, editing::CompareAs::Text,
                          {txtDVCsce[row], lblDVC_devOcc[static_cast<std::size_t>(3 * row)],
                           lblDVC_devOcc[static_cast<std::size_t>(3 * row + 1)]});
}

void DvcPanel::SetRowLabelsEnabled(int row, bool enabled) {
    for (int k = 0; k < 3; ++k) lblDVC_devOcc[static_cast<std::size_t>(3 * row + k)]->setEnabled(enabled);
}

// --- times

void DvcPanel::UpDnProcessDVC(int index) {
    if (index < 0 || index >= kTimeBoxes) return;
    const TimeRow& row = kTimeRows[index];
    editing::WriteBoxField(model::Model().Device.*row.entry, txtDVCtime[index], row.store, row.compare);
}

void DvcPanel::TimeChanged(int index) {
    QLineEdit* box = txtDVCtime[index];
    if (!box->isEnabled()) return;
    timeEdited_[index] = true;
    if (unfinished_.Hold(box)) return;
    editing::ClampUpDownText(box->text(), box, updnDVC[index], editing::kWholeNumberMode);
    UpDnProcessDVC(index);
    TakeFocus(box);
}

void DvcPanel::TimeStepped(int index, int direction) {
    QLineEdit* box = txtDVCtime[index];
    timeEdited_[index] = true;
    unfinished_.Release(box);
    editing::StepUpDownBox(box, updnDVC[index], direction, editing::kWholeNumberMode);
    UpDnProcessDVC(index);
    TakeFocus(box);
}

// Leaving stores the text again only after an edit; an emptied box becomes "1" first.
void DvcPanel::TimeLeft(int index) {
    QLineEdit* box = txtDVCtime[index];
    if (unfinished_.Holds(box)) {
        unfinished_.Release(box);
        editing::ClampUpDownText(box->text(), box, updnDVC[index], editing::kWholeNumberMode);
    } else if (!timeEdited_[index]) {
        return;
    }
    UpDnProcessDVC(index);
}

void DvcPanel::TakeFocus(QLineEdit* box) {
    if (box->isVisible() && box->isEnabled()) box->setFocus();
}

}  // namespace tavex::editors::dvc

/*
 * Settles which block a panel shows and has the bound fields fill their controls from it. ShowNode
 * records that block in shown_ before any field runs, because the fields work on the block the
 * panel holds. The device context, the language and the decimal mark are asked of the host on each
 * call, so the panel keeps no copy that could go stale. The static builders create and name
 * controls and leave placing them to the caller.
 */
#include "editors/fields/panel_base.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "model/kind_schema.h"
#include "model/model_state.h"
#include "widgets/labels.h"
#include "widgets/ui_language.h"

namespace tavex::editors::inline fields {

PanelBase::PanelBase(PanelHost& host, QWidget* page) : QObject(page), host_(host) {}

// The one place the editors reach the device context; a panel and its fields go through it.
model::ModelState& PanelBase::DeviceContext() const {
    return host_.DeviceContext();
}

const language::LanguageState& PanelBase::LanguageOf() const {
    return host_.LanguageOf();
}

char PanelBase::DecimalSeparator() const {
    return widgets::DecimalSeparatorOf(LanguageOf());
}

QString PanelBase::UiTextOf(int number) const {
    return widgets::UiTextOf(LanguageOf(), number);
}

void PanelBase::ShowNode(PanelHost& host, const QString& kind) {
    SetTabOrder(host);
    PrepareKind(kind);
    const model::schema::KindFacts* facts = model::schema::FactsNamed(kind.toStdString());
    if (facts) {
        const std::optional<ShownBlock> selected = SelectedBlock(DeviceContext(), facts->list);
        if (!selected) {
            // Slot -1 lies outside every module list, so Record and Entry give nullptr until the
            // next show. The early return also skips ShowExtras.
            shown_ = ShownBlock{facts->list, -1, 0};
            return;
        }
        shown_ = *selected;
    } else {
        shown_ = DeviceLevel(DeviceContext());
    }
    // The fields run in the order of their Bind calls. ShowExtras comes last, so the states it
    // sets stand over those of the fields.
    for (Field* field : fields_) field->Show();
    ShowExtras();
}

void PanelBase::TakeFocus(QLineEdit* box) const {
    // isVisible is also false while a parent is hidden, so a box on a tab page at the back is left
    // alone.
    if (box->isVisible() && box->isEnabled()) box->setFocus();
}

QLabel* PanelBase::MakeLabel(QWidget* parent, const QString& name, const QString& caption) {
    return widgets::MakeLabel(parent, name, caption);
}

QLabel* PanelBase::MakeTwoLineLabel(QWidget* parent, const QString& name) {
    QLabel* label = MakeLabel(parent, name, QString());
    label->setWordWrap(true);
    const QMargins margins = label->contentsMargins();
    // With a line spacing of 16 and margins of 2 above and below this gives 2 * 16 + 2 + 2 = 36.
    label->setMinimumHeight(2 * label->fontMetrics().lineSpacing() + margins.top() + margins.bottom());
    return label;
}

QGridLayout* PanelBase::MakeTightGrid(QGroupBox* group) {
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 2, 8, 2);
    grid->setVerticalSpacing(2);
    return grid;
}

QComboBox* PanelBase::MakeCombo(QWidget* parent, const QString& name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setMinimumWidth(140);
    return combo;
}

QLineEdit* PanelBase::MakeSpareBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setVisible(false);
    return box;
}

QGroupBox* PanelBase::MakeGroup(QWidget* parent, const QString& name, const QString& caption) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    return group;
}

void PanelBase::ChainTabOrder(std::initializer_list<QWidget*> order) {
    const QWidget* previous = nullptr;
    for (QWidget* next : order) {
        // For a, b, c this links a to b, then b to c.
        if (previous) QWidget::setTabOrder(const_cast<QWidget*>(previous), next);
        previous = next;
    }
}

}  // namespace tavex::editors::inline fields

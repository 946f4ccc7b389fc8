/*
 * Gives every field its shared base: the shown block, device context, language and decimal mark
 * are asked of the panel at each call, so nothing is cached here.
 */
#include "editors/fields/field.h"

#include <QLineEdit>

#include "editors/fields/panel_base.h"
#include "widgets/edit_end.h"
#include "widgets/marking.h"

namespace tavex::editors::inline fields {

// The panel becomes the QObject parent and so deletes the field with itself.
Field::Field(PanelBase& panel, QWidget* control) : QObject(&panel), panel_(panel), marked_{control} {}

// Controls added here take their look at the next Mark, not at once.
void Field::AlsoMark(std::initializer_list<QWidget*> controls) {
    marked_.insert(marked_.end(), controls.begin(), controls.end());
}

const ShownBlock& Field::Shown() const {
    return panel_.Shown();
}

model::ModelState& Field::DeviceContext() const {
    return panel_.DeviceContext();
}

const language::LanguageState& Field::LanguageOf() const {
    return panel_.LanguageOf();
}

char Field::DecimalSeparator() const {
    return panel_.DecimalSeparator();
}

QString Field::UiTextOf(int number) const {
    return panel_.UiTextOf(number);
}

// Both outcomes are written, so a call with false clears an earlier mark.
void Field::Mark(bool differs) const {
    for (QWidget* control : marked_)
        widgets::MarkChanged(control, differs ? widgets::kMarked : widgets::kUnmarked);
}

void Field::WatchEditEnd(QLineEdit* box, std::function<void()> end) {
    widgets::OnEditEnd(box, [box, end = std::move(end)] { widgets::KeepFocusedBoxSelected(box, end); });
}

}  // namespace tavex::editors::inline fields

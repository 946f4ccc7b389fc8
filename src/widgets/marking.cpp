/*
 * Shows changed and invalid values on controls and locks other controls while a value is invalid.
 * A mark is kept nowhere but in the control's own palette and font, and the IsMarked functions
 * read it back from there, so other code that sets these also changes the answer. The lock is
 * separate: it keeps a set of reasons and derives its flag from it.
 */
#include "widgets/marking.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace tavex::widgets {
namespace {

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// The user's colour scheme, not whatever a control was given before.
QColor SystemColour(const QWidget* control, QPalette::ColorRole role) {
    // Asks the application, not the control, whose own palette may still hold red or yellow from a
    // mark.
    return QApplication::palette(control).color(QPalette::Active, role);
}

// The disabled look stays the style's own, so a disabled control still reads as disabled.
void SetRoleColour(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
    // Both IsMarked functions read the Active group, so they also answer correctly for a disabled
    // control.
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
}

// Controls whose background is a text area (Base); the others paint their Window background.
bool HasTextArea(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
           qobject_cast<const QAbstractSpinBox*>(control) || qobject_cast<const QTextEdit*>(control) ||
           qobject_cast<const QPlainTextEdit*>(control);
}

}  // namespace

void MarkChanged(QWidget* control, std::int16_t state) {
    if (!control) return;
    const bool marked = state == kMarked;
    const QColor colour = marked ? kRed : SystemColour(control, QPalette::ButtonText);
    QPalette palette = control->palette();
    // Kinds of control draw their text with different roles: labels use WindowText, line edits
    // Text and push buttons ButtonText. Setting all three spares a case for each kind.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        SetRoleColour(palette, role, colour);
    control->setPalette(palette);
    QFont font = control->font();
    font.setBold(marked);
    control->setFont(font);
}

bool IsMarkedChanged(const QWidget* control) {
    return control && control->font().bold() &&
           control->palette().color(QPalette::Active, QPalette::WindowText) == kRed;
}

void MarkInvalid(QWidget* control, std::int16_t state) {
    if (!control) return;
    const bool marked = state == kMarked;
    const QPalette::ColorRole role = HasTextArea(control) ? QPalette::Base : QPalette::Window;
    const QColor colour = marked ? kYellow : SystemColour(control, QPalette::Base);
    QPalette palette = control->palette();
    SetRoleColour(palette, role, colour);
    control->setPalette(palette);
    // Plain widgets such as labels do not paint their Window background by themselves, so the
    // yellow would stay unseen.
    if (role == QPalette::Window) control->setAutoFillBackground(true);
}

bool IsMarkedInvalid(const QWidget* control) {
    if (!control) return false;
    // Must choose the role as MarkInvalid does, or the mark is looked for in the wrong colour.
    const QPalette::ColorRole role = HasTextArea(control) ? QPalette::Base : QPalette::Window;
    return control->palette().color(QPalette::Active, role) == kYellow;
}

void SetInvalidLock(InvalidLockState& lock, std::int16_t valid, std::int32_t mode, InvalidLockReason reason) {
    if (mode == kResetInvalidLock)
        lock.Reasons.clear();
    else if (valid == kMarked)
        lock.Reasons.erase(reason);
    else
        lock.Reasons.insert(reason);
    // With two reasons held, clearing one leaves the flag at 1; clearing the second empties the
    // set and drops it to 0.
    const bool enabled = lock.Reasons.empty();
    lock.InvalidValueLock = enabled ? 0 : 1;
    // Called on each report, even when nothing changed, so implementations must accept the same
    // state twice.
    if (lock.Controls) lock.Controls->EnableLockedControls(enabled);
}

}  // namespace tavex::widgets

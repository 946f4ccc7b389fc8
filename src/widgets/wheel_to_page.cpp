/*
 * Keeps an unfocused combo or spin box from using the wheel: one event filter, owned by the page,
 * sits on each such control and swallows the wheel event unaccepted.
 */
#include "widgets/wheel_to_page.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QScrollArea>
#include <QWidget>

namespace tavex::widgets {

namespace {

class UnfocusedWheelFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus()) return false;
        // Left unaccepted, the event goes on to the control's parents, up to the scroll area.
        event->ignore();
        return true;
    }
};

void Guard(QWidget* control, QObject* filter) {
    // Qt gives wheel focus before it delivers the event, so with WheelFocus the filter would
    // already find the control focused.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(filter);
}

}  // namespace

void GiveWheelToScrollingPage(QWidget* page) {
    if (!page || !page->findChild<QScrollArea*>()) return;
    auto* filter = new UnfocusedWheelFilter(page);
    for (QComboBox* combo : page->findChildren<QComboBox*>()) Guard(combo, filter);
    for (QAbstractSpinBox* spin : page->findChildren<QAbstractSpinBox*>()) Guard(spin, filter);
}

}  // namespace tavex::widgets

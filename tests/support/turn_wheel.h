#pragma once
#include <QCoreApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace tavex::test {

// One notch of the wheel towards the user with the pointer at the middle of `under` (a widget of a
// shown window), delivered as the window system delivers it: to the window, which gives it (and the
// focus, to a control that takes it by the wheel) to the widget under the pointer and passes it on up
// that widget's parents while none takes it. As QTest does for keys, the event is marked as the
// user's: Qt neither moves the focus for nor passes on an event the program sends itself.
inline void TurnWheelDown(QWidget* under) {
    QWidget* top = under->window();
    const QPoint local = under->mapTo(top, under->rect().center());
    QWheelEvent notch(QPointF(local), QPointF(top->mapToGlobal(local)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&notch);
    QCoreApplication::instance()->notify(top->windowHandle(), &notch);
}

}  // namespace tavex::test

/*
 * Swallows user input aimed at one window while letting everything else through. Events are judged
 * by type and by target; returning true from eventFilter stops an event, returning false hands it
 * on to its receiver. BelongsToWindow decides the target by climbing from the receiver to its
 * top-level window.
 */
#include "mainwindow/busy_input_filter.h"

#include <QEvent>

namespace tavex::mainwindow {

namespace {
bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::InputMethod:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}
}  // namespace

BusyInputFilter::BusyInputFilter(QWidget* window, QObject* parent) : QObject(parent), window_(window) {}

bool BusyInputFilter::BelongsToWindow(QObject* target) const {
    // The QPointer turns null when the window is destroyed; nothing is blocked from then on.
    if (!window_) return false;
    // Actions with shortcuts are owned by the window's menus: walk up to the first widget.
    QObject* o = target;
    while (o && !o->isWidgetType()) o = o->parent();
    // window() gives the top-level widget, so a dialog parented to the window counts as its own
    // window and keeps its input.
    return o && static_cast<QWidget*>(o)->window() == window_;
}

bool BusyInputFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
        // Accepting the override keeps the window's shortcuts (Ctrl+S, Ctrl+R) from firing.
        if (!BelongsToWindow(watched)) return false;
        event->accept();
        return true;
    }
    if (type == QEvent::Close) {
        // Only a close request from the window system is spontaneous; a close() call by the
        // program still works.
        if (!event->spontaneous() || watched != window_) return false;
        event->ignore();
        return true;
    }
    if (!IsUserInput(type) || !BelongsToWindow(watched)) return false;
    return true;
}

}  // namespace tavex::mainwindow

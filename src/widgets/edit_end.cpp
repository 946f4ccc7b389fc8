/*
 * Detects when the user's edit of a line edit ends and runs a callback then. OnEditEnd hangs a
 * filter on the box as its child, so the box owns it and EndFocusedEdit can find it among the
 * children of the focused widget. The callback may run more than once for one edit, on Enter and
 * again when the focus leaves, so it must bear repetition.
 */
#include "widgets/edit_end.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace tavex::widgets {

namespace {

class EditEndFilter : public QObject {
  public:
    EditEndFilter(QLineEdit* box, std::function<void()> end)
        : QObject(box), box_(box), end_(std::move(end)) {}

    void End() const {
        // Disabling a box that has the focus also sends FocusOut; by then the box is disabled, so
        // the program's own write is not taken for an end.
        if (box_->isEnabled()) end_();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) return false;
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) End();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) End();
        }
        // Returning false passes the event on, so the box still handles the key or focus change,
        // after the callback has run.
        return false;
    }

  private:
    QLineEdit* box_;
    std::function<void()> end_;
};

}  // namespace

void OnEditEnd(QLineEdit* box, std::function<void()> end) {
    if (!box || !end) return;
    box->installEventFilter(new EditEndFilter(box, std::move(end)));
}

void EndFocusedEdit(QWidget* window) {
    QWidget* focused = window ? window->window()->focusWidget() : nullptr;
    if (!focused) return;
    // The class has no Q_OBJECT macro, so dynamic_cast rather than qobject_cast picks it out.
    for (QObject* child : focused->children())
        if (const auto* filter = dynamic_cast<const EditEndFilter*>(child)) filter->End();
}

void KeepFocusedBoxSelected(QWidget* window, const std::function<void()>& rewrite) {
    QWidget* focused = window ? window->window()->focusWidget() : nullptr;
    // QPointer turns null if rewrite deletes the box, which the check after it relies on.
    const QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(focused);
    const QString before = box ? box->text() : QString();
    rewrite();
    if (!box || box->text() == before || !box->isEnabled() || !box->isVisible()) return;
    box->setFocus();
    box->selectAll();
}

}  // namespace tavex::widgets

#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tavex::mainwindow {

// While installed on the application, eats the user input (mouse buttons, wheel, keys, shortcuts,
// context menus, touch, drops, the close button) that is meant for one window, so the window takes
// no input while a procedure runs; painting and the input of other windows (message boxes, the
// progress window) go on.
class BusyInputFilter : public QObject {
    Q_OBJECT
  public:
    explicit BusyInputFilter(QWidget* window, QObject* parent = nullptr);

    void SetWindow(QWidget* window) { window_ = window; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool BelongsToWindow(QObject* target) const;

    QPointer<QWidget> window_;
};

}  // namespace tavex::mainwindow

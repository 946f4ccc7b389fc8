#pragma once
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

class QToolButton;

namespace tavex::widgets {

// The spin control beside a numeric text box: two arrow buttons that only report clicks. The value
// lives in the box; Min and Max bound it, Increment is the step and Tag the step kind ("1" whole
// steps, "10" steps of tenths). The panel's handlers do the stepping (see StepUpDownBox).
class UpDownControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(QString Tag READ Tag WRITE SetTag)
    Q_PROPERTY(int Value READ Value WRITE SetValue)

  public:
    explicit UpDownControl(QWidget* parent = nullptr);

    int Min() const { return min_; }
    void SetMin(int value) { min_ = value; }
    int Max() const { return max_; }
    void SetMax(int value) { max_ = value; }
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = value; }
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }
    void SetRange(int min, int max, int increment) {
        min_ = min;
        max_ = max;
        increment_ = increment;
    }

    // Only the weather field keeps this in step with its box; nothing else reads it.
    int Value() const { return value_; }
    void SetValue(int value) { value_ = value; }

    QLineEdit* BuddyControl() const { return buddy_; }
    void SetBuddyControl(QLineEdit* box) { buddy_ = box; }

    // One click's step in the unit of the box: Increment, or Increment tenths when Tag is "10".
    double Step() const;

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

  signals:
    void UpClick();
    void DownClick();

  private:
    int min_ = 0;
    int max_ = 10;
    int increment_ = 1;
    QString tag_;
    int value_ = 0;
    QPointer<QLineEdit> buddy_;
    QToolButton* up_;
    QToolButton* down_;
};

// A text box with its up/down control beside it, for panels that lay their fields out in rows.
class UpDownBox : public QWidget {
    Q_OBJECT
  public:
    UpDownBox(const QString& boxName, const QString& upDownName, QWidget* parent = nullptr);
    QLineEdit* Box() const { return box_; }
    UpDownControl* UpDown() const { return upDown_; }

  private:
    QLineEdit* box_;
    UpDownControl* upDown_;
};

}  // namespace tavex::widgets

#include "widgets/up_down_control.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavex::widgets {

namespace {
QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // The box keeps the focus: clicking an arrow must not take it away from the field being stepped.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(16);
    return button;
}
}  // namespace

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(Qt::UpArrow, this)), down_(MakeArrow(Qt::DownArrow, this)) {
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(up_, &QToolButton::clicked, this, &UpDownControl::UpClick);
    connect(down_, &QToolButton::clicked, this, &UpDownControl::DownClick);
}

double UpDownControl::Step() const {
    return tag_ == QLatin1String("10") ? increment_ / 10.0 : static_cast<double>(increment_);
}

UpDownBox::UpDownBox(const QString& boxName, const QString& upDownName, QWidget* parent)
    : QWidget(parent), box_(new QLineEdit(this)), upDown_(new UpDownControl(this)) {
    box_->setObjectName(boxName);
    upDown_->setObjectName(upDownName);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(box_);
    layout->addWidget(upDown_);
    // The up/down control takes the height of its box, whatever the font: its arrows share it, and
    // the field stays as high as the box in a taller row.
    for (QToolButton* arrow : {upDown_->UpButton(), upDown_->DownButton()}) arrow->setMinimumHeight(1);
    upDown_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // A box of fixed width keeps its control beside it in a wider cell.
    layout->setAlignment(Qt::AlignLeft);
}

}  // namespace tavex::widgets

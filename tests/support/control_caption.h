#pragma once
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QString>

namespace tavex::test {

// What a captioned control shows: a frame's title, a label's or a button's text.
inline QString CaptionOf(const QObject* control) {
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return QStringLiteral("<no caption>");
}

}  // namespace tavex::test

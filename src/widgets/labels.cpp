/*
 * Builds named labels as children of the parent, which then deletes them; the overload with a
 * place goes through the one with a caption.
 */
#include "widgets/labels.h"

#include <QLabel>

namespace tavex::widgets {

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& geometry) {
    QLabel* label = MakeLabel(parent, name);
    label->setGeometry(geometry);
    return label;
}

}  // namespace tavex::widgets

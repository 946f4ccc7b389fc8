#pragma once
#include <QRect>
#include <QString>
#include <string>

class QLabel;
class QWidget;

namespace tavex::widgets {

// Texts of the code are UTF-8.
inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Places given in twips (15 to a pixel), as the hand-laid windows were designed.
inline QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// A label named for its control that shows its text as plain text (device and database texts are
// never read as markup): with a caption, or empty at a place.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption = QString());
QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& geometry);

}  // namespace tavex::widgets

#pragma once
#include <QDialog>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string>

namespace tavex::plugin {

// The registration windows keep the places they were designed with, in twips, 15 to a pixel.
inline QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A control of `parent` at its designed place.
template <class Control>
Control* Placed(QWidget* parent, int left, int top, int width, int height) {
    auto* control = new Control(parent);
    control->setGeometry(Twips(left, top, width, height));
    return control;
}

// A window of fixed size with a title bar and a close button; `extra` adds flags such as staying on top.
inline void SetUpFixedDialog(QDialog& dialog, const char* name, int widthTwips, int heightTwips,
                             Qt::WindowFlags extra = {}) {
    dialog.setObjectName(name);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | extra);
    dialog.setFixedSize(widthTwips / 15, heightTwips / 15);
}

}  // namespace tavex::plugin

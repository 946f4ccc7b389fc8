#pragma once
#include <QDialog>
#include <QRect>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <string>

#include "widgets/labels.h"

namespace tavex::plugin::registration::ui {

using widgets::Q;
// The registration windows keep the places they were designed with, in twips, 15 to a pixel.
using widgets::Twips;

// A control of `parent` at its designed place.
template <class Control>
Control* Placed(QWidget* parent, int left, int top, int width, int height) {
    auto* control = new Control(parent);
    control->setGeometry(Twips(left, top, width, height));
    return control;
}

// How much wider than placed `control` must be to show its text whole (0 when it fits).
inline int MissingWidth(const QWidget& control) {
    return std::max(0, control.sizeHint().width() - control.width());
}

// Makes `control` wider by `extra` pixels, its left edge staying.
inline void Widen(QWidget& control, int extra) {
    if (extra > 0) control.resize(control.width() + extra, control.height());
}

// Makes `control` as high as its style needs where the design made it lower.
inline void FitHeight(QWidget& control) {
    const int needed = control.minimumSizeHint().height();
    if (control.height() < needed) control.resize(control.width(), needed);
}

// Moves `control` right by `extra` pixels.
inline void ShiftRight(QWidget& control, int extra) {
    if (extra > 0) control.move(control.x() + extra, control.y());
}

// A window of fixed size with a title bar and a close button; `extra` adds flags such as staying on top.
inline void SetUpFixedDialog(QDialog& dialog, const char* name, int widthTwips, int heightTwips,
                             Qt::WindowFlags extra = {}) {
    dialog.setObjectName(name);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | extra);
    dialog.setFixedSize(widthTwips / 15, heightTwips / 15);
}

}  // namespace tavex::plugin::registration::ui

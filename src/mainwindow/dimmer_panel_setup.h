#pragma once
#include <QString>

#include "editing/combo_fillers.h"  // TextLookup

class QWidget;

namespace tavex::mainwindow {

// Sets the parts of the dimmer panel that differ between the kinds "LMD", "HEA", "LDA" and "DIU"
// that share it: the limits, dim-time, DALI status and heating frames, the captions and units of
// the two limit rows and the ranges of their up/down controls. What a kind does not set stays as the
// previous kind left it. Controls are found by name below root; another kind does nothing.
void SetUpDimmerPanel(QWidget* root, const QString& kind,
                      const editing::TextLookup& text = editing::CurrentUiText);

}  // namespace tavex::mainwindow

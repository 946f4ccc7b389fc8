#pragma once
#include <QString>

#include "values/clamp_text.h"  // kOneDecimalMode, kWholeNumberMode

class QLineEdit;

namespace tavex::widgets {

class UpDownControl;

// Brings text into the range of upDown and writes it into box, disabled while it is written so that
// the box's own change handler ignores the write. A text that is empty or not a number counts as
// "1". One-decimal mode writes the value with one decimal, but leaves a box alone that already holds
// the value ("1,50" stays "1,50"); whole-number mode writes the text itself unless it is clamped.
// A number too large to handle puts Max into the box.
// The one-decimal text is written with decimalSeparator.
void ClampUpDownText(QString text, QLineEdit* box, UpDownControl* upDown, int mode, QChar decimalSeparator);

// One click of an up (direction +1) or down (-1) control: the box's value plus or minus the control's
// step, clamped into the box as above.
void StepUpDownBox(QLineEdit* box, UpDownControl* upDown, int direction, int mode, QChar decimalSeparator);

}  // namespace tavex::widgets

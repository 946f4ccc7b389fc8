#pragma once
#include <functional>

class QWidget;

namespace tavex::editors {

// The input-error box: "Eingabefehler", an empty line, "Bitte Eingabe wiederholen", titled with the
// program and the device being edited. Replaceable, so that tests see the report instead of a
// modal box.
using InputErrorReporter = std::function<void(QWidget* control)>;
void ReportInputError(QWidget* control);
// Installs `reporter` (an empty one restores the box) and returns the previous one.
InputErrorReporter SetInputErrorReporter(InputErrorReporter reporter);

}  // namespace tavex::editors

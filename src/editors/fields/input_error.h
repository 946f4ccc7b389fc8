#pragma once
#include <functional>

class QWidget;

namespace tavex::model {
struct ModelState;
}

namespace tavex::editors {

// The input-error box: "Eingabefehler", an empty line, "Bitte Eingabe wiederholen", titled with the
// program and the device of `context`. Replaceable, so that tests see the report instead of a
// modal box.
using InputErrorReporter = std::function<void(QWidget* control)>;
void ReportInputError(const model::ModelState& context, QWidget* control);
// Installs `reporter` (an empty one restores the box) and returns the previous one.
InputErrorReporter SetInputErrorReporter(InputErrorReporter reporter);

}  // namespace tavex::editors

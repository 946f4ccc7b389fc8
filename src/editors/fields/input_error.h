#pragma once

class QWidget;

namespace tavex::model {
struct ModelState;
}

namespace tavex::editors::inline fields {

inline constexpr const char* kInputErrorText = "Eingabefehler\r\n\r\nBitte Eingabe wiederholen";

// The input-error box: "Eingabefehler", an empty line, "Bitte Eingabe wiederholen", titled with the
// program and the device of `context`.
void ReportInputError(const model::ModelState& context, QWidget* control);

}  // namespace tavex::editors::inline fields

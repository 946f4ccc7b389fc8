#pragma once
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editors/fields/choice_field.h"
#include "editors/fields/number_field.h"
#include "widgets/combo_fillers.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace tavex::widgets {
class UpDownControl;
}

namespace tavex::editors::inline fields {

// The controls of a position row: a combo of position choices, a value box (%) and a rotation box
// (degrees) with their up/down controls and unit labels.
struct PositionRowControls {
    QComboBox* combo = nullptr;
    std::array<QLineEdit*, 2> boxes{};  // value, rotation
    std::array<widgets::UpDownControl*, 2> upDowns{};
    std::array<QWidget*, 2> units{};
};

// A position row over one setting-text entry. The combo works as a ChoiceField whose entry `freeCode`
// (Position) takes its text from the two boxes; the boxes, their up/down controls and units are
// enabled only while the combo stands there. The show fills the boxes with the whole numbers of a
// Position text and leaves them empty otherwise; picking Position first gives an empty box "0",
// written as the program's own write. An edit of either box stores the Position text of both,
// compared as text, and marks the combo and both boxes. The row counts as changed while its code or
// its text differs from the device's; how the show and a pick mark the boxes is the spec's.
struct PositionRowSpec {
    EntryRef entry;
    CodeRef code;
    widgets::ComboFiller fill;
    std::vector<int> extraTexts;  // fixed entries after the filled ones (such as "Automatic")
    std::vector<int> codes;       // codes by list position, where they are not the positions
    int freeCode = 4;
    int userDefined = 5;
    std::function<int(const std::string& value)> decode;
    std::function<std::string(int code)> encode;  // the texts of the fixed entries but Position
    StepFrom step = StepFrom::Text;
    // How the show marks the two boxes: by the row's difference while at Position, by the row's
    // difference whatever the choice, or by the entry's text alone.
    enum class ShownBoxMarks { RowAtPosition, Row, Text };
    ShownBoxMarks shownBoxMarks = ShownBoxMarks::RowAtPosition;
    // Whether the show marks the combo by its code alone (the row still counts its text).
    bool showMarksCodeOnly = false;
    // Whether a pick away from Position on a differing row leaves the boxes' marks as they are.
    bool keepBoxMarksOffPosition = false;
};

}  // namespace tavex::editors::inline fields

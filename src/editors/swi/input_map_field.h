#pragma once
#include <array>
#include <optional>
#include <string>

#include "editors/fields/field.h"
#include "values/map_input.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace tavex::editors::swi {

// The controls of the input mapping: per input A to H its box "E1" to "E8", its letter and its two
// lines; the warning for more than two ticked inputs, the map display and the two input selectors
// (the input of the first and of the second command).
struct InputMapControls {
    std::array<QCheckBox*, 8> boxes{};
    std::array<QLabel*, 8> letters{};
    std::array<std::array<QFrame*, 2>, 8> lines{};
    QLabel* warning = nullptr;
    QLineEdit* display = nullptr;
    std::array<QComboBox*, 2> selectors{};
};

// The input map ("UCPTmapInput") of the shown SWI or SRC block: its text, the working flags in the
// kind's flag tables and the controls above. A tick or a selector pick re-derives the flags, rebuilds
// the text and counts it changed while it differs from the device's text.
class InputMapField : public Field {
    Q_OBJECT
  public:
    InputMapField(PanelBase& panel, InputMapControls controls);

    void Show() override;
    // The handler of a click on box `input` (0 to 7).
    void BoxClicked(int input);
    // The handler of a pick in selector `selector` (0 or 1), also of a pick of the entry it showed.
    void SelectorPicked(int selector);

    // The working flags of the shown block, nullopt outside the SWI and SRC tables.
    std::optional<values::MapInputFlags> WorkingFlags() const;
    // Writes the working flags of the shown block.
    void SetWorkingFlags(const values::MapInputFlags& flags) const;
    // Shows a map text in the display: its two halves three blanks apart.
    void ShowMapText(const std::string& text) const;
    // Fills both selectors from the working flags and leaves them enabled.
    void RefillSelectors() const;

  private:
    void FillSelectors(const values::MapInputFlags& flags) const;
    void DrawLines(int input, bool assigned) const;
    // Rebuilds entry 0 from the working flags, compares it with the device's text and shows it.
    void StoreMapText() const;

    InputMapControls c_;
};

}  // namespace tavex::editors::swi

#pragma once
#include <array>

#include "editors/fields/field.h"
#include "values/input_function.h"

class QComboBox;
class QLineEdit;

namespace tavex::editors::swi {

class InputMapField;

// The input-function selector: the preset the block's commands and map amount to, and, when the
// user chooses one, that preset applied to the block: its ten commands through their own selectors,
// the map, the short push time and the output type.
struct InputFunctionControls {
    QComboBox* selector = nullptr;
    std::array<QComboBox*, 10> commands{};  // first command's five events, then the second's
    QLineEdit* shortPush = nullptr;         // the box of "UCPTshrtPshTm"
    InputMapField* map = nullptr;
};

class InputFunctionField : public Field {
    Q_OBJECT
  public:
    InputFunctionField(PanelBase& panel, InputFunctionControls controls);

    void Show() override;
    // The handler of a choice in the selector, also of the entry it showed.
    void Chosen();

  private:
    void ApplyInputFunction(values::InputFunction function);
    void ApplyShortPushTime(values::PresetTimeStep step);
    void ApplyMap(values::PresetMapStep step, const std::string& mapBefore);
    // The working input-function cell of the shown block's kind.
    std::int32_t* WorkingFunction(std::int32_t* device) const;

    InputFunctionControls c_;
};

}  // namespace tavex::editors::swi

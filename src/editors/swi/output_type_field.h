#pragma once
#include <array>
#include <cstdint>

#include "editors/fields/field.h"

class QLineEdit;
class QRadioButton;

namespace tavex::editors::swi {

// Record a new output type (SNVT index 95 or 117) for the shown push-button (SWI) or radio input
// (SRC) block: the working type, the type text of "SCPTnvType", NvSnvtId, and Changed with the
// count by comparing with the device's type. Only the model changes; the save applies the type.
// Any other type, or a block of another kind, changes nothing; the result says whether it recorded.
bool SetSwiNvType(const ShownBlock& shown, std::int16_t type);
bool SetSrcNvType(const ShownBlock& shown, std::int16_t type);
// The one of the two for the shown block's kind.
bool SetShownNvType(const ShownBlock& shown, std::int16_t type);

// The output type options "Switch (95)" and "Setting (117)" with the type caption beside them.
class OutputTypeField : public Field {
    Q_OBJECT
  public:
    OutputTypeField(PanelBase& panel, std::array<QRadioButton*, 2> options, QLineEdit* caption);

    void Show() override;
    // The handler of option `index` being chosen.
    void Chosen(int index);

  private:
    std::array<QRadioButton*, 2> options_;
    QLineEdit* caption_;
};

}  // namespace tavex::editors::swi

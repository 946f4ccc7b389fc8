#pragma once
#include <array>

#include "editors/fields/field.h"

class QComboBox;
class QLabel;

namespace tavex::editors::lmd {

// The two selectors over a block's look-up text: the logic function (prioritisation or one of six
// two-input functions, "user defined" for a text none of them writes) and, for a logic function,
// which input gives the percent value. The caption before the second selector tells which of its
// two meanings it has. A pick of a function writes its pattern with the standard input; a pick of
// the input kind rewrites the input digit of the working text. Both compare the text with the
// device's; a device text no function writes comes back only with "user defined".
struct LookUpTabSpec {
    EntryRef entry;
    CodeRef function;   // LogicChoice pair
    CodeRef inputKind;  // InputKind pair
};

class LookUpTabField : public Field {
    Q_OBJECT
  public:
    LookUpTabField(PanelBase& panel, std::array<QComboBox*, 2> boxes, QLabel* caption, LookUpTabSpec spec);

    void Show() override;
    void FunctionPicked();
    void InputKindPicked();

  private:
    // Enables or disables the input-kind selector and its caption and words the caption for `choice`.
    void EnableInputKind(bool on, int choice);
    void DropUserDefined();
    void MarkBoxes(bool first, bool second);

    std::array<QComboBox*, 2> boxes_;
    QLabel* caption_;
    LookUpTabSpec spec_;
};

}  // namespace tavex::editors::lmd

#pragma once
#include "editors/fields/field.h"

class QCheckBox;

namespace tavex::editors::inline fields {

// A check box over a switch-state entry ("ST_ON" checked, "ST_OFF" not). The value counts as changed
// while the check state differs from the device's, so two clicks, or a click on a value a save could
// not write, never leave the flag out of step; a state equal to the device's keeps the device's text.
class CheckField : public Field {
    Q_OBJECT
  public:
    CheckField(PanelBase& panel, QCheckBox* box, EntryRef entry);

    void Show() override;
    void Toggled(bool checked);

  private:
    QCheckBox* box_;
    EntryRef entry_;
};

}  // namespace tavex::editors::inline fields

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "editors/fields/field.h"
#include "widgets/combo_fillers.h"

class QComboBox;
class QLineEdit;

namespace tavex::editors::inline fields {

// A combo box over a code of a value-table pair whose one "value" entry carries a number, edited in
// a box beside the combo (a state "SET_STATE 50.0 0.00" shows "Value" and 50). The box, its up/down
// control and its unit are usable only while the value entry is chosen; otherwise the box is empty.
// The combo is marked, and the entry counts as changed, while its code differs from the device's,
// or, both being the value entry, while the texts differ; the box is marked only in the value case.
// A pick of another entry keeps the box's number for a later pick of the value entry (unless
// `emptiesBox` says otherwise); a box without a number gets "1" when the value entry is picked.
// Every pick counts, also a pick of the entry already chosen, which writes its text anew.
struct SettingChoiceSpec {
    EntryRef entry;
    CodeRef code;
    widgets::ComboFiller fill;
    int userDefined = 0;  // the code of "user defined": the number of filled entries
    int valueCode = 0;    // the entry whose number the box holds
    std::function<int(const std::string& value)> decode;
    // The text a pick writes; boxText is the box's number for the value entry.
    std::function<std::string(int code, const QString& boxText)> encode;
    // The box's number for a stored text of the value entry.
    std::function<QString(const std::string& value)> boxValue;
    // Whether a pick of another entry empties the box (where set and true).
    std::function<bool()> emptiesBox;
};

class SettingChoiceField : public Field {
    Q_OBJECT
  public:
    // valueControls: the box first, then its up/down control and unit, switched together.
    SettingChoiceField(PanelBase& panel, QComboBox* combo, QLineEdit* box,
                       std::vector<QWidget*> valueControls, SettingChoiceSpec spec);

    void Show() override;
    // The handler of a pick (also of the entry already chosen).
    void Picked();

  private:
    void EnableValue(bool on);
    void MarkBoth(int code, int device, const model::CpEntry& entry);

    QComboBox* combo_;
    QLineEdit* box_;
    std::vector<QWidget*> valueControls_;
    SettingChoiceSpec spec_;
};

}  // namespace tavex::editors::inline fields

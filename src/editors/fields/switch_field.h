#pragma once
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "editors/fields/field.h"
#include "model/editing_protocol.h"

class QCheckBox;

namespace tavex::editors::inline fields {

class NumberField;

// How a check box switches a number box on and off.
struct SwitchSpec {
    // Whether a stored value shows the box on. A value shown off keeps its text until a click.
    std::function<bool(const std::string& value)> isOn;
    std::string offValue = "0";                          // what the entry holds while the box is off
    QString onText = QStringLiteral("1");                // what an empty box gets when switched on
    model::CompareAs compare = model::CompareAs::Whole;  // how a click's value is compared
};

// A check box that switches the number box of `number` on (enabled, holding a number) and off
// (disabled, empty, the entry holding the off value). The check box carries the number's change
// mark. Bind it after its number field: its show decides what the number's show wrote.
class SwitchField : public Field {
    Q_OBJECT
  public:
    SwitchField(PanelBase& panel, QCheckBox* check, NumberField* number, SwitchSpec spec);

    void Show() override;
    // Further controls enabled and disabled with the box (a row's captions).
    void AlsoEnable(std::initializer_list<QWidget*> controls);

  private:
    void Clicked(bool on);
    void SetOn(bool on);

    QCheckBox* check_;
    NumberField* number_;
    SwitchSpec spec_;
    std::vector<QWidget*> followers_;
};

}  // namespace tavex::editors::inline fields

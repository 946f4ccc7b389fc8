#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "editors/fields/field.h"
#include "model/editing_protocol.h"
#include "values/clamp_text.h"
#include "values/working_text.h"

class QLineEdit;

namespace tavex::widgets {
class UpDownControl;
}

namespace tavex::editors::inline fields {

// How an up/down click finds its start.
enum class StepFrom {
    Text,           // the box's text as it stands (StepUpDownBox)
    Rounded,        // the box's value rounded to a whole number, then the control's Increment
    Tenths,         // the box's value plus or minus a tenth of the control's Increment, whatever its Tag
    TenthsCutDown,  // as Tenths, but Down first cuts the value to one decimal (2.57 down gives 2.4)
};

// A number box (with its up/down control, where it has one) over one entry.
struct NumberSpec {
    EntryRef entry;
    values::StoreAs store = values::StoreAs::AsTyped;   // how the box's text becomes Value
    model::CompareAs compare = model::CompareAs::Text;  // how Value is compared with the device's
    bool showWhole = false;                             // a value kept with decimals is shown in whole units
    int mode = values::kWholeNumberMode;                // kOneDecimalMode where the box takes tenths
    StepFrom step = StepFrom::Text;
    bool allowSign = false;  // a leading "-" is a key
    // The text the box holds for what was typed: without an up/down control its own range, with one
    // the form of the number once it is in range.
    std::function<QString(const QString& typed)> normalize;
    // The value a stored text stands for (a grid, a floor): applied to the working text before it is
    // stored; a step shows its result in the box.
    std::function<std::string(const std::string& working)> adjust;
    // Whether a typed text is brought into the up/down control's range in the box; false where the
    // store decides the range itself (the box keeps what was typed, a click still clamps).
    bool clampTyped = true;
    // How the show writes the value (default: as stored, or whole with showWhole).
    std::function<QString(const std::string& value)> display;
    // The stored text for the box's text, where `store` does not say it (a value inside a longer
    // text, a position row's one text from two boxes, a range of its own); compared as `compare`.
    // nullopt stores nothing: the edit failed and was reported.
    std::function<std::optional<std::string>(const QString& boxText)> compose;
    // The box shows part of a text another field owns: that field's show writes the box.
    bool shownByOwner = false;
    // Runs after every store (checks across fields).
    std::function<void()> stored;
    // With an up/down control: what a text that is no number stands for before it is brought into
    // range (empty: the clamp's own "1"), when the edit ends.
    QString replacement;
    // What a box left empty shows, where the range check would show it otherwise (the short push
    // time shows "1", not "1.0"); it is then brought into range as typed.
    QString emptied;
};

// A stored value shown in whole units as the pattern "0" writes it, halves away from zero (60.5 shows
// 61); a text that is no number is shown as it is. For NumberSpec::display.
QString WholeRoundedText(const std::string& value);

// The life of a number box: the digit filter sees every edit; a number is brought into range, stored
// and compared at once. An emptied box, a lone "-" and a lone decimal mark are kept as typed while
// the user types, so the next keys build the number meant; when the edit ends (the box left, Enter,
// a command that reads or saves the values) what is left becomes what the box's rule makes of it and
// is stored. The end of an edit stores the box's text again only after it was edited, so a stored
// value the box shows rounded (2.5 shown as 2) is never rewritten by a mere visit.
class NumberField : public Field {
    Q_OBJECT
  public:
    NumberField(PanelBase& panel, QLineEdit* box, widgets::UpDownControl* upDown, NumberSpec spec);

    void Show() override;
    // Stores the box's text as the spec says (the panel's writer for this box).
    void Store();
    // Stores a value the panel decided itself, compares (as the spec says, or as `compare`) and
    // marks. Returns whether the entry now differs from the device's.
    bool StoreValue(std::string value);
    bool StoreValue(std::string value, model::CompareAs compare);
    // The shown block's entry, or nullptr.
    model::CpEntry* ShownEntry() const;
    bool Edited() const { return edited_; }

    QLineEdit* Box() const { return box_; }

  private:
    void Changed();
    void Stepped(int direction);
    void EditEnded();
    void BringIntoRange();

    QLineEdit* box_;
    widgets::UpDownControl* upDown_;
    NumberSpec spec_;
    bool edited_ = false;
};

}  // namespace tavex::editors::inline fields

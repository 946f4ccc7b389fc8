#pragma once
#include <functional>
#include <optional>
#include <string>

#include "editors/fields/field.h"
#include "model/model_state.h"

class QAbstractButton;

namespace tavex::editors::inline fields {

// One flag of a value-table pair of flags: the current side to write and the device side to compare.
struct FlagCell {
    bool* current = nullptr;
    bool device = false;
};
using FlagRef = std::function<std::optional<FlagCell>(const ShownBlock&)>;

// Item `item` of a flag pair at the shown block; nullopt when the block lies outside the pair.
template <class Pair>
FlagRef PairFlag(Pair model::ValueTables::*pair, int item) {
    return [pair, item](const ShownBlock& shown) -> std::optional<FlagCell> {
        if (!shown.context || !Pair::InRange(shown.slot, shown.block, item)) return std::nullopt;
        Pair& p = shown.context->Pairs.*pair;
        return FlagCell{&p.Current(shown.slot, shown.block, item), p.Device(shown.slot, shown.block, item)};
    };
}

// A check box or an option button over one flag of a flag text (one flag per input, the whole text
// in one entry).
struct FlagSpec {
    EntryRef entry;
    FlagRef flag;
    // The entry's text made from the current flags of the shown block.
    std::function<std::string(const ShownBlock&)> build;
    // The flag value the control stands for when checked: a check box and a "set" option stand for
    // true, the option beside a "set" option for false.
    bool checkedMeans = true;
    // The show writes the text the flags make, so a device text in another form counts as one change.
    bool rebuildOnShow = false;
};

// The control is checked while the flag holds checkedMeans and marked while the flag differs from the
// device's; an option that is not selected is never marked. A click sets the flag, rebuilds the
// entry's text and compares it with the device's text.
class FlagField : public Field {
    Q_OBJECT
  public:
    FlagField(PanelBase& panel, QAbstractButton* button, FlagSpec spec);

    void Show() override;

  private:
    void Toggled(bool checked);

    QAbstractButton* button_;
    FlagSpec spec_;
};

}  // namespace tavex::editors::inline fields

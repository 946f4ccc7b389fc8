#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "editors/fields/field.h"

class QRadioButton;

namespace tavex::editors::lmd {

// A 16-bit type cell of a value-table pair: the current side to write, the device side to compare.
struct TypeCell {
    std::int16_t* current = nullptr;
    std::int16_t device = 0;
};

// Two options over the type of a block's output network variable. A pick only records the choice
// in the model: the pair's current side, the type entry's text, the block's NvSnvtId, the flag and
// the count; the save sets the type in LNS (and drops the variable's stored display format when the
// type really changes). The options are usable only while the variable has no bindings.
struct NvTypeOptionsSpec {
    EntryRef entry;  // "SCPTnvType" of the variable; nullptr for a kind without the options
    std::array<int, 2> types;
    std::function<std::optional<TypeCell>(const ShownBlock&)> cell;
    // What the panel shows beside the options after a show and after a pick (may be empty).
    std::function<void(const ShownBlock&, int type)> shownType;
    std::function<void(const ShownBlock&, int type)> pickedType;
};

class NvTypeOptionsField : public Field {
    Q_OBJECT
  public:
    NvTypeOptionsField(PanelBase& panel, std::array<QRadioButton*, 2> options, NvTypeOptionsSpec spec);

    void Show() override;
    void Picked(int option);

  private:
    void Select(int option);
    void MarkOptions(int selected, bool changed);

    std::array<QRadioButton*, 2> options_;
    NvTypeOptionsSpec spec_;
};

}  // namespace tavex::editors::lmd

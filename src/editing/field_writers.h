#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "model/device_model.h"
#include "model/editing_protocol.h"

class QLineEdit;
class QWidget;

namespace tavex::editing {

// How a panel writer turns a box's text into the working text it stores in CpEntry::Value.
enum class StoreAs {
    WholeNumber,  // the value rounded (half to even), in decimal; a text that is no number as typed
    OneDecimal,   // pattern "0.0" with the language's DecimalSeparator; a text that is no number as typed
    AsTyped,      // unchanged, but a number with the language's DecimalSeparator (",5" -> "0,5")
};

// How the stored Value is compared with DeviceValue (the editing protocol lives with the model).
using model::CompareAs;

// The working text for a box text, with the panel's decimal mark.
std::string WorkingText(std::string_view boxText, StoreAs store, char decimalSeparator);

// A position setting: "SET_STATE ", the value as one-decimal text, a blank, the rotation as
// two-decimal text ("0.00"). A text that is no number counts as 0.
std::string PositionSettingText(std::string_view valueText, std::string_view rotationText,
                                char decimalSeparator);

using model::SameAsDevice;

// The editing protocol for one entry of the selected module of `m`: stores value in Value, compares
// it with DeviceValue, flips Changed (0 -> -1 counts one more change, -1 -> 0 one less, through
// UpdateChangeCount) and returns the mark for its controls: -1 when it differs from the device, 0
// when it does not.
std::int16_t StoreWorkingValue(model::ModelState& m, model::CpEntry& entry, std::string value,
                               CompareAs compare);

// StoreWorkingValue, then MarkChanged with the result on every control of `marked` (null ones are
// skipped). Returns the mark.
std::int16_t StoreAndMark(model::ModelState& m, model::CpEntry& entry, std::string value, CompareAs compare,
                          std::initializer_list<QWidget*> marked);

// The plainest writer: the text of `box` stored as `store` (with `decimalSeparator`) in `entry`,
// compared as `compare`, and `box` marked. A null box changes nothing and returns 0.
std::int16_t WriteBoxField(model::ModelState& m, model::CpEntry& entry, const QLineEdit* box, StoreAs store,
                           CompareAs compare, char decimalSeparator);

// One row of a block writer's table: the box index it serves, the entry position kN in the block's
// record, how it is stored and compared.
struct FieldRow {
    int Index;
    int Entry;
    StoreAs Store;
    CompareAs Compare;
};

// The row for a box index; nullptr when the table has none (the writer then does nothing).
const FieldRow* FindFieldRow(std::span<const FieldRow> rows, int index);

// A table-driven writer for numbered boxes (boxBase(index), e.g. "txtSBC(3)") found below `panel`:
// the row of `index` stores the box's text in block.Entries[row.Entry] and marks the box. An index
// without a row, a missing box or an entry position outside the record changes nothing. Returns
// whether a row was written.
bool WriteTableField(model::ModelState& m, QWidget* panel, const char* boxBase, model::BlockRecord& block,
                     std::span<const FieldRow> rows, int index, char decimalSeparator);

}  // namespace tavex::editing

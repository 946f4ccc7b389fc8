#pragma once
#include <cstdint>
#include <string_view>

#include "model/device_model.h"
#include "model/model_state.h"
#include "save/failed_writes.h"
#include "save/save_state.h"

namespace tavex::save {

// The two types a block kind's output network variable may take.
struct NvTypeChoice {
    std::int16_t FirstType;
    std::string_view FirstName;
    std::int16_t SecondType;
    std::string_view SecondName;
};
inline constexpr NvTypeChoice kHeaNvTypes{95, "SNVT_switch", 81, "SNVT_lev_percent"};
inline constexpr NvTypeChoice kLdaNvTypes{95, "SNVT_switch", 83, "SNVT_state"};
inline constexpr NvTypeChoice kSwitchNvTypes{95, "SNVT_switch", 117, "SNVT_setting"};

// The type step of one HEA, LDA, SRC or SWI block: writes the type entry ("SCPTnvType"), then gives
// the block's network variable (item NvIndex of the device interface's variables) the type that the
// pair's current side holds. The type is set only after the entry was written (or needed no write);
// when it really changes, that variable's stored display format is removed as well. With data points
// and a changed entry the type name is set too.
// - LNS refuses the change because the variable is bound: the binding message is shown, and the
//   entry and the pair's current side go back to the device's type; the variable is not touched.
// - Any other failure of the entry, the type or the type name is noted in `failures`; the entry
//   stays changed (so it is counted and written again by the next save) and the pair's device side
//   keeps the type the variable has. When the type could not be set after the entry was written,
//   the entry is written back to the text of the variable's present type first.
// A current type that is neither of the kind's two leaves the variable and the pair alone.
void SaveNvType(SaveState& s, const model::ModelState& m, model::BlockRecord& record, model::CpEntry& entry,
                std::int16_t& current, std::int16_t& device, const NvTypeChoice& types,
                FailedWrites& failures);

}  // namespace tavex::save

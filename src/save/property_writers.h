#pragma once
#include <cstdint>
#include <string>

#include "model/device_model.h"
#include "save/save_state.h"

namespace tavex::save {

enum class WriteStatus {
    Unchanged,  // the entry was not marked changed; nothing was written
    Written,    // LNS took the value; the entry is no longer changed
    Refused,    // LNS refused a network-variable type change (low word 1257); the entry stays changed
    Failed,     // any other failure; the entry stays changed
};

struct WriteResult {
    WriteStatus Status = WriteStatus::Unchanged;
    std::uint32_t ErrorNumber = 0;
    std::string ErrorDescription;

    bool Ok() const { return Status == WriteStatus::Unchanged || Status == WriteStatus::Written; }
};

// Writes the working text of a changed entry (Changed -1) to LNS: index 0 the whole value, n (1 or
// more) element n of an array property. With UseDataPoints the value goes through the property's
// data point, otherwise through the property itself. Always blinks the write indicator and lets
// pending window messages run first.
// After a write that LNS took, DeviceValue holds the text LNS reads back (the written text when the
// read-back fails), Value equals it and Changed is 0. After a failure the entry keeps its Value and
// stays changed, and DeviceValue holds what LNS still has (unchanged when that cannot be read), so
// nothing looks saved that is not in LNS. Nothing is shown; the caller reports failures.
WriteResult WriteParameter(SaveState& s, model::CpEntry& entry, int index, bool useDataPoints);

// Writes bytes 0 to 3 of RawValue of a changed entry as the property's raw value (index must be 0)
// and reads them back into DeviceRawValue. Blinks the indicator; lets no messages run. A failure
// leaves the entry changed, with DeviceRawValue as LNS still holds it.
WriteResult WriteRawParameter(SaveState& s, model::CpEntry& entry, int index, bool useDataPoints);

}  // namespace tavex::save

#pragma once
#include <cstdint>

#include "model/device_model.h"

namespace tavex::editors {

// The end of every edit whose comparison the panel makes itself (codes of a value-table pair, check
// states, rounded numbers): flips the entry's Changed flag to match `differs`, counts the flip with
// UpdateChangeCount and returns the mark for the entry's controls (-1 when it differs, else 0).
std::int16_t TrackDifference(model::CpEntry& entry, bool differs);

}  // namespace tavex::editors

#pragma once
// The editing protocol, once for every field: store the working text, compare it with the device's,
// flip Changed on every change of the comparison and count each flip. Flags are only ever decided by
// comparing with the device value, so a value that returns to the device's counts back.
#include <cstdint>
#include <string>

#include "model/device_model.h"

namespace tavex::model {

struct ModelState;

// How a stored Value is compared with DeviceValue.
enum class CompareAs {
    Text,     // exact, letter case included
    Number,   // both read as numbers and compared in single precision; when either is no number the
              // texts are compared exactly
    Whole,    // both read as numbers and rounded to whole numbers; texts that are no numbers as texts
    Setting,  // a text of words and numbers (a setting text): word by word, numbers as numbers in
              // single precision whatever decimal mark either side uses (values::SameValueText)
};

// Whether entry.Value equals entry.DeviceValue in the given mode.
bool SameAsDevice(const CpEntry& entry, CompareAs compare);

// Sets Changed to match `differs` (-1 differs, 0 not) and counts a flip with UpdateChangeCount for
// the module in `slot` (-1: the device level). Returns `differs`.
bool TrackDifference(ModelState& m, CpEntry& entry, bool differs, std::int32_t slot);

// Stores `value` in Value, compares as `compare` and tracks the difference. Returns whether the entry
// now differs from the device.
bool StoreWorkingValue(ModelState& m, CpEntry& entry, std::string value, CompareAs compare,
                       std::int32_t slot);

}  // namespace tavex::model

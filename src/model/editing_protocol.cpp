/*
 * Keeps an entry's working text, its Changed flag and the model's change count in step. An edit
 * enters at StoreWorkingValue, is judged by SameAsDevice and ends in TrackDifference, which alone
 * here touches flag and count.
 */
#include "model/editing_protocol.h"

#include <optional>

#include "model/change_count.h"
#include "values/number_text.h"

namespace tavex::model {

bool SameAsDevice(const CpEntry& entry, CompareAs compare) {
    if (compare == CompareAs::Number) {
        const auto working = values::ReadNumber(entry.Value);
        const auto device = values::ReadNumber(entry.DeviceValue);
        // A device text that is no number cannot be compared as one; the texts decide.
        if (working && device) return static_cast<float>(*working) == static_cast<float>(*device);
    }
    // "20.4" against "20" is equal here, as both round to 20, but differs as Number.
    if (compare == CompareAs::Whole) {
        const std::optional<std::int32_t> working = values::ReadWholeNumber(entry.Value);
        const std::optional<std::int32_t> device = values::ReadWholeNumber(entry.DeviceValue);
        if (working && device) return *working == *device;
    }
    if (compare == CompareAs::Setting) return values::SameValueText(entry.Value, entry.DeviceValue);
    return entry.Value == entry.DeviceValue;
}

bool TrackDifference(ModelState& m, CpEntry& entry, bool differs, std::int32_t slot) {
    // Acting on a flip alone keeps a second differing edit from being counted twice.
    if (differs && entry.Changed != -1) {
        entry.Changed = -1;
        UpdateChangeCount(m, 0, slot);
    } else if (!differs && entry.Changed != 0) {
        entry.Changed = 0;
        UpdateChangeCount(m, -1, slot);
    }
    return differs;
}

bool StoreWorkingValue(ModelState& m, CpEntry& entry, std::string value, CompareAs compare,
                       std::int32_t slot) {
    entry.Value = std::move(value);
    // SameAsDevice reads entry.Value, so the new text must be stored first.
    return TrackDifference(m, entry, !SameAsDevice(entry, compare), slot);
}

}  // namespace tavex::model

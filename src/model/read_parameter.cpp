/*
 * Fills an entry from its configuration property, either directly or through a data point, and
 * leaves the device value and the edited value equal with Changed at 0. The direct and raw paths
 * let errors reach the caller, while the data-point path swallows them.
 */
#include "model/read_parameter.h"

#include <exception>
#include <string>

#include "model/model_state.h"

namespace tavex::model {
namespace {

const lns::ConfigProperty& PropertyOf(const CpEntry& entry) {
    if (!entry.Property) lns::ThrowLns(lns::err::kBadArgument, "The entry holds no configuration property.");
    return *entry.Property;
}

// Each step may fail on its own; a failure only skips that step, so a lost data point leaves the
// entry's earlier text in place and the load goes on.
void ReadThroughDataPoint(CpEntry& entry, int index) {
    std::shared_ptr<lns::DataPoint> point;
    try {
        // Index counts elements from 1, so 3 reads element 2; 0 also reads element 0.
        point = PropertyOf(entry).DataPoint(index > 0 ? index - 1 : 0, 0);
    } catch (const std::exception&) {
    }
    if (point && index == 0) {
        try {
            point->Refresh();
        } catch (const std::exception&) {
        }
    }
    if (point) {
        try {
            entry.DeviceValue = point->Value();
        } catch (const std::exception&) {
        }
    }
    // Runs even after a failed read, so Value falls back to the last known device value.
    entry.Value = entry.DeviceValue;
    entry.Changed = 0;
}

}  // namespace

void ReadParameter(CpEntry& entry, int index, bool useDataPoints) {
    if (useDataPoints) {
        ReadThroughDataPoint(entry, index);
        return;
    }
    const lns::ConfigProperty& property = PropertyOf(entry);
    // Read into a local first, so that a throw leaves the entry untouched.
    std::string text = index > 0 ? property.ElementValue(index - 1) : property.Value();
    entry.DeviceValue = std::move(text);
    entry.Value = entry.DeviceValue;
    entry.Changed = 0;
}

void ReadRawParameter(CpEntry& entry) {
    const lns::ConfigProperty& property = PropertyOf(entry);
    entry.Value = property.Value();
    entry.RawLength = property.RawLength();
    if (entry.RawLength > 0) {
        const std::vector<std::uint8_t> raw = property.RawValue();
        // Guards the copy below, which takes exactly RawLength bytes and ignores further ones.
        if (raw.size() < static_cast<std::size_t>(entry.RawLength))
            lns::ThrowLns(lns::err::kBadArgument,
                          "The raw value of \"" + property.Name() + "\" is shorter than its length.");
        entry.RawValue.assign(raw.begin(), raw.begin() + entry.RawLength);
        entry.DeviceRawValue = entry.RawValue;
    }
    entry.SecondCount = property.SecondCount();
    entry.Changed = 0;
}

}  // namespace tavex::model

/*
 * Writes one changed entry to LNS, as text or as four raw bytes, and brings the entry's device
 * side in line with what LNS then holds. Both writers pass the write through Attempt and read back
 * in a separate step, so a failed read never turns a successful write into a failure. Changed is
 * cleared only after a success, so a failed entry stays marked for another try.
 */
#include "save/property_writers.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "model/model_state.h"
#include "platform/lns/lns.h"
#include "save/save_state.h"
#include "save/write_indicator.h"

namespace tavex::save {
namespace {

constexpr std::size_t kCommandBytes = 4;

// Only the low 16 bits decide between Refused and Failed, while the result keeps the full number:
// 0x800A04E9 has the low word 0x04E9, which is 1257, and gives Refused.
WriteResult Failure(std::uint32_t number, std::string description) {
    WriteStatus status = static_cast<std::uint16_t>(number & 0xFFFFu) == lns::err::kTypeChangeRefused
                             ? WriteStatus::Refused
                             : WriteStatus::Failed;
    return {status, number, std::move(description)};
}

// Runs one LNS call; its failure becomes the result, anything else is left to the next step.
template <class F>
std::optional<WriteResult> Attempt(F&& call) {
    try {
        call();
        return std::nullopt;
    } catch (const lns::LnsError& error) {
        return Failure(error.Number(), error.Description());
    } catch (const std::exception& error) {
        // Number 0 marks a failure that carries no LNS error number.
        return WriteResult{WriteStatus::Failed, 0, error.what()};
    }
}

// What LNS holds now; nullopt when it cannot be read.
template <class F>
std::optional<std::string> ReadBack(F&& read) {
    try {
        return read();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

WriteResult WriteParameter(SaveState& s, model::CpEntry& entry, int index, bool useDataPoints) {
    BlinkWriteIndicator(s);
    LetMessagesRun(s);
    // Tested after the messages have run, because a handler may have changed the entry in the
    // meantime.
    if (entry.Changed != -1) return {};
    if (index < 0) return {WriteStatus::Failed, 0, "element " + std::to_string(index) + " does not exist"};
    if (!entry.Property) return {WriteStatus::Failed, 0, "the entry has no property"};

    lns::ConfigProperty& property = *entry.Property;
    // This is -1 for index 0, so each use below handles index 0 on its own; index 3 gives element
    // 2.
    const int element = index - 1;  // LNS counts elements from 0
    std::optional<WriteResult> failure;
    std::optional<std::string> readBack;
    if (useDataPoints) {
        std::shared_ptr<lns::DataPoint> point;
        failure = Attempt([&] {
            point = property.DataPoint(index == 0 ? 0 : element, 0);
            point->SetValue(entry.Value);
        });
        // The point is null when fetching it threw; if only SetValue threw, the value LNS still
        // has is read here.
        if (point) readBack = ReadBack([&] { return point->Value(); });
    } else {
        failure = Attempt([&] {
            if (index == 0)
                property.SetValue(entry.Value);
            else
                property.SetElementValue(element, entry.Value);
        });
        readBack = ReadBack([&] { return index == 0 ? property.Value() : property.ElementValue(element); });
    }

    if (failure) {
        if (readBack) entry.DeviceValue = *readBack;
        return *failure;
    }
    // LNS may return the text in another form than it was written, so its form replaces the
    // working text too.
    entry.DeviceValue = readBack ? *readBack : entry.Value;
    entry.Value = entry.DeviceValue;
    entry.Changed = 0;
    return {WriteStatus::Written, 0, {}};
}

WriteResult WriteRawParameter(SaveState& s, model::CpEntry& entry, int index, bool useDataPoints) {
    BlinkWriteIndicator(s);
    if (entry.Changed != -1) return {};
    if (index != 0) return {WriteStatus::Failed, 0, "a raw value is written whole"};
    if (!entry.Property) return {WriteStatus::Failed, 0, "the entry has no property"};
    // Without this check, first + kCommandBytes below could run past the end of RawValue.
    if (entry.RawValue.size() < kCommandBytes) return {WriteStatus::Failed, 0, "fewer than four raw bytes"};

    lns::ConfigProperty& property = *entry.Property;
    const auto first = entry.RawValue.begin();
    std::optional<WriteResult> failure;
    std::vector<std::uint8_t> readBack;
    if (useDataPoints) {
        std::shared_ptr<lns::DataPoint> point;
        failure = Attempt([&] {
            point = property.DataPoint(0, 0);
            // The present bytes are read first so that those after the fourth go back unchanged.
            std::vector<std::uint8_t> raw = point->RawValue();
            if (raw.size() < kCommandBytes)
                lns::ThrowLns(lns::err::kValueRejected, "the raw value is too short");
            std::copy(first, first + kCommandBytes, raw.begin());
            point->SetRawValue(raw);
        });
        // The result is dropped on purpose: a failed read leaves readBack empty, which the size
        // checks below handle.
        if (point) Attempt([&] { readBack = point->RawValue(); });
    } else {
        failure = Attempt([&] { property.SetRawValue({first, first + kCommandBytes}); });
        Attempt([&] { readBack = property.RawValue(); });
    }

    // The device side follows LNS; after a write that LNS took but that cannot be read back, the
    // written bytes are what it holds.
    if (readBack.size() < kCommandBytes && !failure) readBack.assign(first, first + kCommandBytes);
    if (readBack.size() >= kCommandBytes) {
        // Only grows a short buffer; in a longer one the bytes after the fourth stay as they are.
        if (entry.DeviceRawValue.size() < kCommandBytes) entry.DeviceRawValue.resize(kCommandBytes);
        std::copy(readBack.begin(), readBack.begin() + kCommandBytes, entry.DeviceRawValue.begin());
    }
    if (failure) return *failure;
    entry.Changed = 0;
    return {WriteStatus::Written, 0, {}};
}

}  // namespace tavex::save

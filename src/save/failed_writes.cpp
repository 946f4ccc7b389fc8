/*
 * Gathers the writes that failed during a save and turns them into one message. Note copies names,
 * values and error details as text, so the report no longer depends on the entries or on LNS.
 */
#include "save/failed_writes.h"

#include <algorithm>
#include <exception>

#include "platform/lns/lns.h"

namespace tavex::save {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// A property that is missing or whose name cannot be read becomes "?", so the failure is still
// reported.
std::string PropertyName(const model::CpEntry& entry) {
    if (!entry.Property) return "?";
    try {
        return entry.Property->Name();
    } catch (const std::exception&) {
        return "?";
    }
}

// Shows at most the first four bytes; a shorter value is shown whole.
std::string WorkingBytes(const model::CpEntry& entry) {
    const std::size_t n = std::min<std::size_t>(entry.RawValue.size(), 4);
    return lns::RawBytesToText(
        {entry.RawValue.begin(), entry.RawValue.begin() + static_cast<std::ptrdiff_t>(n)});
}

}  // namespace

void FailedWrites::Note(const WriteResult& result, const model::CpEntry& entry, int index,
                        std::string_view object, bool raw) {
    if (result.Ok()) return;
    std::string property = PropertyName(entry);
    // Index 0 stands for the whole value and gets no suffix; element 3 gets " [3]".
    if (index > 0) property += " [" + std::to_string(index) + "]";
    list_.push_back({std::string(object), std::move(property), raw ? WorkingBytes(entry) : entry.Value,
                     result.ErrorNumber, result.ErrorDescription});
}

std::string FailedWrites::Title(std::string_view deviceName) const {
    return "(WriteParameter) Device '" + std::string(deviceName) + "'";
}

std::string FailedWrites::Text() const {
    std::string text = "(1 - WriteParameter) Fehler beim Schreiben folgender Werte:";
    text += kLineBreak;
    for (const FailedWrite& f : list_) {
        text += kLineBreak;
        // The cast prints the number as signed: 0x80040001 appears as -2147221503.
        text += "'" + f.Value + "' auf " + f.Object + " / " + f.Property + " (Err " +
                std::to_string(static_cast<std::int32_t>(f.ErrorNumber)) + " / " + f.ErrorDescription + ")";
    }
    text += kLineBreak;
    text += kLineBreak;
    text += "Diese Werte sind nicht in LNS gespeichert und bleiben als geändert markiert.";
    text += kLineBreak;
    return text;
}

}  // namespace tavex::save

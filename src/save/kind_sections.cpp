/*
 * Drives one kind section of the save: for each block of the module's list it goes through the
 * rows in order, writing entries and then running each row's follow-up. Failed writes are
 * collected, not thrown, so later rows and blocks still get their turn.
 */
#include "save/kind_sections.h"

#include <algorithm>
#include <exception>
#include <string>

#include "model/model_state.h"
#include "save/property_writers.h"
#include "save/save_state.h"

namespace tavex::save {
namespace {

std::string ObjectName(const model::BlockRecord& record) {
    try {
        return record.LonMarkObject ? record.LonMarkObject->Name() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

// One entry of a row: its write, then the row's follow-up.
void RunEntry(SaveState& s, model::ModelState& m, const WriteRow& row, int k, int index, int item, int slot,
              int block, model::BlockRecord& record, const std::string& object, FailedWrites& failures) {
    // A row with a negative k has no entry: nothing is written and its follow-up receives nullptr,
    // so it must not use Entry.
    model::CpEntry* entry = k >= 0 ? &record.Entries[static_cast<std::size_t>(k)] : nullptr;
    if (entry && row.writer == Writer::Text)
        failures.Note(WriteParameter(s, *entry, index, m.UseDataPoints), *entry, index, object);
    if (entry && row.writer == Writer::Raw)
        failures.Note(WriteRawParameter(s, *entry, 0, m.UseDataPoints), *entry, 0, object, true);
    // The follow-up also runs after a failed write; it can tell from the entry's Changed mark
    // which text to follow.
    if (!row.then) return;
    try {
        row.then({slot, block, item, record, entry, m, s, m.Pairs, failures});
    } catch (const std::exception&) {
        // A pair index outside its table or a value no converter takes: that refresh is skipped.
    }
}

void RunRow(SaveState& s, model::ModelState& m, const WriteRow& row, int slot, int block,
            model::BlockRecord& record, const std::string& object, FailedWrites& failures) {
    // The last entry the row needs: k 5 with 3 elements gives 7, so the block must have at least 8
    // entries, or the whole row is skipped, follow-up included. A row without an entry gives -1
    // and passes, thanks to the signed comparison.
    const int last = row.k + std::max(row.elements, 1) - 1;
    if (last >= static_cast<int>(record.Entries.size())) return;
    if (row.elements == 0) {
        RunEntry(s, m, row, row.k, 0, row.item, slot, block, record, object, failures);
        return;
    }
    // Elements count from 1, pair items from 0: for k 5, element 2 is entry 6 and item 1.
    for (int e = 1; e <= row.elements; ++e)
        RunEntry(s, m, row, row.k + e - 1, e, e - 1, slot, block, record, object, failures);
}

}  // namespace

void SaveKindSection(SaveState& s, model::ModelState& m, const KindSection& section, int slot,
                     FailedWrites& failures) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= m.Device.Modules.size()) return;
    std::vector<model::BlockRecord>& list =
        m.Device.Modules[static_cast<std::size_t>(slot)].List(section.list);
    if (!list.empty()) {
        for (std::size_t b = 0; b < list.size(); ++b) {
            const int block = static_cast<int>(b);
            const std::string object = ObjectName(list[b]);
            for (const WriteRow& row : section.rows)
                RunRow(s, m, row, slot, block, list[b], object, failures);
        }
    }
    LetMessagesRun(s);
}

}  // namespace tavex::save

#pragma once
#include <span>

#include "model/device_model.h"
#include "model/model_state.h"
#include "model/value_tables.h"
#include "save/failed_writes.h"
#include "save/save_state.h"

namespace tavex::save {

// What a row's follow-up sees: the block being saved and the row's entry and pair item.
struct RowContext {
    int Slot;
    int Block;
    int Item;
    model::BlockRecord& Record;
    model::CpEntry* Entry;  // nullptr for a row without a property
    model::ModelState& Context;
    SaveState& Save;
    model::ValueTables& Pairs;
    FailedWrites& Failures;
};
using RowAction = void (*)(const RowContext&);

enum class Writer { Text, Raw, None };

// One row of a kind's write order: entry k written with its writer (elements 1 to n of an array
// from entry k on, when n > 0), then the follow-up (pair refreshes, mark resets, the type step).
struct WriteRow {
    int k = -1;
    Writer writer = Writer::Text;
    int elements = 0;
    RowAction then = nullptr;
    int item = 0;  // the pair item of a whole-value row; element e refreshes item e - 1
};

// One kind section of the save: the module list it walks and its write order. The save walks with
// its own positions and leaves the selection (CurrentModule, CurrentBlock, CurrentBlockKind) alone.
struct KindSection {
    const char* name;
    model::BlockListKind list;
    std::span<const WriteRow> rows;
};

// The twelve sections in the order the save runs them: DIU, HEA, LDA, LMA, LMD, OCC, SBA, SBC, SBD,
// SCE, SRC, SWI.
std::span<const KindSection> KindSections();

// Runs one section for the module in `slot` (CurrentModule already set): a module without blocks of
// the kind skips it. Every row runs for every block; each failing write is noted in `failures` and
// each failing refresh is skipped.
void SaveKindSection(SaveState& s, model::ModelState& m, const KindSection& section, int slot,
                     FailedWrites& failures);

}  // namespace tavex::save

/*
 * Finds the command entry a selector edits and passes it to EncodeCommandEntry, whichever block
 * kind is shown. An SRC entry must first pass the kind, index and length checks here; other kinds
 * look theirs up through the shown block.
 */
#include "editors/swi/src_command.h"

namespace tavex::editors::swi {

model::BlockRecord* ShownSrcBlock(const ShownBlock& shown) {
    if (shown.kind != model::BlockListKind::SRC) return nullptr;
    return shown.Record();
}

model::CpEntry* SrcCommandEntry(const ShownBlock& shown, int set, int event) {
    model::BlockRecord* block = ShownSrcBlock(shown);
    const std::optional<int> k = values::CommandEntryForSet(set, event);
    // The order matters: block and k are tested before they are dereferenced, and a block with too
    // few entries yields nullptr.
    if (!block || !k || *k >= static_cast<int>(block->Entries.size())) return nullptr;
    model::CpEntry& entry = block->Entries[static_cast<std::size_t>(*k)];
    if (entry.RawValue.size() < 4 || entry.DeviceRawValue.size() < 4) return nullptr;
    return &entry;
}

EncodeResult EncodeSrcCommand(const ShownBlock& shown, int set, int event, values::CommandCode code,
                              std::string_view setting, std::string_view rotation, char decimalSeparator) {
    // A failed lookup arrives as nullptr, so EncodeCommandEntry has to accept a null entry.
    return EncodeCommandEntry(SrcCommandEntry(shown, set, event), code, setting, rotation, decimalSeparator);
}

CommandEncoder CommandEncoderFor(int set, int event) {
    // Captures set and event by value because the encoder outlives this call; the kind is tested
    // on each call, so one binding serves both.
    return [set, event](const ShownBlock& shown, values::CommandCode code, std::string_view setting,
                        std::string_view rotation, char decimalSeparator) {
        if (shown.kind == model::BlockListKind::SRC)
            return EncodeSrcCommand(shown, set, event, code, setting, rotation, decimalSeparator);
        const std::optional<int> k = values::CommandEntryForSet(set, event);
        return EncodeCommandEntry(k ? shown.Entry(*k) : nullptr, code, setting, rotation, decimalSeparator);
    };
}

}  // namespace tavex::editors::swi

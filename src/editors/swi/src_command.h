#pragma once
#include <string_view>

#include "editors/fields/command_field.h"
#include "editors/fields/shown_block.h"
#include "values/command_value.h"

namespace tavex::editors::swi {

// A radio input (SRC) block is shown and edited on the push-button panel by the same fields as a
// push-button block: the node click of kind SRC sets CurrentBlockKind 8 and fills the panel from the
// SRC list and the Src value tables (ShowSrcTab); a typed or stepped value box (SrcValueChanged,
// SrcValueStepped) and a command pick reach the SRC command entries through EncodeSrcCommand below;
// the limit and time boxes store through their number fields.

// The radio input block the panel shows, checked: nullptr unless the shown block is an SRC block
// that the model still holds.
model::BlockRecord* ShownSrcBlock(const ShownBlock& shown);

// The command entry of the shown SRC block for a command set (0 first command, 1 second command,
// each with event 0 to 4; 2 the value sent after reset, whatever the event), when both its raw sides
// hold four bytes; nullptr otherwise, so that nothing is written into a half-read entry.
model::CpEntry* SrcCommandEntry(const ShownBlock& shown, int set, int event);

// Writes the four bytes of `code` into the working raw value of the SRC command entry of set and
// event. "Value" (7) reads the whole percent (0 to 127) and the whole degrees (-655 to 655); both
// are checked before anything is written. "user defined" (10) puts back the device's bytes. Flags,
// counts and tables stay untouched: the caller compares and tracks.
EncodeResult EncodeSrcCommand(const ShownBlock& shown, int set, int event, values::CommandCode code,
                              std::string_view setting, std::string_view rotation, char decimalSeparator);

// The encoder of the panel's command selector for set and event: the SRC block's own for a radio
// input block, the entry's command codec for a push-button block.
CommandEncoder CommandEncoderFor(int set, int event);

}  // namespace tavex::editors::swi

#pragma once

#include "language/language_state.h"
#include "platform/lns/lns.h"

namespace tavex::mainwindow {

// Sets, for every LonMark object of the device, the resource scope (6, 5, 4 or 3, the first that
// has it) at which the catalogue finds its functional profile; objects found nowhere keep theirs.
// False when the catalogue cannot be opened or the user aborts an error; the catalogue is then
// closed again. Shows its progress in the status window and closes it on every way out.
bool DrfLookUp(lns::AppDevice& device, const language::LanguageState& language);

}  // namespace tavex::mainwindow

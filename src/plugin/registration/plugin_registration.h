#pragma once
#include <string>

#include "language/language_state.h"

namespace tavex::plugin::registration {

enum class RegistrationOutcome {
    Registered,        // a new registration was written
    Updated,           // an older registration was rewritten
    Completed,         // the same or a newer version lacked values or its class; they were added
    UpToDate,          // the same or a newer version is registered; nothing written
    Deregistered,      // the plug-in key and the class registration are gone
    WasNotRegistered,  // there was no plug-in key; the class registration is gone
    Failed,            // a registry write or the class registration failed (reported)
};

// What a run of the program tells its caller: 0 done (or nothing to do), 1 failed.
int ExitCodeFor(RegistrationOutcome outcome);

// Registers the plug-in with the host framework: the class registration of this program (in
// process, awaited), then the plug-in key's values. A registered version that is the same or newer
// is not replaced, but the plug-in must still be creatable: values of the key that are missing are
// added, and a class registration that is missing or incomplete is done again (for the same
// version also one that names another program; for a newer one, one whose program is gone). Every
// write is checked; the first failure stops and is reported (a box with messages on, the outcome
// always, and what failed and why in `failure`), never followed by a success message.
// "ProgramLanguage" is written only with a known language code, so a stored choice is never lost.
// A registered "Version" beyond the 16-bit range throws com::AutomationError before anything is
// written.
RegistrationOutcome RegisterPlugIn(const language::LanguageState& language, bool showMessages,
                                   std::string* failure = nullptr);

// Removes the class registration and the plug-in key, with its closing message when asked; a
// failure says what and why in `failure`.
RegistrationOutcome UnregisterServer(const language::LanguageState& language, bool showMessages,
                                     std::string* failure = nullptr);

// One line for the console that says what happened.
std::string DescribeOutcome(RegistrationOutcome outcome);

}  // namespace tavex::plugin::registration

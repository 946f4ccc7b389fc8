#pragma once
#include <string>

#include "language/language_state.h"

namespace tavex::plugin {

inline constexpr const char* kPlugInRegistryKey = "SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\KRB_TAVEX";

enum class RegistrationOutcome {
    Registered,        // a new registration was written
    Updated,           // an older registration was rewritten
    UpToDate,          // the same or a newer version is registered; nothing written
    Deregistered,      // the plug-in key and the class registration are gone
    WasNotRegistered,  // there was no plug-in key; the class registration is gone
    Failed,            // a registry write or the class registration failed (reported)
};

// What a run of the program tells its caller: 0 done (or nothing to do), 1 failed.
int ExitCodeFor(RegistrationOutcome outcome);

// Registers the plug-in with the host framework: the class registration of this program (in
// process, awaited), then the plug-in key's values. A registered version that is the same or newer
// is left alone. Every write is checked; the first failure stops and is reported (a box with
// messages on, the outcome always), never followed by a success message. "ProgramLanguage" is
// written only with a known language code, so a stored choice is never lost. A registered
// "Version" beyond the 16-bit range throws com::AutomationError before anything is written.
RegistrationOutcome RegisterPlugIn(const language::LanguageState& language, bool showMessages);

// Removes the class registration and the plug-in key, with its closing message when asked.
RegistrationOutcome UnregisterServer(const language::LanguageState& language, bool showMessages);

// One line for the console that says what happened.
std::string DescribeOutcome(RegistrationOutcome outcome);

}  // namespace tavex::plugin

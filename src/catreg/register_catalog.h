#pragma once
#include <ostream>
#include <string>

namespace tavex::catreg {

// What one run did, for the exit status and the tests.
struct RegistrationOutcome {
    bool catalogOpened = false;
    bool directoryAdded = false;  // added and the catalogue refreshed
    bool runValueDeleted = false;
};

// The tool's whole work: opens the catalogue named by field 1 of the command line, registers the
// directory of field 2, refreshes and closes the catalogue, then deletes the tool's Run value, also
// when a catalogue step failed, so the tool runs once. Both folders must exist: otherwise no
// catalogue call is made, so nothing is created. Once the component cannot be created or the
// catalogue cannot be opened no further catalogue call is made. Every failure is one line on
// `diagnostics`; nothing throws.
RegistrationOutcome RegisterCatalogFiles(const std::string& commandLine, std::ostream& diagnostics);

}  // namespace tavex::catreg

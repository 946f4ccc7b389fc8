// KRBrescat: registers the maker's resource-file directory in the resource catalogue, once. Started at
// log-in from its Run value with "<catalogue path>;<directory>"; exit status 0 when the directory was
// registered, 1 when not (the reason is on standard error). Shows no window.
#include <iostream>
#include <string>

#include "catreg/register_catalog.h"

int main(int argc, char** argv) {
    // The log-in start hands the rest of the Run line over as one argument; a start by hand may split
    // it at blanks, so the pieces are joined again.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    const auto outcome = tavex::catreg::RegisterCatalogFiles(commandLine, std::cerr);
    return outcome.directoryAdded ? 0 : 1;
}

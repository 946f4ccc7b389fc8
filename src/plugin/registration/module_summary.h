#pragma once
#include <string>

namespace tavex::plugin::registration {

// The modules of a template's four module digits (one hexadecimal module type per slot), one line per
// type 2 to 10 in ascending order: the count, " x " and the module's German name, joined by CR LF.
// Types 0 and 1, digits above 10 and characters that are no hexadecimal digit give no line.
std::string GetModuleSummary(const std::string& moduleDigits);

// What the selection window shows for a template name: the summary of characters 3 to 6 when the
// name has them all, else "".
std::string TemplateModuleSummary(const std::string& templateName);

}  // namespace tavex::plugin::registration

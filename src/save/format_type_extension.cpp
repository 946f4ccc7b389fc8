/*
 * Searches the device's extensions, counted from 1, for one variable's format key and removes the
 * first match.
 */
#include "save/format_type_extension.h"

#include <string>

#include "text/ascii_case.h"

namespace tavex::save {

void RemoveNvFormatTypeExtension(lns::AppDevice& device, int variableIndex) {
    const std::string key = "ECHELON#FORMATTYPESPECIFIER#NV#" + std::to_string(variableIndex);
    auto extensions = device.Extensions();
    const int count = extensions->Count();
    for (int i = 1; i <= count; ++i) {
        if (text::ToUpperAscii(extensions->Item(i)->Key()) == key) {
            // Leaves at once, because the removal makes count and the positions stale.
            extensions->Remove(i);
            return;
        }
    }
}

}  // namespace tavex::save

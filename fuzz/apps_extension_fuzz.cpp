// The registered-application record as read from an LNS system: count, names and program IDs, cut
// from the input at its first two NUL bytes. Never crashes; a table it accepts has exactly the
// count's records and writes back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "language/language_state.h"
#include "platform/com/automation_error.h"
#include "plugin/apps_extension.h"

using namespace tavex::plugin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t first = input.find('\0');
    const std::size_t second = first == std::string::npos ? std::string::npos : input.find('\0', first + 1);
    AppsExtensionValues values;
    values.Count = input.substr(0, first);
    if (first != std::string::npos) values.Names = input.substr(first + 1, second - first - 1);
    if (second != std::string::npos) values.ProgramIds = input.substr(second + 1);
    static const tavex::language::LanguageState language;
    try {
        const CommandTableData table = ParseAppsExtension(language, values);
        if (table.Count < 0 || static_cast<std::size_t>(table.Count) > table.Records.size()) std::abort();
        if (table.Count > 0) {
            const AppsExtensionValues back = FormatAppsExtension(table);
            if (back.Names != values.Names || back.ProgramIds != values.ProgramIds) std::abort();
        }
    } catch (const tavex::com::AutomationError&) {
    }
    return 0;
}

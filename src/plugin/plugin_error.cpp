/*
 * Supplies the wording and the exception with which the plug-in reports to its host. A text comes
 * from the loaded language first and from a fixed English table second, while raising an error
 * only combines the caller's number and description with the common source name.
 */
#include "plugin/plugin_error.h"

#include <map>

#include "language/ui_text.h"
#include "platform/com/automation_error.h"
#include "plugin/plugin_identity.h"

namespace tavex::plugin {

namespace {

const std::map<int, std::string>& EnglishTexts() {
    static const std::map<int, std::string> texts = {
        {1500, "Registering plug-in ..."},
        {1501, "Unable to register supported commands"},
        {1502, "Unregistering plug-in . . ."},
        {1503, "Initializing plug-in . . ."},
        {1504, "Object not found"},
        {1505, "Object type not supported for this command"},
        {1506, "Command not supported"},
        {1507, "Network could not be opened: "},
    };
    return texts;
}

}  // namespace

std::string PlugInText(const language::LanguageState& language, int textNumber) {
    const std::string& loaded = language::UiText(language, textNumber);
    // An empty loaded text counts as missing: 1504 then gives "Object not found". A number that
    // neither source knows gives an empty string, not an exception.
    if (!loaded.empty()) return loaded;
    auto it = EnglishTexts().find(textNumber);
    return it == EnglishTexts().end() ? std::string() : it->second;
}

void RaisePlugInError(int number, const std::string& description) {
    // For example, 20005 is 0x4E25, which the host sees as 0x800A4E25.
    throw com::AutomationError(com::MakeUserErrorNumber(static_cast<std::uint32_t>(number)), kErrorSource,
                               description);
}

}  // namespace tavex::plugin

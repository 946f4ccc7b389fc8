#include "language/language_code.h"

#include "language/language_state.h"
#include "platform/registry/c_registry.h"
#include "text/ascii_case.h"

namespace tavex::language {

std::string NormaliseLanguageCode(const std::string& stored) {
    if (stored.size() != 2) return "DE";
    return text::ToUpperAscii(stored);
}

std::string StoredLanguageCode() {
    return NormaliseLanguageCode(
        registry::CRegistry().MachineSetting(kPlugInRegistryKey, kProgramLanguageValue));
}

void ReadUiLanguageCode(LanguageState& state) {
    state.CurrentLanguage = StoredLanguageCode();
    // The plug-in object sets the separator before any code is known; set it again now so that the
    // first window already shows the language's decimal mark.
    SetDecimalSeparator(state, "");
}

std::string SetDecimalSeparator(LanguageState& state, const std::string& separator) {
    if (!separator.empty())
        state.DecimalSeparator = separator;
    else
        state.DecimalSeparator = state.CurrentLanguage == "EN" ? "." : ",";
    return state.DecimalSeparator;
}

}  // namespace tavex::language

#pragma once
#include <string>

namespace tavex::language {

struct LanguageState;

// A stored code made usable: two characters upper-cased, anything else "DE".
std::string NormaliseLanguageCode(const std::string& stored);

// The stored choice (ProgramLanguage under the plug-in key), normalised.
std::string StoredLanguageCode();

// CurrentLanguage := the stored choice, normalised; the decimal separator follows it.
void ReadUiLanguageCode(LanguageState& state);

// Sets DecimalSeparator and returns it: a non-empty separator as given, otherwise "." for the code
// "EN" (exactly) and "," for every other code.
std::string SetDecimalSeparator(LanguageState& state, const std::string& separator);

}  // namespace tavex::language

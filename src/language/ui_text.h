#pragma once
#include <string>
#include <vector>

namespace tavex::language {

struct LanguageState;

// The message and caption texts of the current language, by text number. A number the table does
// not hold reads as "" (and is a programming error the tests catch).
const std::string& UiText(const LanguageState& state, int number);

// The text numbers UiText holds, ascending.
const std::vector<int>& UiTextNumbers();

// Fills UiText from a new language object for CurrentLanguage (a code that is not two characters
// long becomes "DE" after the library has been chosen), or from the German library InitLanguage
// fell back to, and keeps that object as LanguageResource. A number the library lacks reads as "";
// every other text is the library's.
// Throws com::AutomationError when the object cannot be created or a call fails otherwise; the texts
// before that number then hold the new language, the rest keep their earlier values.
void LoadUiTexts(LanguageState& state);

// LoadUiTexts for a caller without handling of its own: a failure is shown in a box, in German or,
// while the code is "EN", in English, and gives false.
bool LoadUiTextsOrReport(LanguageState& state);

}  // namespace tavex::language

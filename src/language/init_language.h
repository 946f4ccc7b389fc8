#pragma once
#include <functional>

namespace tavex::language {

struct LanguageState;

// Creates the language object for CurrentLanguage (the library is chosen before a code that is not
// two characters long becomes "DE") and runs the main window's caption setters with it.
//
// When either fails, the user is told that German is used and asked whether to go on. Yes creates
// the fixed German library anew, sets the code to "DE" and runs the setters again; a further
// failure asks again. No returns false: the caller ends the program at once.
//
// On return CurrentLanguage is final and DecimalSeparator follows it.
[[nodiscard]] bool InitLanguage(LanguageState& state, const std::function<void()>& setCaptions = {});

}  // namespace tavex::language

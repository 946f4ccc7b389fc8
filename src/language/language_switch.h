#pragma once
#include <cstddef>
#include <functional>

#include "language/language_menu.h"

namespace tavex::language {

struct LanguageSwitchResult {
    bool Switched = false;     // false: no menu item with that index; nothing changed
    bool Continue = true;      // false: the user declined the German fallback; end the program
    bool Stored = false;       // the choice was written as ProgramLanguage
    bool TextsLoaded = false;  // UiText holds the new language
    LanguageMenu Menu;         // the language menu to show now
};

// The language switch behind item `menuIndex` of the language menu: stores the entry's code as the
// user's choice, rebuilds the menu, creates the language object and runs the caption setters,
// sets the decimal separator and loads UiText. A choice that cannot be stored still switches and
// the user is told it will not last; texts that cannot be loaded are reported in a box as well.
// The main window then refreshes the device state, the tree root, the status bar and the panel.
LanguageSwitchResult SwitchLanguage(LanguageState& state, std::size_t menuIndex,
                                    const std::function<void()>& setCaptions = {});

}  // namespace tavex::language

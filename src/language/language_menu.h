#pragma once
#include <array>
#include <optional>
#include <string>

#include "language/languages_ini.h"

namespace tavex::language {

// One item of the language menu (mnuDeutschEnglisch); item i stands for Languages entry i.
struct LanguageMenuItem {
    std::string Caption;
    bool Visible = false;
    bool Enabled = false;
    bool Checked = false;

    bool operator==(const LanguageMenuItem&) const = default;
};

struct LanguageMenu {
    std::array<LanguageMenuItem, kMaxLanguages> Items;
    // Caption for the manual item, from the last checked entry; none when no item is checked.
    std::optional<std::string> ManualCaption;
};

// Normalises CurrentLanguage (as a stored code is) and describes the language menu for it: one
// shown, enabled item per entry (at most ten), checked where the entry's code equals the current
// one; the items without an entry are "Sprache_<i>", disabled and hidden, except item 0, which
// stays visible because a menu keeps one visible item.
LanguageMenu BuildLanguageMenu(LanguageState& state);

// The captions the menu text setter gives for a code: the language menu's caption (empty when no
// entry has the code) and the manual item's caption (the fixed English one when the entry has none).
struct MenuTexts {
    std::string LanguageMenuCaption;
    std::string ManualCaption;
};
MenuTexts MenuTextsFor(const LanguageState& state, const std::string& code);

}  // namespace tavex::language

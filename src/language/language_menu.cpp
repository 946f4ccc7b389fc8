#include "language/language_menu.h"

#include <algorithm>

#include "language/language_code.h"
#include "language/language_state.h"

namespace tavex::language {

LanguageMenu BuildLanguageMenu(LanguageState& state) {
    // The code is taken as it stands, not read back from the registry: a choice that could not be
    // stored must still be the one shown.
    state.CurrentLanguage = NormaliseLanguageCode(state.CurrentLanguage);

    LanguageMenu menu;
    for (std::size_t i = 0; i < menu.Items.size(); ++i) {
        menu.Items[i].Caption = "Sprache_" + std::to_string(i);
        menu.Items[i].Visible = i == 0;
    }
    const std::size_t shown = std::min(state.Languages.size(), menu.Items.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const LanguageEntry& entry = state.Languages[i];
        LanguageMenuItem& item = menu.Items[i];
        item.Caption = entry.LangNameLong;
        item.Visible = true;
        item.Enabled = true;
        item.Checked = entry.LangNameShort == state.CurrentLanguage;
        if (item.Checked) menu.ManualCaption = entry.LangMenuMan;
    }
    return menu;
}

MenuTexts MenuTextsFor(const LanguageState& state, const std::string& code) {
    MenuTexts texts;
    const LanguageEntry* entry = FindLanguage(state, code);
    if (entry) texts.LanguageMenuCaption = entry->LangNameMenu;
    texts.ManualCaption =
        entry && !entry->LangMenuMan.empty() ? entry->LangMenuMan : "Manual tavex LON QZ-CPU";
    return texts;
}

}  // namespace tavex::language

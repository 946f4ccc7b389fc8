/*
 * Turns a menu choice into the new interface language. The chosen code goes into CurrentLanguage
 * first, because the registry write, InitLanguage and the text load all work on that state
 * afterwards. InitLanguage has to run before the texts load, since LoadUiTexts prefers the
 * fallback library recorded there.
 */
#include "language/language_switch.h"

#include <algorithm>
#include <string>

#include "language/init_language.h"
#include "language/language_code.h"
#include "language/language_state.h"
#include "language/ui_text.h"
#include "platform/registry/c_registry.h"
#include "platform/ui/ui_services.h"

namespace tavex::language {

namespace {

bool English(const LanguageState& state) {
    return state.CurrentLanguage == "EN";
}

void ReportNotStored(const LanguageState& state) {
    ui::MessageBoxRequest box;
    box.title = kApplicationTitle;
    box.text = English(state)
                   ? "The language choice could not be saved. The next start will use the previous "
                     "language again."
                   : "Die Sprachwahl konnte nicht gespeichert werden. Beim nächsten Start wird wieder "
                     "die bisherige Sprache verwendet.";
    box.icon = ui::Icon::Warning;
    ui::Ui().ShowMessage(box);
}

}  // namespace

LanguageSwitchResult SwitchLanguage(LanguageState& state, std::size_t menuIndex,
                                    const std::function<void()>& setCaptions) {
    LanguageSwitchResult result;
    // Index 3 in a table of three entries ends here: Switched stays false while Continue stays
    // true, so the caller simply goes on.
    if (menuIndex >= std::min(state.Languages.size(), kMaxLanguages)) return result;
    result.Switched = true;

    state.CurrentLanguage = state.Languages[menuIndex].LangNameShort;
    result.Stored = registry::CRegistry().SetMachineSetting(kPlugInRegistryKey, kProgramLanguageValue,
                                                            state.CurrentLanguage);
    result.Menu = BuildLanguageMenu(state);
    if (!InitLanguage(state, setCaptions)) {
        result.Continue = false;
        return result;
    }
    SetDecimalSeparator(state, "");
    result.TextsLoaded = LoadUiTextsOrReport(state);
    // Comes after the text load and picks its wording by CurrentLanguage, so a switch to EN
    // already warns in English.
    if (!result.Stored) ReportNotStored(state);
    return result;
}

}  // namespace tavex::language

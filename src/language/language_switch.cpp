#include "language/language_switch.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "language/init_language.h"
#include "language/language_code.h"
#include "language/language_state.h"
#include "language/ui_text.h"
#include "platform/com/automation_error.h"
#include "platform/ui/ui_services.h"
#include "platform/registry/c_registry.h"

namespace tavex::language {

namespace {

bool English() {
    return Language().CurrentLanguage == "EN";
}

void ReportNotStored() {
    ui::MessageBoxRequest box;
    box.title = kApplicationTitle;
    box.text = English() ? "The language choice could not be saved. The next start will use the previous "
                           "language again."
                         : "Die Sprachwahl konnte nicht gespeichert werden. Beim nächsten Start wird wieder "
                           "die bisherige Sprache verwendet.";
    box.icon = ui::Icon::Warning;
    ui::Ui().ShowMessage(box);
}

void ReportTextsNotLoaded(std::uint32_t number, const std::string& description) {
    ui::MessageBoxRequest box;
    box.title = kApplicationTitle;
    box.text =
        std::string(English() ? "The texts of the language could not be loaded.\r\n\r\nError: "
                              : "Die Texte der Sprache konnten nicht geladen werden.\r\n\r\nFehler: ") +
        std::to_string(static_cast<std::int32_t>(number)) + " / " + description;
    box.icon = ui::Icon::Critical;
    ui::Ui().ShowMessage(box);
}

}  // namespace

LanguageSwitchResult SwitchLanguage(std::size_t menuIndex, const std::function<void()>& setCaptions) {
    LanguageSwitchResult result;
    LanguageState& state = Language();
    if (menuIndex >= std::min(state.Languages.size(), kMaxLanguages)) return result;
    result.Switched = true;

    state.CurrentLanguage = state.Languages[menuIndex].LangNameShort;
    result.Stored = platform::CRegistry().SetMachineSetting(kPlugInRegistryKey, kProgramLanguageValue,
                                                          state.CurrentLanguage);
    result.Menu = BuildLanguageMenu();
    if (!InitLanguage(setCaptions)) {
        result.Continue = false;
        return result;
    }
    SetDecimalSeparator("");
    try {
        LoadUiTexts();
        result.TextsLoaded = true;
    } catch (const com::AutomationError& e) {
        ReportTextsNotLoaded(e.Number(), e.Description());
    } catch (const std::exception& e) {
        ReportTextsNotLoaded(0, e.what());
    }
    if (!result.Stored) ReportNotStored();
    return result;
}

}  // namespace tavex::language

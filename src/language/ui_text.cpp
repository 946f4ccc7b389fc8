/*
 * Keeps the message and caption texts in one table keyed by number. A fixed list of number ranges
 * decides which texts exist; LoadUiTexts walks that list and asks a fresh language object for each
 * one, and UiText looks the results up. LoadUiTextsOrReport wraps the load and turns exceptions
 * into a message box, whose own wording is built in because the table cannot be relied on at that
 * moment.
 */
#include "language/ui_text.h"

#include <cstdint>
#include <utility>

#include "language/language_object.h"
#include "language/language_state.h"
#include "language/languages_ini.h"
#include "platform/com/automation_error.h"
#include "platform/ui/ui_services.h"

namespace tavex::language {

namespace {

// The texts that code reads from UiText; the captions the windows set themselves are not here.
constexpr std::pair<int, int> kUiTextRanges[] = {
    {1, 1},       {1000, 1005}, {1020, 1021}, {1030, 1032}, {1040, 1041}, {1050, 1052}, {1054, 1055},
    {1060, 1065}, {1080, 1081}, {1100, 1102}, {1120, 1122}, {1200, 1203}, {1210, 1214}, {1220, 1223},
    {1300, 1305}, {1500, 1507}, {2000, 2006}, {2107, 2107}, {2110, 2110}, {3111, 3111}, {3300, 3307},
    {3500, 3507}, {3510, 3513}, {3522, 3528}, {3600, 3600}, {3620, 3621}, {3630, 3633}, {3720, 3723},
    {3725, 3727}, {3729, 3759}, {3760, 3765}, {5300, 5353}, {9000, 9089}, {9090, 9091},
};

void ReportTextsNotLoaded(const LanguageState& state, const std::string& error) {
    ui::MessageBoxRequest box;
    box.title = kApplicationTitle;
    box.text = std::string(state.CurrentLanguage == "EN"
                               ? "The texts of the language could not be loaded.\r\n\r\nError: "
                               : "Die Texte der Sprache konnten nicht geladen werden.\r\n\r\nFehler: ") +
               error;
    box.icon = ui::Icon::Critical;
    ui::Ui().ShowMessage(box);
}

}  // namespace

const std::vector<int>& UiTextNumbers() {
    // Expanded once, on the first call. The order follows the ranges, so {1, 1} gives 1 and {1000,
    // 1005} then gives 1000 to 1005.
    static const std::vector<int> numbers = [] {
        std::vector<int> all;
        for (auto [first, last] : kUiTextRanges)
            for (int n = first; n <= last; ++n) all.push_back(n);
        return all;
    }();
    return numbers;
}

const std::string& UiText(const LanguageState& state, int number) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string empty;
    const auto& texts = state.UiText;
    auto it = texts.find(number);
    return it == texts.end() ? empty : it->second;
}

void LoadUiTexts(LanguageState& state) {
    // The library is chosen before the code is normalised, so a malformed code still picks its own
    // entry if the table has one.
    std::string progId =
        state.FallbackProgId.empty() ? GetLanguageProgId(state, state.CurrentLanguage) : state.FallbackProgId;
    if (state.CurrentLanguage.size() != 2) state.CurrentLanguage = "DE";
    state.LanguageProgId = progId;
    // Dropped before the new one is requested, so a failed creation leaves no object of the
    // previous language behind.
    state.LanguageResource.reset();
    state.LanguageResource = NewLanguageObject(state, progId);
    for (int number : UiTextNumbers()) {
        try {
            state.UiText[number] = LoadText(*state.LanguageResource, number);
        } catch (const com::AutomationError& e) {
            // One text the library lacks must not cost the others.
            if (!IsMissingText(e)) throw;
            // Without this a language switch would leave the previous language's text under the
            // number.
            state.UiText[number].clear();
        }
    }
}

bool LoadUiTextsOrReport(LanguageState& state) {
    try {
        LoadUiTexts(state);
        return true;
    } catch (const com::AutomationError& e) {
        // The signed cast prints numbers with the top bit set as negative: 0x800A000D appears as
        // -2146828275.
        ReportTextsNotLoaded(state,
                             std::to_string(static_cast<std::int32_t>(e.Number())) + " / " + e.Description());
    } catch (const std::exception& e) {
        ReportTextsNotLoaded(state, e.what());
    }
    return false;
}

}  // namespace tavex::language

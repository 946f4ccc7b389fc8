/*
 * Looks up device state numbers and checks the text for each, with 0 and a negative number giving
 * the unknown text.
 */
#include "network/lns_helpers.h"

#include <gtest/gtest.h>

#include "language/language_state.h"

namespace tavex::network {
namespace {

TEST(GetDeviceStateText, NamesTheKnownStates) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {2, "Unconfigured"},  {3, "Applicationless"}, {4, "Configured/online"}, {6, "Configured/offline"},
        {12, "Soft offline"}, {140, "Bypass"},        {0, "(unknown)"},         {-5, "(unknown)"},
    };
    language::LanguageState texts;
    for (const auto& [state, text] : cases) EXPECT_EQ(GetDeviceStateText(texts, state), text) << state;
    // The text is looked up at call time, so a translation set later replaces the English one.
    texts.UiText[3721] = "(unbekannt)";
    EXPECT_EQ(GetDeviceStateText(texts, 0), "(unbekannt)");
}

}  // namespace
}  // namespace tavex::network

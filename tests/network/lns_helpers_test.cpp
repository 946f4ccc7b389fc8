#include "network/lns_helpers.h"

#include <gtest/gtest.h>

#include "language/language_state.h"

namespace tavex::network {
namespace {

TEST(ZeroPadHex, PadsAndCutsToTheWidth) {
    struct Case {
        std::int32_t value;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {10, 2, "0A"},   {256, 2, "00"},         {255, 4, "00FF"},
        {-1, 4, "FFFF"}, {-1, 10, "00FFFFFFFF"}, {-2147483647 - 1, 8, "80000000"},
        {0, 1, "0"},     {0x1234, 0, ""},        {-16, 2, "F0"},
        {5, -3, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ZeroPadHex(c.value, c.width), c.text) << c.value << "/" << c.width;
}

TEST(GetDeviceStateText, NamesTheKnownStates) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {2, "Unconfigured"},  {3, "Applicationless"}, {4, "Configured/online"}, {6, "Configured/offline"},
        {12, "Soft offline"}, {140, "Bypass"},        {0, "(unknown)"},         {-5, "(unknown)"},
    };
    language::LanguageState texts;
    for (const auto& [state, text] : cases) EXPECT_EQ(GetDeviceStateText(texts, state), text) << state;
    texts.UiText[3721] = "(unbekannt)";
    EXPECT_EQ(GetDeviceStateText(texts, 0), "(unbekannt)");
}

}  // namespace
}  // namespace tavex::network

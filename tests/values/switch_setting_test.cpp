/*
 * Checks how a switch setting text maps to the index of a list entry and back. The plain list and
 * the override list share indexes 0 to 2 but differ from there on, so each table row states both.
 * The second test writes each pick and decodes it again.
 */
#include <gtest/gtest.h>

#include "values/switch_setting.h"

using namespace tavex::values;

TEST(SwitchSetting, LampActuatorChoices) {
    struct Case {
        const char* text;
        SwitchChoice choice;
        SwitchOverrideChoice override;
    };
    // Index 3 is the fallback of the plain list, but in the override list it is SET_NUL with
    // zeros, and 4 is the fallback. Both numbers must round to zero: 0.4 and -0.5 pass, 20.0 does
    // not.
    const Case cases[] = {
        {"", 3, 4},
        {"SET_OFF 0.0 0.00", 0, 0},
        {"SET_ON 0,0 0,00", 1, 1},
        {"SET_NO_FUNC 0.0 0.00", 2, 2},
        {"SET_NUL 0.0 0.00", 3, 3},
        {"SET_NUL 20.0 0.00", 3, 4},
        {"SET_ON 100.0 0.00", 3, 4},
        {"SET_STATE 50.0 0.00", 3, 4},
        {"set_off 0.0 0.00", 3, 4},
        {"SET_OFF", 3, 4},
        {"SET_OFF 0.0", 3, 4},
        {"SET_OFF  0.0 0.00", 3, 4},
        {"SET_OFF 0.0 0.00 x", 3, 4},
        {"SET_OFF 0.4 -0.5", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SwitchSettingToIndex(c.text), c.choice) << c.text;
        EXPECT_EQ(SwitchSettingNulToIndex(c.text), c.override) << c.text;
    }
}

TEST(SwitchSetting, PicksWriteTextsThatDecodeToThePick) {
    for (SwitchChoice choice = 0; choice <= 2; ++choice) {
        auto text = SwitchChoiceSetting(choice, ',');
        ASSERT_TRUE(text);
        EXPECT_EQ(SwitchSettingToIndex(*text), choice);
    }
    for (SwitchOverrideChoice choice = 0; choice <= 3; ++choice) {
        auto text = SwitchOverrideChoiceSetting(choice, '.');
        ASSERT_TRUE(text);
        EXPECT_EQ(SwitchSettingNulToIndex(*text), choice);
    }
    EXPECT_EQ(SwitchOverrideChoiceSetting(3, '.'), "SET_NUL 0.0 0.00");
    // The fallback entries stand for no setting of their own, so picking one gives no text.
    EXPECT_EQ(SwitchChoiceSetting(3, '.'), std::nullopt);
    EXPECT_EQ(SwitchOverrideChoiceSetting(4, '.'), std::nullopt);
}

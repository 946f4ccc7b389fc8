/*
 * Checks that dimmer setting texts and look-up table texts map to list choices and that each pick
 * writes a text which decodes to the same pick. One setting text is decoded twice, once for the
 * state list and once for the override list. The two lists share numbers 0 to 3 and part ways at
 * 4.
 */
#include <gtest/gtest.h>

#include "values/dim_setting.h"
#include "values/look_up_tab.h"

using namespace tavex::values;

TEST(DimSetting, StateAndOverrideChoices) {
    struct Case {
        const char* text;
        StateChoice state;
        OverrideChoice override;
    };
    // In the state list 4 is the fallback, while in the override list 4 means SET_NUL and the
    // fallback is 5. SET_OFF, SET_ON and SET_NO_FUNC need numbers that round to zero: -0.5 does,
    // 0.6 does not. SET_NUL ignores its value, and SET_STATE takes any readable numbers in range.
    const Case cases[] = {
        {"", 4, 5},
        {"SET_OFF 0.0 0.00", 0, 0},
        {"SET_OFF 0,0 0,00", 0, 0},
        {"SET_NO_FUNC 0.0 0.00", 2, 2},
        {"SET_ON 0.0 0.00", 1, 1},
        {"SET_ON 0.5 0.00", 1, 1},  // 0.5 rounds to 0
        {"SET_ON -0.5 0.00", 1, 1},
        {"SET_ON 0.6 0.00", 4, 5},
        {"SET_ON 1.5 0.00", 4, 5},
        {"SET_ON 50.0 0.00", 4, 5},
        {"SET_OFF 0.0 1.00", 4, 5},
        {"SET_STATE 75.5 12.00", 3, 3},
        {"SET_STATE 50.0 0.00", 3, 3},
        {"SET_STATE x 0.00", 4, 5},
        {"SET_NUL 0.0 0.00", 4, 4},
        {"SET_NUL 30.0 0.00", 4, 4},
        {"SET_STOP 0.0 0.00", 4, 5},
        {"set_off 0.0 0.00", 4, 5},
        {"SET_OFF", 4, 5},
        {"SET_OFF 0.0", 4, 5},
        {"SET_OFF  0.0 0.00", 4, 5},  // empty value field
        {"SET_OFF 0.0 0.00 x", 4, 5},
        {"SET_OFF 0.0  0.00", 0, 0},  // rotation " 0.00" reads as zero
        {"SET_STATE 99999999999 0.00", 4, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DimSettingToIndex(c.text), c.state) << c.text;
        EXPECT_EQ(DimSettingNulToIndex(c.text), c.override) << c.text;
    }
}

TEST(DimSetting, InputKindIsTheFifthDigit) {
    // An unreadable digit counts as 0. The one-character text "1" still gives 1, although it has
    // no fifth digit.
    const std::pair<const char*, InputKind> cases[] = {
        {"1 1 1 1 1 0", 1}, {"0 1 1 0 0 0", 0}, {"0 0 0 1 x 0", 0}, {"1 0 0 1 2 0", 2}, {"1", 1}, {"", 0},
        {"ab", 0},
    };
    for (auto [text, kind] : cases) EXPECT_EQ(LookUpTabToInputKind(text), kind) << text;
}

TEST(DimSetting, PicksWriteTextsThatDecodeToThePick) {
    // The 50 is written only for choice 3; the fixed choices put zeros in its place. Both
    // separators must decode alike.
    for (StateChoice choice = 0; choice <= 3; ++choice) {
        for (char separator : {'.', ','}) {
            auto text = StateChoiceSetting(choice, 50, separator);
            ASSERT_TRUE(text);
            EXPECT_EQ(DimSettingToIndex(*text), choice) << *text;
        }
    }
    for (OverrideChoice choice = 0; choice <= 4; ++choice) {
        auto text = OverrideChoiceSetting(choice, 50, ',');
        ASSERT_TRUE(text);
        EXPECT_EQ(DimSettingNulToIndex(*text), choice) << *text;
    }
    EXPECT_EQ(StateChoiceSetting(0, 50, '.'), "SET_OFF 0.0 0.00");
    EXPECT_EQ(StateChoiceSetting(3, 50, ','), "SET_STATE 50,0 0,00");
    EXPECT_EQ(OverrideChoiceSetting(4, 50, '.'), "SET_NUL 0.0 0.00");
    // The user defined choices have no text of their own, so a caller must be ready for an empty
    // result.
    EXPECT_EQ(StateChoiceSetting(kStateUserDefined, 0, '.'), std::nullopt);
    EXPECT_EQ(OverrideChoiceSetting(kOverrideUserDefined, 0, '.'), std::nullopt);
    EXPECT_EQ(StateChoiceSetting(-1, 0, '.'), std::nullopt);
}

TEST(DimSetting, LogicChoiceTextsDecodeBack) {
    for (LogicChoice choice = 0; choice <= 6; ++choice) {
        for (InputKind kind : {0, 1}) {
            auto text = LogicChoiceLookUpTab(choice, kind);
            ASSERT_TRUE(text);
            // Six digits with five single spaces between them.
            EXPECT_EQ(text->size(), 11u);
            EXPECT_EQ(tavex::values::LookUpTabToLogicIndex(*text), choice) << *text;
            // Choice 0 has a fixed text whose fifth digit is 1, so the requested kind is lost and
            // reads back as 1. For choices 1 to 6 the kind is that digit.
            EXPECT_EQ(tavex::values::LookUpTabToInputKind(*text), choice == 0 ? 1 : kind) << *text;
        }
    }
    EXPECT_EQ(LogicChoiceLookUpTab(0, 0), "1 1 1 1 1 0");
    EXPECT_EQ(LogicChoiceLookUpTab(1, 0), "0 0 0 1 0 0");
    EXPECT_EQ(LogicChoiceLookUpTab(6, 1), "1 0 0 1 1 0");
    EXPECT_EQ(LogicChoiceLookUpTab(7, 0), std::nullopt);
    EXPECT_EQ(LogicChoiceLookUpTab(2, 3), std::nullopt);
    EXPECT_EQ(InputKindWord(0), "LAMP");
    EXPECT_EQ(InputKindWord(1), "LOGIC");
    EXPECT_EQ(InputKindWord(2), "");
}

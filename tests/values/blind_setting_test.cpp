/*
 * Checks how setting texts of the form "word value rotation" turn into numbered position choices
 * and back again. Decoding rounds both numbers first, so a text matches a fixed position when its
 * rounded numbers do, and text that fits no pattern falls back to choice 5. The builders are
 * tested by feeding their output to the decoder, which ties the two directions together.
 */
#include <gtest/gtest.h>

#include "values/blind_setting.h"

using namespace tavex::values;

TEST(BlindSetting, PositionChoices) {
    struct Case {
        const char* text;
        PositionChoice expected;
    };
    // Rounding goes half to even: 179.5 and 180.5 both become 180, and 100.5 becomes 100, so they
    // still match, while 1.5 becomes 2 and drops to choice 4. Case, field count and single spaces
    // matter: the double space in "SET_STOP  0.0 0.00" adds an empty field and gives 5.
    const Case cases[] = {
        {"", 0},
        {"SET_STATE 0.0 180.00", 0},
        {"SET_STATE 0,0 180,00", 0},
        {"SET_STATE 0.4 180.00", 0},
        {"SET_STATE 0.0 179.5", 0},
        {"SET_STATE 0.0 180.5", 0},
        {"SET_STATE 100.0 -180.00", 1},
        {"SET_STATE 99.5 -180.00", 1},
        {"SET_STATE 100.5 -180.5", 1},
        {"SET_STATE 1.5 180.00", 4},
        {"SET_STATE 0.0 0.00", 4},
        {"SET_STATE 50.0 0.00", 4},
        {"SET_STOP 0.0 0.00", 2},
        {"SET_STOP 50.0 0.00", 5},
        {"SET_NO_FUNC 0.0 0.00", 3},
        {"SET_NUL 0.0 0.00", 7},
        {"SET_NUL 10.0 0.00", 5},
        {"SET_OFF 0.0 0.00", 5},
        {"SET_ON 0.0 0.00", 5},
        {"set_state 0.0 180.00", 5},
        {"SET_STOP", 5},
        {"SET_STOP  0.0 0.00", 5},
        {"SET_STOP 0.0 0.00 x", 5},
        {"SET_STATE 99999999999 0", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(BlindSettingToIndex(c.text), c.expected) << c.text;
}

// The text decodes to 7, which is kept only when the second argument is true; otherwise it is
// stored as user defined, while 0 to 5 pass through unchanged.
TEST(BlindSetting, AutomaticIsKeptOnlyByTheControllerOverrideCell) {
    PositionChoice decoded = BlindSettingToIndex("SET_NUL 0.0 0.00");
    EXPECT_EQ(StoredPositionChoice(decoded, true), kPositionAutomatic);
    EXPECT_EQ(StoredPositionChoice(decoded, false), kPositionUserDefined);
    for (PositionChoice other : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(StoredPositionChoice(other, false), other);
}

TEST(BlindSetting, AlarmEndChoices) {
    const std::pair<const char*, AlarmEndChoice> cases[] = {
        {"ST_OFF", 0}, {"ST_ON", 1}, {"", 2}, {"ST_on", 2}};
    for (auto [text, choice] : cases) EXPECT_EQ(SwitchStateToIndex(text), choice) << text;
    EXPECT_EQ(AlarmEndChoiceText(0), "ST_OFF");
    EXPECT_EQ(AlarmEndChoiceText(1), "ST_ON");
    EXPECT_EQ(AlarmEndChoiceText(2), std::nullopt);
}

TEST(BlindSetting, BuildPositionSettingReadsBackAsThePosition) {
    EXPECT_EQ(BuildPositionSetting(4, "50", "-45", '.'), "SET_STATE 50.0 -45.00");
    EXPECT_EQ(BuildPositionSetting(4, "50", "-45", ','), "SET_STATE 50,0 -45,00");
    // Texts that are not numbers are written as zero, not refused.
    EXPECT_EQ(BuildPositionSetting(4, "", "abc", '.'), "SET_STATE 0.0 0.00");
    EXPECT_EQ(BuildPositionSetting(3, "50", "10", '.'), "0");
    struct Case {
        const char* value;
        const char* rotation;
        PositionChoice readBack;
    };
    // Choice 4 does not survive when the numbers hit a fixed position: "0" with "180" reads back
    // as 0.
    const Case cases[] = {
        {"0", "180", 0}, {"100", "-180", 1}, {"0", "0", 4}, {"100", "180", 4}, {"37", "-12", 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(BlindSettingToIndex(BuildPositionSetting(4, c.value, c.rotation, ',')), c.readBack)
            << c.value;
    }
}

TEST(BlindSetting, FixedChoiceTextsDecodeToTheirChoice) {
    // 4 and 5 are left out because they stand for no single fixed text.
    for (PositionChoice choice : {0, 1, 2, 3, 7}) {
        auto text = PositionChoiceSetting(choice, '.');
        ASSERT_TRUE(text);
        EXPECT_EQ(BlindSettingToIndex(*text), choice) << *text;
    }
    EXPECT_EQ(PositionChoiceSetting(kPositionUp, ','), "SET_STATE 0,0 180,00");
    EXPECT_EQ(PositionChoiceSetting(kPositionDown, '.'), "SET_STATE 100.0 -180.00");
    EXPECT_EQ(PositionChoiceSetting(kPositionFree, '.'), std::nullopt);
    EXPECT_EQ(PositionChoiceSetting(6, '.'), std::nullopt);
}

/*
 * Checks setting texts made of a word, a value and a rotation. SplitSettingText cuts the fields,
 * ReadSettingText is strict about both numbers, and the two getters are lenient and give 0 instead
 * of failing. The last tests cover the writing side and the switch state words.
 */
#include <gtest/gtest.h>

#include "values/setting_text.h"

using namespace tavex::values;

TEST(SplitSettingText, CutsAtTheFirstTwoBlanks) {
    // Only the first two blanks cut, so the rotation field keeps the rest of the text, blank and x
    // included.
    auto fields = SplitSettingText("SET_STATE 100.0 -180.00 x");
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->Word, "SET_STATE");
    EXPECT_EQ(fields->Value, "100.0");
    EXPECT_EQ(fields->Rotation, "-180.00 x");
    EXPECT_FALSE(SplitSettingText("SET_OFF 0.0"));
    EXPECT_FALSE(SplitSettingText(""));
}

TEST(ReadSettingText, NeedsTwoNumbersThatFitThirtyTwoBits) {
    EXPECT_TRUE(ReadSettingText("SET_OFF 0,0 0,00"));
    EXPECT_TRUE(ReadSettingText("SET_OFF 0.0  0.00"));   // the rotation field " 0.00" reads as 0
    EXPECT_FALSE(ReadSettingText("SET_OFF  0.0 0.00"));  // empty value field
    EXPECT_FALSE(ReadSettingText("SET_OFF 0.0 0.00 x"));
    EXPECT_FALSE(ReadSettingText("SET_OFF 9999999999 0"));
    auto parts = ReadSettingText("SET_STATE 12.5 -0.5");
    ASSERT_TRUE(parts);
    // Both numbers round halves to even: 12.5 gives 12 and -0.5 gives 0.
    EXPECT_EQ(parts->Value, 12);
    EXPECT_EQ(parts->Rotation, 0);
}

TEST(GetSettingValueAndRotation, GiveZeroForWhatIsNoNumber) {
    struct Case {
        const char* text;
        int value;
        int rotation;
    };
    // Each getter judges its own field. In "SET_STATE abc 13,5" the value is 0, yet the rotation
    // still reads as 14, the even neighbour of 13.5.
    const Case cases[] = {
        {"SET_STATE 50.0 0.00", 50, 0},
        {"SET_STATE 12.5 0.00", 12, 0},
        {"SET_STATE 100.0 -180.00", 100, -180},
        {"SET_STATE 0.0 0.00 x", 0, 0},
        {"", 0, 0},
        {"SET_STATE", 0, 0},
        {"SET_STATE abc 13,5", 0, 14},
        {"SET_STATE 1 2", 1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetSettingValue(c.text), c.value) << c.text;
        EXPECT_EQ(GetSettingRotation(c.text), c.rotation) << c.text;
    }
}

TEST(BuildSettingText, WritesOneAndTwoDecimals) {
    EXPECT_EQ(BuildSettingText("SET_STATE", 50, -45, '.'), "SET_STATE 50.0 -45.00");
    EXPECT_EQ(BuildSettingText("SET_OFF", 0, 0, ','), "SET_OFF 0,0 0,00");
}

TEST(SwitchStateToCheck, OnlyExactOffIsUnchecked) {
    EXPECT_EQ(SwitchStateToCheck("ST_OFF"), 0);
    EXPECT_EQ(SwitchStateToCheck("ST_ON"), 1);
    // Anything but the exact ST_OFF counts as checked, the empty text included.
    EXPECT_EQ(SwitchStateToCheck(""), 1);
    EXPECT_EQ(SwitchStateToCheck("st_off"), 1);
    EXPECT_EQ(CheckToSwitchState(true), "ST_ON");
    EXPECT_EQ(CheckToSwitchState(false), "ST_OFF");
}

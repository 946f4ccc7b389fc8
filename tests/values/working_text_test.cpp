/*
 * Checks how the text of an edit box is turned into the text that is stored. WorkingText writes a
 * number in one of three forms with the given decimal mark, and PositionSettingText joins two box
 * texts into one setting text.
 */
#include "values/working_text.h"

#include <gtest/gtest.h>

namespace tavex::values {
namespace {

TEST(WorkingText, StoresAsTheWriterSays) {
    struct Case {
        const char* box;
        StoreAs store;
        char separator;
        const char* stored;
    };
    // Whole numbers round halves to even (2.5 to 2, 3,5 to 4), one decimal rounds halves away from
    // zero (1,25 to 1,3). As typed changes the mark and adds a missing leading zero. A text that
    // is no number, or too large for a whole number, is kept.
    const Case cases[] = {
        {"5", StoreAs::WholeNumber, '.', "5"},
        {"05", StoreAs::WholeNumber, '.', "5"},
        {"2.5", StoreAs::WholeNumber, '.', "2"},
        {"3,5", StoreAs::WholeNumber, ',', "4"},
        {"30", StoreAs::OneDecimal, '.', "30.0"},
        {"1,25", StoreAs::OneDecimal, ',', "1,3"},
        {"0.05", StoreAs::OneDecimal, '.', "0.1"},
        {"2", StoreAs::AsTyped, '.', "2"},
        {"007", StoreAs::AsTyped, '.', "007"},
        {"2.5", StoreAs::AsTyped, ',', "2,5"},
        {",5", StoreAs::AsTyped, ',', "0,5"},
        {"abc", StoreAs::OneDecimal, '.', "abc"},
        {"", StoreAs::WholeNumber, '.', ""},
        {"99999999999999999999", StoreAs::WholeNumber, '.', "99999999999999999999"},
    };
    for (const Case& c : cases) EXPECT_EQ(WorkingText(c.box, c.store, c.separator), c.stored) << c.box;
}

TEST(PositionSettingText, BuildsTheSetting) {
    EXPECT_EQ(PositionSettingText("50", "-180", '.'), "SET_STATE 50.0 -180.00");
    EXPECT_EQ(PositionSettingText("12,34", "7,5", ','), "SET_STATE 12,3 7,50");
    // Unlike WorkingText, texts that are no number become zero here, so the setting stays well
    // formed.
    EXPECT_EQ(PositionSettingText("", "x", '.'), "SET_STATE 0.0 0.00");
}

}  // namespace
}  // namespace tavex::values

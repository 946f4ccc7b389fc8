/*
 * Checks how a text of six blank-separated digits becomes a logic index and how the digit for the
 * input kind is rewritten. One test runs a table of digit patterns, broken ones included, and the
 * other compares rewritten texts.
 */
#include <gtest/gtest.h>

#include "values/look_up_tab.h"

using namespace tavex::values;

TEST(LookUpTabToLogicIndex, TruthTablesAndMalformedTexts) {
    struct Case {
        const char* text;
        // 0 answers the empty text and patterns with 1 1 1 1 1 in front; 7 answers whatever
        // matches no other index.
        int expected;
    };
    const Case cases[] = {
        {"", 0},
        {"1 1 1 1 1 0", 0},
        {"1 1 1 1 1 1", 0},
        {"1 1 1 1 0 0", 7},  // Prioritization needs digit 5
        {"0 0 0 1 0 0", 1},
        {"0 0 0 1 1 0", 1},
        {"0 1 1 1 0 0", 2},
        {"0 1 1 0 0 0", 3},
        {"1 1 1 0 0 0", 4},
        {"1 0 0 0 1 0", 5},
        {"1 0 0 1 0 0", 6},
        {"1 1 0 0 0 0", 7},
        {"1", 7},
        {"11111", 7},
        {"0 0 0 1", 7},
        {"0 0 0 1 0", 7},  // field 6 missing
        {"0 x 0 1 0 0", 7},
        {"a 0 0 1 0 0", 7},
        {"0 0 0 1 0 0 extra", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(LookUpTabToLogicIndex(c.text), c.expected) << c.text;
}

TEST(SetLookUpTabInput, RewritesTheInputKindDigit) {
    EXPECT_EQ(SetLookUpTabInput("0 1 1 0 1 0", "LAMP"), "0 1 1 0 0 0");
    EXPECT_EQ(SetLookUpTabInput("0 1 1 0 0 0", "LOGIC"), "0 1 1 0 1 0");
    // An unknown kind adds nothing, so just the first four digits remain.
    EXPECT_EQ(SetLookUpTabInput("0 1 1 0 0 0", "logic"), "0 1 1 0");
    // The two new digits follow what is there, so a short text stays short.
    EXPECT_EQ(SetLookUpTabInput("0 1", "LAMP"), "0 1 0 0");
}

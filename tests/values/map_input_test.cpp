/*
 * Checks the text form of two groups of eight input flags, one group for each command. Texts are
 * parsed to flags and built back, then counted, turned into letters and laid out for display. The
 * last test goes from flags to the contents of two selector lists. Expected flags come from the
 * Flags helper, which takes the letters set in each command.
 */
#include <gtest/gtest.h>

#include "map_flags.h"
#include "values/map_input.h"

using namespace tavex::values;
using tavex::values::test::Flags;

TEST(MapInputText, ParseReadsOnlyTheFlagPositions) {
    struct Case {
        const char* text;
        MapInputFlags expected;
    };
    // Flag n sits at character 2n and the second command starts at character 16, so the 1 at
    // character 18 is its B. What stands between the flags is ignored, and a character other than
    // 1 leaves its flag clear.
    const Case cases[] = {
        {"1 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0", Flags("A", "B")},
        {"", Flags("", "")},
        {"0 0 1 0 0 0 0 1", Flags("CH", "")},  // 15 characters: the second command stays clear
        {"1x1x0x0x0x0x0x0x0x0x0x0x0x0x0x1", Flags("AB", "H")},
        {"1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", Flags("ABCDEFGH", "ABCDEFGH")},
        {"2 1 Y 0 0 0 0 0 0 0 0 0 0 0 0 0", Flags("B", "")},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseMapInputText(c.text), c.expected) << c.text;
}

TEST(MapInputText, BuildGivesTheBlankSeparatedFormBack) {
    EXPECT_EQ(BuildMapInputText(Flags("", "")), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    const char* text = "1 0 0 1 0 0 0 0 0 0 1 0 0 0 0 1";
    EXPECT_EQ(BuildMapInputText(ParseMapInputText(text)), text);
    // Building after parsing normalises the text: the x separators come back as blanks.
    EXPECT_EQ(BuildMapInputText(ParseMapInputText("1x1x0x0x0x0x0x0x0x0x0x0x0x0x0x1")),
              "1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 1");
}

TEST(MapInputText, CountsAndLetters) {
    const char* text = "0 1 0 0 0 1 0 0 0 0 0 0 1 0 0 0";
    EXPECT_EQ(CountMappedInputs(text, false), 2);
    EXPECT_EQ(CountMappedInputs(text, true), 1);
    // The text ends before the second command, so there is nothing to count in it.
    EXPECT_EQ(CountMappedInputs("1 1", true), 0);
    EXPECT_EQ(FirstMappedInputLetter(Flags("BF", "").First), "B");
    EXPECT_EQ(FirstMappedInputLetter(Flags("", "").First), "");
    EXPECT_EQ(FirstMappedInputLetter(Flags("", "H").Second), "H");
    EXPECT_EQ(MapHalfFromName("FIRST"), MapHalf::First);
    EXPECT_EQ(MapHalfFromName("SECOND"), MapHalf::Second);
    EXPECT_EQ(MapHalfFromName("first"), std::nullopt);
}

TEST(MapInputText, DisplayShowsBothHalvesApart) {
    EXPECT_EQ(MapInputDisplayText("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"), "0 0 0 0 0 0 0 0   0 0 0 0 0 0 0 0");
    // The three blanks between the halves are written even when both halves are empty.
    EXPECT_EQ(MapInputDisplayText(""), "   ");
}

TEST(InputSelectorFills, LayoutByCountsAndLetters) {
    using Fills = std::array<InputSelectorFill, 2>;
    struct Case {
        MapInputFlags flags;
        // Each fill is a list of entries and the selected index, first command first. No value
        // means that a command has more than one letter, which two single-choice lists can't show.
        std::optional<Fills> expected;
    };
    // With B on the first command alone, both lists offer B and "-"; the first selects index 0 (B)
    // and the second index 1 ("-"). A letter shared by both commands is listed once and selected
    // in both.
    const Case cases[] = {
        {Flags("", ""), Fills{{{{"-"}, 0}, {{"-"}, 0}}}},
        {Flags("B", ""), Fills{{{{"B", "-"}, 0}, {{"B", "-"}, 1}}}},
        {Flags("", "E"), Fills{{{{"E", "-"}, 1}, {{"E", "-"}, 0}}}},
        {Flags("A", "D"), Fills{{{{"A", "D"}, 0}, {{"A", "D"}, 1}}}},
        {Flags("C", "C"), Fills{{{{"C", "-"}, 0}, {{"C", "-"}, 0}}}},
        {Flags("AB", ""), std::nullopt},
        {Flags("A", "CD"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InputSelectorFills(c.flags), c.expected) << BuildMapInputText(c.flags);
}

/*
 * Checks the occupancy words and the flag texts that go with them. Words convert to list indexes
 * and back, and flag texts are parsed into eight flags and rebuilt. The round trips tie each
 * reader to its writer, so a change to one has to be matched in the other.
 */
#include <gtest/gtest.h>

#include "values/occupancy.h"

using namespace tavex::values;

TEST(Occupancy, WordsByPrefix) {
    // The word need only start the text, so what follows it is ignored. Index 0 stands for OC_NUL
    // and also for text that is not recognised.
    const std::pair<const char*, OccupancyChoice> cases[] = {
        {"OC_NUL", 0},    {"OC_OCCUPIED", 1}, {"OC_OCCUPIED and more", 1}, {"OC_UNOCCUPIED", 2},
        {"OC_BYPASS", 3}, {"OC_STANDBY", 4},  {"OC_NO_FUNC", 5},           {"oc_occupied", 0},
        {"", 0},          {"OC_", 0},         {"XOC_BYPASS", 0},
    };
    for (auto [text, choice] : cases) EXPECT_EQ(OccupancyToIndex(text), choice) << text;
    for (OccupancyChoice choice = 0; choice <= 5; ++choice)
        EXPECT_EQ(OccupancyToIndex(*OccupancyText(choice)), choice);
    EXPECT_EQ(OccupancyText(6), std::nullopt);
    EXPECT_EQ(OccupancyText(-1), std::nullopt);
}

TEST(Occupancy, MapInputReadsTheFirstHalfOnly) {
    using Flags = OccupancyFlags;
    // The ones are all in the second half, which the reader skips, so no flag is set.
    EXPECT_EQ(ParseOccMapInput("0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1"), Flags{});
    EXPECT_EQ(ParseOccMapInput("1 1"), (Flags{true, true, false, false, false, false, false, false}));
    EXPECT_EQ(ParseOccMapInput(""), Flags{});
    Flags ac{true, false, true, false, false, false, false, false};
    // The writer puts the same eight flags into both halves, although reading uses the first.
    EXPECT_EQ(BuildOccMapInput(ac), "1 0 1 0 0 0 0 0 1 0 1 0 0 0 0 0");
    EXPECT_EQ(ParseOccMapInput(BuildOccMapInput(ac)), ac);
}

TEST(Occupancy, SwitchToggleFlags) {
    using Flags = OccupancyFlags;
    EXPECT_EQ(ParseSwiTog("1 x 1"), (Flags{true, false, true, false, false, false, false, false}));
    Flags onlyH{false, false, false, false, false, false, false, true};
    EXPECT_EQ(BuildSwiTog(onlyH), "0 0 0 0 0 0 0 1");
    EXPECT_EQ(ParseSwiTog(BuildSwiTog(onlyH)), onlyH);
    EXPECT_EQ(OccMapInputFlagFromState("ON"), true);
    EXPECT_EQ(OccMapInputFlagFromState("OFF"), false);
    EXPECT_EQ(OccMapInputFlagFromState("on"), std::nullopt);
}

/*
 * Checks how ten command codes, a block kind and an input map are classified as one input
 * function. The codes narrow the choice to a pattern, and the map then decides between functions
 * that share it or rejects the match. A pattern whose map does not fit ends as user defined.
 */
#include <gtest/gtest.h>

#include "values/input_function.h"

using namespace tavex::values;

namespace {
constexpr BlockCommandCodes kAllZero{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr BlockCommandCodes kRowB{2, 0, 0, 0, 0, 1, 0, 0, 0, 0};
constexpr BlockCommandCodes kRowC{0, 2, 4, 0, 5, 0, 1, 3, 0, 5};
// Differs from the next row only in the first code, 6 against 3, which alone separates functions 5
// and 6.
constexpr BlockCommandCodes kRowD{6, 5, 0, 0, 0, 4, 5, 0, 0, 0};
constexpr BlockCommandCodes kRowE{3, 5, 0, 0, 0, 4, 5, 0, 0, 0};
constexpr BlockCommandCodes kRowF{2, 0, 0, 0, 1, 0, 0, 0, 0, 0};
constexpr BlockCommandCodes kRowG{7, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// A well-formed map text with the given letters per command.
std::string Map(const char* first, const char* second) {
    MapInputFlags flags;
    for (const char* p = first; *p; ++p) flags.First[*p - 'A'] = true;
    for (const char* p = second; *p; ++p) flags.Second[*p - 'A'] = true;
    return BuildMapInputText(flags);
}

// Parses the flags from the same text it passes on, so the two map arguments cannot disagree.
InputFunction Classify(const BlockCommandCodes& codes, const std::string& map,
                       std::int32_t kind = kBlockKindSwi) {
    return ClassifyInputFunction(kind, codes, map, ParseMapInputText(map));
}
}  // namespace

TEST(ClassifyInputFunction, PresetPatterns) {
    struct Case {
        BlockCommandCodes codes;
        const char* first;
        const char* second;
        InputFunction expected;
    };
    // kRowB with C/C is 1 and with C/D is 2, but with the second command empty it is 9. kRowG
    // wants an input on exactly one side, no matter which. All zero codes give 0 whatever the map
    // holds.
    const Case cases[] = {
        {kAllZero, "", "", 0}, {kAllZero, "ABCD", "", 0}, {kRowB, "C", "C", 1}, {kRowB, "C", "D", 2},
        {kRowB, "C", "", 9},   {kRowB, "CD", "E", 9},     {kRowC, "A", "A", 4}, {kRowC, "A", "B", 3},
        {kRowD, "A", "B", 5},  {kRowD, "A", "A", 9},      {kRowE, "A", "B", 6}, {kRowE, "A", "A", 9},
        {kRowF, "A", "", 7},   {kRowF, "A", "A", 9},      {kRowG, "", "B", 8},  {kRowG, "A", "", 8},
        {kRowG, "A", "B", 9},  {kRowG, "", "", 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Classify(c.codes, Map(c.first, c.second)), c.expected) << c.first << "/" << c.second;
        // Both block kinds must classify alike.
        EXPECT_EQ(Classify(c.codes, Map(c.first, c.second), kBlockKindSrc), c.expected);
    }
}

TEST(ClassifyInputFunction, AnyOtherCodeIsUserDefined) {
    for (CommandCode odd : {8, 9, 10}) {
        BlockCommandCodes codes = kRowB;
        // With its original code this row and map would give function 1, so the single replaced
        // code causes the rejection.
        codes[3] = odd;
        EXPECT_EQ(Classify(codes, Map("C", "C")), kInputUserDefined) << odd;
    }
}

TEST(ClassifyInputFunction, OtherBlockKindsGiveNoAction) {
    // The same codes and map give 2 for the accepted kinds, so the kind outranks the pattern.
    EXPECT_EQ(Classify(kRowB, Map("C", "D"), 5), kInputNoAction);
}

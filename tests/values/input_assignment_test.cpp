/*
 * Checks how ticked input boxes and two selectors decide which input letters feed the first and
 * second command, and how function presets adjust that mapping. Ticking sets up an initial
 * mapping, a selector pick rearranges it, and a preset step may change it again. An empty result
 * means that no mapping comes out of the step. The last test closes the loop by classifying each
 * preset's own commands.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "map_flags.h"
#include "values/input_assignment.h"
#include "values/input_function.h"

using namespace tavex::values;
using tavex::values::test::Flags;

namespace {

// Turns letters into box flags by their distance from 'A', so they must be capitals within the
// size of InputFlags. The order of the letters is lost.
InputFlags Ticked(const char* letters) {
    InputFlags ticked{};
    for (const char* p = letters; *p; ++p) ticked[*p - 'A'] = true;
    return ticked;
}

}  // namespace

// One ticked input feeds both commands. Two are split by alphabet, so "FC" gives C to the first
// command and F to the second. Three or more give no mapping.
TEST(InputAssignment, TickedBoxesGiveTheFlags) {
    EXPECT_EQ(FlagsFromTickedInputs(Ticked("")), Flags("", ""));
    EXPECT_EQ(FlagsFromTickedInputs(Ticked("C")), Flags("C", "C"));
    EXPECT_EQ(FlagsFromTickedInputs(Ticked("FC")), Flags("C", "F"));
    EXPECT_EQ(FlagsFromTickedInputs(Ticked("CFH")), std::nullopt);
    EXPECT_EQ(FlagsFromTickedInputs(Ticked("ABCDEFGH")), std::nullopt);
}

TEST(InputAssignment, SelectorPicks) {
    const std::vector<std::string> single{"D", "-"};
    const std::vector<std::string> pair{"B", "E"};
    struct Case {
        const char* what;
        // The state before the pick is not passed in, so a re-pick must be told from a change by
        // these positions and the picked index alone.
        std::array<InputSelector, 2> selectors;  // as they stand after the pick
        int picked;
        int ticked;
        std::array<int, 2> selected;
        std::optional<MapInputFlags> flags;
    };
    // With one input, both selectors on "-" would leave it unused, so the first goes back to the
    // letter. With two inputs, both on E after a pick in the first means the second must move to
    // B, which swaps them. Without a selection (-1) or with three ticked boxes the positions stay
    // as they are.
    const Case cases[] = {
        {"both on the letter", {{{single, 0}, {single, 0}}}, 1, 1, {0, 0}, Flags("D", "D")},
        {"second set to -", {{{single, 0}, {single, 1}}}, 1, 1, {0, 1}, Flags("D", "")},
        {"first set to -", {{{single, 1}, {single, 0}}}, 0, 1, {1, 0}, Flags("", "D")},
        {"both -: first goes back", {{{single, 1}, {single, 1}}}, 0, 1, {0, 1}, Flags("D", "")},
        // A pick of the letter the selector already showed keeps the mapping.
        {"re-pick of first's letter", {{{single, 0}, {single, 1}}}, 0, 1, {0, 1}, Flags("D", "")},
        {"re-pick of second's letter", {{{single, 1}, {single, 0}}}, 1, 1, {1, 0}, Flags("", "D")},
        {"no selection", {{{single, -1}, {single, 0}}}, 0, 1, {-1, 0}, std::nullopt},
        {"two inputs: swap by first", {{{pair, 1}, {pair, 1}}}, 0, 2, {1, 0}, Flags("E", "B")},
        {"two inputs: swap by second", {{{pair, 0}, {pair, 0}}}, 1, 2, {1, 0}, Flags("E", "B")},
        {"two inputs: re-pick", {{{pair, 0}, {pair, 1}}}, 0, 2, {0, 1}, Flags("B", "E")},
        {"no box ticked", {{{{"-"}, 0}, {{"-"}, 0}}}, 0, 0, {0, 0}, Flags("", "")},
        {"three ticked", {{{pair, 1}, {pair, 1}}}, 0, 3, {1, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InputSelectorOutcome outcome = PickInputSelector(c.selectors, c.picked, c.ticked);
        EXPECT_EQ(outcome.Selected, c.selected);
        EXPECT_EQ(outcome.Flags, c.flags);
    }
}

TEST(InputFunctionPresets, MapSteps) {
    using S = PresetMapStep;
    struct Case {
        S step;
        MapInputFlags before;
        std::optional<MapInputFlags> after;
    };
    // SingleInputToBoth acts only if exactly one command has an input, and DropSharedSecond only
    // if both have the same one. Otherwise there is nothing to change and the result is empty.
    const Case cases[] = {
        {S::SingleInputToBoth, Flags("B", ""), Flags("B", "B")},
        {S::SingleInputToBoth, Flags("", "A"), Flags("A", "A")},
        {S::SingleInputToBoth, Flags("B", "C"), std::nullopt},
        {S::SingleInputToBoth, Flags("", ""), std::nullopt},
        {S::DropSharedSecond, Flags("C", "C"), Flags("C", "")},
        {S::DropSharedSecond, Flags("C", "D"), std::nullopt},
        {S::DropSharedSecond, Flags("C", ""), std::nullopt},
        {S::None, Flags("B", ""), std::nullopt},
    };
    for (const Case& c : cases) {
        // The step takes the map both as text and as flags; building one from the other keeps them
        // in agreement.
        const std::string text = BuildMapInputText(c.before);
        EXPECT_EQ(PresetMapFlags(c.step, text, c.before), c.after) << text;
    }
}

TEST(InputFunctionPresets, EveryPresetIsRecognisedAsItself) {
    // With a map that fits the preset, its commands classify as the preset again.
    const MapInputFlags fitting[9] = {Flags("", ""),   Flags("A", "A"), Flags("A", "B"),
                                      Flags("A", "B"), Flags("A", "A"), Flags("A", "B"),
                                      Flags("A", "B"), Flags("A", ""),  Flags("A", "")};
    for (InputFunction f = 0; f < 9; ++f) {
        const InputFunctionPreset* preset = PresetOf(f);
        // Stops the test here, since the preset is dereferenced next.
        ASSERT_NE(preset, nullptr);
        // Sorting a copy shows that the order is a permutation: each of the ten positions occurs
        // once, with no gap or duplicate.
        std::array<int, 10> order = preset->Order;
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << f;
        EXPECT_EQ(
            ClassifyInputFunction(kBlockKindSwi, preset->Codes, BuildMapInputText(fitting[f]), fitting[f]),
            f);
    }
    // The numbers just outside 0 to 8 have no preset.
    EXPECT_EQ(PresetOf(9), nullptr);
    EXPECT_EQ(PresetOf(-1), nullptr);
}

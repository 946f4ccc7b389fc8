/*
 * Translates both ways between a block's state and its input-function number.
 * ClassifyInputFunction finds the number that the commands and the input map amount to, while
 * PresetOf and PresetMapFlags supply what a chosen number sets up. Each direction has its own
 * table, and the ten codes of a function must agree in both, or a preset just applied would be
 * classified as something else. Counts are taken from the map text and letters from the flags, so
 * a caller must pass a text and flags that describe the same map.
 */
#include "values/input_function.h"

#include "values/input_assignment.h"

namespace tavex::values {

namespace {

// What a code pattern still demands of the input map, as the codes alone do not settle the
// function.
enum class Counts { Any, OneEach, FirstOnly, OneInAll };

struct Preset {
    BlockCommandCodes Codes;
    Counts Required;
    InputFunction SameInput;       // both commands on one input (when compared)
    InputFunction DifferentInput;  // two inputs; also the result when the inputs are not compared
    bool ComparesInputs;
};

// The blind presets need two separate inputs; with both commands on one input their codes amount
// to user defined, 9.
constexpr InputFunction kNone = kInputUserDefined;

// Rows are found by their codes, so their order is free, but no two rows may have the same codes
// because the first match decides.
constexpr std::array<Preset, 7> kPresets{{
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Counts::Any, kInputNoAction, kInputNoAction, false},
    {{2, 0, 0, 0, 0, 1, 0, 0, 0, 0}, Counts::OneEach, kInputSwitch1Panel, kInputSwitch2Panel, true},
    {{0, 2, 4, 0, 5, 0, 1, 3, 0, 5}, Counts::OneEach, kInputDim1Panel, kInputDim2Panel, true},
    {{6, 5, 0, 0, 0, 4, 5, 0, 0, 0}, Counts::OneEach, kNone, kInputBlindEndAngle, true},
    {{3, 5, 0, 0, 0, 4, 5, 0, 0, 0}, Counts::OneEach, kNone, kInputBlindPlain, true},
    {{2, 0, 0, 0, 1, 0, 0, 0, 0, 0}, Counts::FirstOnly, kInputEdgeSwitch, kInputEdgeSwitch, false},
    {{7, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Counts::OneInAll, kInputSetValue, kInputSetValue, false},
}};

bool CountsFit(Counts required, int first, int second) {
    switch (required) {
        case Counts::Any:
            return true;
        case Counts::OneEach:
            return first == 1 && second == 1;
        case Counts::FirstOnly:
            return first == 1 && second == 0;
        case Counts::OneInAll:
            return (first == 1 && second == 0) || (first == 0 && second == 1);
    }
    return false;
}

}  // namespace

InputFunction ClassifyInputFunction(std::int32_t blockKind, const BlockCommandCodes& codes,
                                    std::string_view mapText, const MapInputFlags& flags) {
    if (blockKind != kBlockKindSwi && blockKind != kBlockKindSrc) return kInputNoAction;
    for (const Preset& preset : kPresets) {
        if (preset.Codes != codes) continue;
        // A wrong count ends the search at once, since no other row has these codes. The switch
        // codes with two inputs on the first command therefore give 9.
        if (!CountsFit(preset.Required, CountMappedInputs(mapText, false),
                       CountMappedInputs(mapText, true))) {
            return kInputUserDefined;
        }
        if (!preset.ComparesInputs) return preset.DifferentInput;
        // Comparing first letters is enough because both rows' commands have exactly one input
        // here. The switch codes with A on both commands give 1, with A and B they give 2.
        bool sameInput = FirstMappedInputLetter(flags.First) == FirstMappedInputLetter(flags.Second);
        return sameInput ? preset.SameInput : preset.DifferentInput;
    }
    return kInputUserDefined;
}

namespace {

using M = PresetMapStep;
using T = PresetTimeStep;
// Press and release of both commands first, then event by event.
constexpr std::array<int, 10> kPairwise{0, 5, 1, 6, 2, 7, 3, 8, 4, 9};
// The first command's five, then the second's.
constexpr std::array<int, 10> kFirstThenSecond{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
// The first command's press and release, the second's, then event by event.
constexpr std::array<int, 10> kPressReleaseFirst{0, 1, 5, 6, 2, 7, 3, 8, 4, 9};

// The row position is the input-function number, so the order must follow the kInput constants.
// Functions 1 and 2 have the same codes, as do 3 and 4; the map step sets them apart by putting a
// single input on both commands for 1 and 4.
constexpr std::array<InputFunctionPreset, 9> kInputFunctionPresets{{
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kPairwise, M::None, T::None, false},
    {{2, 0, 0, 0, 0, 1, 0, 0, 0, 0}, kPairwise, M::SingleInputToBoth, T::None, false},
    {{2, 0, 0, 0, 0, 1, 0, 0, 0, 0}, kPairwise, M::None, T::None, false},
    {{0, 2, 4, 0, 5, 0, 1, 3, 0, 5}, kFirstThenSecond, M::None, T::OneSecondWhenZero, false},
    {{0, 2, 4, 0, 5, 0, 1, 3, 0, 5}, kFirstThenSecond, M::SingleInputToBoth, T::OneSecondWhenZero, false},
    {{6, 5, 0, 0, 0, 4, 5, 0, 0, 0}, kPressReleaseFirst, M::None, T::OneSecondWhenZero, true},
    {{3, 5, 0, 0, 0, 4, 5, 0, 0, 0}, kFirstThenSecond, M::None, T::OneSecondWhenZero, true},
    {{2, 0, 0, 0, 1, 0, 0, 0, 0, 0}, kFirstThenSecond, M::DropSharedSecond, T::ZeroWhenNotZero, false},
    {{7, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kPairwise, M::None, T::None, false},
}};

}  // namespace

// User defined, 9, lies just past the table and so gives nullptr. The pointer refers to constant
// data and stays valid for the whole run.
const InputFunctionPreset* PresetOf(InputFunction function) {
    if (function < 0 || function >= static_cast<InputFunction>(kInputFunctionPresets.size())) return nullptr;
    return &kInputFunctionPresets[static_cast<std::size_t>(function)];
}

std::optional<MapInputFlags> PresetMapFlags(PresetMapStep step, std::string_view mapText,
                                            const MapInputFlags& flags) {
    const int first = CountMappedInputs(mapText, false);
    const int second = CountMappedInputs(mapText, true);
    MapInputFlags result = flags;
    switch (step) {
        case PresetMapStep::SingleInputToBoth: {
            // With no input, or more than one, there is no single input to pass on, so the map
            // stays.
            if (first + second != 1) return std::nullopt;
            const std::string letter = FirstMappedInputLetter(first == 1 ? flags.First : flags.Second);
            // With A on the first command only, the second gets A too. The counts are then 1 and 1
            // on one input, which is what ClassifyInputFunction needs for functions 1 and 4.
            if (const std::optional<int> input = InputOfLetter(letter))
                (first == 1 ? result.Second : result.First)[static_cast<std::size_t>(*input)] = true;
            return result;
        }
        case PresetMapStep::DropSharedSecond:
            // A map with A on one command and B on the other is kept, and with the edge-switch
            // codes it still classifies as 9.
            if (first != 1 || second != 1 ||
                FirstMappedInputLetter(flags.First) != FirstMappedInputLetter(flags.Second))
                return std::nullopt;
            // Leaves the counts at 1 and 0, as Counts::FirstOnly demands for function 7.
            result.Second = {};
            return result;
        case PresetMapStep::None:
            break;
    }
    return std::nullopt;
}

}  // namespace tavex::values

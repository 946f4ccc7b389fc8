#include "values/input_function.h"

namespace tavex::codecs {

namespace {

enum class Counts { Any, OneEach, FirstOnly, OneInAll };

struct Preset {
    BlockCommandCodes Codes;
    Counts Required;
    InputFunction SameInput;       // both commands on one input (when compared)
    InputFunction DifferentInput;  // two inputs; also the result when the inputs are not compared
    bool ComparesInputs;
};

constexpr InputFunction kNone = kInputUserDefined;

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
        if (!CountsFit(preset.Required, CountMappedInputs(mapText, false),
                       CountMappedInputs(mapText, true))) {
            return kInputUserDefined;
        }
        if (!preset.ComparesInputs) return preset.DifferentInput;
        bool sameInput = FirstMappedInputLetter(flags.First) == FirstMappedInputLetter(flags.Second);
        return sameInput ? preset.SameInput : preset.DifferentInput;
    }
    return kInputUserDefined;
}

}  // namespace tavex::codecs

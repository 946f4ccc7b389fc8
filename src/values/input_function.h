#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "values/command_value.h"
#include "values/map_input.h"

namespace tavex::values {

// List index of the input-function selector.
using InputFunction = std::int32_t;
inline constexpr InputFunction kInputNoAction = 0;
inline constexpr InputFunction kInputSwitch1Panel = 1;
inline constexpr InputFunction kInputSwitch2Panel = 2;
inline constexpr InputFunction kInputDim2Panel = 3;
inline constexpr InputFunction kInputDim1Panel = 4;
inline constexpr InputFunction kInputBlindEndAngle = 5;
inline constexpr InputFunction kInputBlindPlain = 6;
inline constexpr InputFunction kInputEdgeSwitch = 7;
inline constexpr InputFunction kInputSetValue = 8;
inline constexpr InputFunction kInputUserDefined = 9;

// BlockKind values whose blocks have an input function.
inline constexpr std::int32_t kBlockKindSwi = 2;
inline constexpr std::int32_t kBlockKindSrc = 8;

// The ten working command codes of a block: first command press, release, hold, long hold, release
// after hold, then the second command's five in the same order.
using BlockCommandCodes = std::array<CommandCode, 10>;

// Which preset the block's commands and input map amount to. The input counts come from the map
// text, the first input letters from the working flags (the editors keep both in step). A block
// kind other than SWI (2) or SRC (8) gives 0; no preset pattern gives 9.
InputFunction ClassifyInputFunction(std::int32_t blockKind, const BlockCommandCodes& codes,
                                    std::string_view mapText, const MapInputFlags& flags);

// What choosing an input function sets up, on top of its ten commands.
enum class PresetMapStep {
    None,
    SingleInputToBoth,  // one input on one command only: it drives the other command too
    DropSharedSecond,   // one input drives both commands: the second command loses it
};
enum class PresetTimeStep {
    None,
    OneSecondWhenZero,  // a short push time of 0 becomes 1.0
    ZeroWhenNotZero,    // any other short push time becomes 0.0
};
struct InputFunctionPreset {
    BlockCommandCodes Codes;  // in the order of BlockCommandCodes
    // The positions in Codes (0 to 4 the first command, 5 to 9 the second) in the order the ten
    // command selectors are set.
    std::array<int, 10> Order;
    PresetMapStep Map = PresetMapStep::None;
    PresetTimeStep Time = PresetTimeStep::None;
    bool OutputSetting = false;  // the output becomes SNVT index 117
};

// The preset of input function 0 to 8; nullptr for any other code.
const InputFunctionPreset* PresetOf(InputFunction function);

// The flags a preset's map step leaves, from the map text as it stood before the preset and the
// working flags; nullopt when the map stays as it is.
std::optional<MapInputFlags> PresetMapFlags(PresetMapStep step, std::string_view mapText,
                                            const MapInputFlags& flags);

}  // namespace tavex::values

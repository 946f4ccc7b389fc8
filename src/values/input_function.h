#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "values/command_value.h"
#include "values/map_input.h"

namespace tavex::codecs {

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

}  // namespace tavex::codecs

#pragma once

namespace tavex::model {

// The thirteen block lists of a module, in record order.
enum class BlockListKind : int { SWI, SCE, OCC, LMA, SBA, SBC, WET, LMD, HEA, SBD, SRC, DIU, LDA };
inline constexpr int kBlockListCount = 13;

// The kind whose panel handlers are active (CurrentBlockKind).
namespace block_kind {
inline constexpr int SWI = 2, LMA = 3, SBA = 4, LMD = 5, HEA = 6, SBD = 7, SRC = 8, DIU = 9, LDA = 10;
}

// LonMark object type numbers that identify block kinds.
namespace block_type_number {
inline constexpr int kSwitch = 23200, kSwitchSecond = 23201, kScene = 23250, kOccupancy = 21060,
                     kLamp = 23040, kHeating = 20104, kSunblind = 20106, kSunblindController = 20107,
                     kWeather = 20108;
}

}  // namespace tavex::model

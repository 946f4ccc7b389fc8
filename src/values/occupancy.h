#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavex::values {

// List index of the occupancy selectors: 0 "OC_NUL", 1 "OC_OCCUPIED", 2 "OC_UNOCCUPIED",
// 3 "OC_BYPASS", 4 "OC_STANDBY", 5 "OC_NO_FUNC". There is no user-defined entry.
using OccupancyChoice = std::int32_t;

// Code of the first word (in the order above) that the text begins with, exact case; 0 when none
// does. Text after the word is ignored.
OccupancyChoice OccupancyToIndex(std::string_view text);
// The word of a code; nullopt outside 0 to 5.
std::optional<std::string_view> OccupancyText(OccupancyChoice choice);

// One flag per input A to H.
using OccupancyFlags = std::array<bool, 8>;

// Flags 1 to 8 of a map-input text (character 2i+1 exactly "1"); flags 9 to 16 are not read.
OccupancyFlags ParseOccMapInput(std::string_view text);
// The 31-character map-input text with the second half equal to the first.
std::string BuildOccMapInput(const OccupancyFlags& active);

// A "UCPTswiTog" text: flag i set means input i is a switch, clear a push button.
OccupancyFlags ParseSwiTog(std::string_view text);
// The 15-character text of eight flags joined by single blanks.
std::string BuildSwiTog(const OccupancyFlags& switches);

// "ON" sets, "OFF" clears an input's flag; any other state (another letter case too) leaves it.
std::optional<bool> OccMapInputFlagFromState(std::string_view state);

}  // namespace tavex::values

#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavex::values {

// The flags of a "UCPTmapInput" text for inputs A to H: which drive the first, which the second
// command. The value-table pairs SwiMapFirst/SwiMapSecond (SrcMap...) hold one side of these.
using InputFlags = std::array<bool, 8>;
struct MapInputFlags {
    InputFlags First{};
    InputFlags Second{};
    bool operator==(const MapInputFlags&) const = default;
};

// Flag n (1 to 16) is the character at position 2n-1 (1-based): exactly "1" is set, anything else,
// a missing character included, is clear. Nothing between or after the flag positions is read.
MapInputFlags ParseMapInputText(std::string_view text);

// The 31-character text: sixteen "1"/"0" joined by single blanks, the first command's eight first.
std::string BuildMapInputText(const MapInputFlags& flags);

// Number of "1" among the eight flag positions of one command (0 to 8).
int CountMappedInputs(std::string_view text, bool secondCommand);

// Letter "A" to "H" of the first set flag, or "" when none is set.
std::string FirstMappedInputLetter(const InputFlags& half);

// The two commands as the routines name them: "FIRST" or "SECOND", compared exactly.
enum class MapHalf { First, Second };
std::optional<MapHalf> MapHalfFromName(std::string_view name);

// What the panel shows of a map text: its first 15 characters, three blanks, its last 15.
std::string MapInputDisplayText(std::string_view text);

// Contents of the two input selectors (input of the first, of the second command) for the working
// flags: entries in list order and the entry selected. nullopt when either command has more than
// one input: the selectors are then left as they are.
struct InputSelectorFill {
    std::vector<std::string> Entries;
    int Selected = 0;
    bool operator==(const InputSelectorFill&) const = default;
};
std::optional<std::array<InputSelectorFill, 2>> InputSelectorFills(const MapInputFlags& flags);

}  // namespace tavex::values

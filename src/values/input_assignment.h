#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "values/map_input.h"

namespace tavex::values {

// Input 0 to 7 of a letter "A" to "H" (exact), nullopt for any other text ("-", "").
std::optional<int> InputOfLetter(std::string_view letter);

// The flags the ticked map boxes give: none ticked clears both commands, one ticked input drives
// both commands, two drive one each (the lower-numbered the first command). Three or more give
// nullopt: the flags stay as they were.
std::optional<MapInputFlags> FlagsFromTickedInputs(const InputFlags& ticked);

// One input selector as it stands: its entries and the entry selected (-1: none).
struct InputSelector {
    std::vector<std::string> Entries;
    int Selected = -1;
    // The text of entry `index`, "" when there is none.
    std::string TextAt(int index) const;
};

// What a pick in input selector `picked` (0 the first command's input, 1 the second's) amounts to
// while `tickedCount` map boxes are ticked. `selectors` stand as they are after the pick.
struct InputSelectorOutcome {
    std::array<int, 2> Selected{};       // where each selector then stands
    std::optional<MapInputFlags> Flags;  // nullopt: the flags stay as they were
};
InputSelectorOutcome PickInputSelector(const std::array<InputSelector, 2>& selectors, int picked,
                                       int tickedCount);

}  // namespace tavex::values

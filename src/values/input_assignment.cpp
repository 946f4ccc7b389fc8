/*
 * Works out which inputs drive the first and the second command. FlagsFromTickedInputs derives
 * this from the map boxes alone; PickInputSelector starts from the two selectors, moves one where
 * needed and reads the letters they then show. Neither changes its arguments: the caller applies
 * the result, and flags of nullopt tell it to keep the present mapping.
 */
#include "values/input_assignment.h"

#include <algorithm>

namespace tavex::values {

namespace {

constexpr int kInputs = 8;

void Assign(InputFlags& half, std::string_view letter) {
    // A text that is no input letter, such as "-", sets nothing and leaves that command without an
    // input.
    if (const std::optional<int> input = InputOfLetter(letter)) half[static_cast<std::size_t>(*input)] = true;
}

}  // namespace

std::optional<int> InputOfLetter(std::string_view letter) {
    // The upper bound is exclusive: 'A' + 8 is 'I', so "H" is the last letter taken.
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] >= 'A' + kInputs) return std::nullopt;
    return letter[0] - 'A';
}

std::optional<MapInputFlags> FlagsFromTickedInputs(const InputFlags& ticked) {
    const auto n = std::count(ticked.begin(), ticked.end(), true);
    if (n > 2) return std::nullopt;
    MapInputFlags flags;
    bool firstTaken = false;
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        if (!ticked[i]) continue;
        if (n == 1) {
            // Ticking only 5 sets First[5] and Second[5]; ticking 2 and 5 sets First[2] and
            // Second[5].
            flags.First[i] = flags.Second[i] = true;
        } else if (!firstTaken) {
            flags.First[i] = true;
            firstTaken = true;
        } else {
            flags.Second[i] = true;
        }
    }
    return flags;
}

std::string InputSelector::TextAt(int index) const {
    if (index < 0 || index >= static_cast<int>(Entries.size())) return "";
    return Entries[static_cast<std::size_t>(index)];
}

InputSelectorOutcome PickInputSelector(const std::array<InputSelector, 2>& selectors, int picked,
                                       int tickedCount) {
    InputSelectorOutcome outcome;
    // Copied first so that every early return reports the selectors where they stand.
    outcome.Selected = {selectors[0].Selected, selectors[1].Selected};
    if (picked != 0 && picked != 1) return outcome;
    if (tickedCount == 0) {
        outcome.Flags = MapInputFlags{};
        return outcome;
    }
    // Reads outcome.Selected at the time of the call, so a selector must be moved before its text
    // is taken.
    const auto text = [&](int s) { return selectors[s].TextAt(outcome.Selected[s]); };
    MapInputFlags flags;
    if (tickedCount == 1) {
        const int p0 = outcome.Selected[0];
        const int p1 = outcome.Selected[1];
        // Positions decide here, not texts: entry 0 stands for the ticked input and entry 1 for
        // none.
        if (p0 == 0 && p1 == 0) {
            Assign(flags.First, text(picked));
            Assign(flags.Second, text(picked));
        } else if (p0 == 0 && p1 == 1) {
            // The second command has no input. The letter comes from the selector that shows it, so a
            // re-selection of that letter keeps the mapping.
            Assign(flags.First, text(0));
        } else if (p0 == 1 && p1 == 0) {
            Assign(flags.Second, text(1));
        } else if (p0 == 1 && p1 == 1) {
            // Neither command without an input: the input stays on the first command.
            outcome.Selected[0] = 0;
            // Only First is set, as selector 1 still stands on entry 1; the result equals the case
            // 0 and 1 above.
            Assign(flags.First, text(0));
        } else {
            // Any other position, such as -1 for no selection, leaves the flags at nullopt.
            return outcome;
        }
        outcome.Flags = flags;
        return outcome;
    }
    if (tickedCount == 2) {
        // The two selectors always show different inputs: the other one moves to the other entry.
        const int other = 1 - picked;
        // A pick of entry 0 sends the other selector to 1, any other pick sends it to 0. The
        // inputs differ only if both lists hold the same entries in the same order.
        outcome.Selected[other] = outcome.Selected[picked] == 0 ? 1 : 0;
        // A list too short for entry 1 falls back to 0, an empty one to -1, where TextAt gives ""
        // and no flag is set.
        if (outcome.Selected[other] >= static_cast<int>(selectors[other].Entries.size()))
            outcome.Selected[other] = selectors[other].Entries.empty() ? -1 : 0;
        Assign(flags.First, text(0));
        Assign(flags.Second, text(1));
        outcome.Flags = flags;
    }
    // With three or more boxes ticked, nothing has been moved and the flags are still nullopt.
    return outcome;
}

}  // namespace tavex::values

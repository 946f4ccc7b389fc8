/*
 * Converts between the map text and two sets of eight flags, and derives counts, letters and
 * selector contents from them. Reading goes through FlagAt, which fixes where a flag sits in the
 * text, and BuildMapInputText writes the same layout. Short or odd texts are never refused; their
 * missing flags simply read as clear.
 */
#include "values/map_input.h"

#include <algorithm>

namespace tavex::values {

namespace {

constexpr int kInputs = 8;

bool FlagAt(std::string_view text, std::size_t flagIndex) {
    // Every flag takes a digit and a blank, so index 8, the first flag of the second command, sits
    // at position 16. The size test makes a cut-off text read as clear flags.
    std::size_t position = 2 * flagIndex;  // 0-based position of flag n+1
    return position < text.size() && text[position] == '1';
}

const char* kNoInput = "-";

}  // namespace

MapInputFlags ParseMapInputText(std::string_view text) {
    MapInputFlags flags;
    for (int i = 0; i < kInputs; ++i) {
        flags.First[i] = FlagAt(text, i);
        flags.Second[i] = FlagAt(text, kInputs + i);
    }
    return flags;
}

std::string BuildMapInputText(const MapInputFlags& flags) {
    std::string text;
    for (const InputFlags* half : {&flags.First, &flags.Second}) {
        for (bool flag : *half) {
            // The blank goes before each flag but the first, which also joins the two halves and
            // leaves none at the end.
            if (!text.empty()) text.push_back(' ');
            text.push_back(flag ? '1' : '0');
        }
    }
    return text;
}

int CountMappedInputs(std::string_view text, bool secondCommand) {
    int count = 0;
    for (int i = 0; i < kInputs; ++i) count += FlagAt(text, (secondCommand ? kInputs : 0) + i) ? 1 : 0;
    return count;
}

std::string FirstMappedInputLetter(const InputFlags& half) {
    auto found = std::find(half.begin(), half.end(), true);
    if (found == half.end()) return "";
    // The distance from the start is the input number, so a first set flag at index 2 gives "C".
    // Later set flags are ignored.
    return std::string(1, static_cast<char>('A' + (found - half.begin())));
}

std::optional<MapHalf> MapHalfFromName(std::string_view name) {
    if (name == "FIRST") return MapHalf::First;
    if (name == "SECOND") return MapHalf::Second;
    return std::nullopt;
}

std::string MapInputDisplayText(std::string_view text) {
    std::string_view head = text.substr(0, 15);
    // In a full text of 31 characters the two parts are the two commands' flags, and the blank
    // between them is dropped. A text of 15 characters or fewer appears twice, and one of 16 to 29
    // has overlapping parts.
    std::string_view tail = text.size() > 15 ? text.substr(text.size() - 15) : text;
    return std::string(head) + "   " + std::string(tail);
}

std::optional<std::array<InputSelectorFill, 2>> InputSelectorFills(const MapInputFlags& flags) {
    auto firstCount = std::count(flags.First.begin(), flags.First.end(), true);
    auto secondCount = std::count(flags.Second.begin(), flags.Second.end(), true);
    // From here on each command has at most one input, so its first letter describes it
    // completely.
    if (firstCount > 1 || secondCount > 1) return std::nullopt;
    std::string first = FirstMappedInputLetter(flags.First);
    std::string second = FirstMappedInputLetter(flags.Second);

    if (firstCount == 0 && secondCount == 0) {
        return std::array<InputSelectorFill, 2>{{{{kNoInput}, 0}, {{kNoInput}, 0}}};
    }
    // Both selectors offer the same two entries and differ in the one selected. With C on the
    // first command only, the lists are "C" and "-", with "C" selected for the first and "-" for
    // the second.
    if (secondCount == 0)
        return std::array<InputSelectorFill, 2>{{{{first, kNoInput}, 0}, {{first, kNoInput}, 1}}};
    if (firstCount == 0)
        return std::array<InputSelectorFill, 2>{{{{second, kNoInput}, 1}, {{second, kNoInput}, 0}}};
    // The first command's letter leads even when it is the later one: D and B give the list D, B
    // in both selectors.
    if (first != second)
        return std::array<InputSelectorFill, 2>{{{{first, second}, 0}, {{first, second}, 1}}};
    // Both commands use one input here, so first and second are the same letter and entry 0 is
    // selected in both.
    return std::array<InputSelectorFill, 2>{{{{first, kNoInput}, 0}, {{second, kNoInput}, 0}}};
}

}  // namespace tavex::values

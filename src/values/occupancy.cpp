/*
 * Converts occupancy words to list codes and input flags to texts, in both directions. The word
 * table serves both conversions of words, and one pair of helpers reads and writes all the flag
 * texts. No state is kept between calls.
 */
#include "values/occupancy.h"

namespace tavex::values {

namespace {

// The position of a word is its code, so the order must stay as it is.
constexpr std::array<std::string_view, 6> kOccupancyWords{"OC_NUL",    "OC_OCCUPIED", "OC_UNOCCUPIED",
                                                          "OC_BYPASS", "OC_STANDBY",  "OC_NO_FUNC"};

OccupancyFlags ParseEightFlags(std::string_view text) {
    OccupancyFlags flags{};
    for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = 2 * i < text.size() && text[2 * i] == '1';
    return flags;
}

void AppendFlags(std::string& text, const OccupancyFlags& flags) {
    for (bool flag : flags) {
        // The blank depends on what the text already holds, so a second call continues the same
        // list.
        if (!text.empty()) text.push_back(' ');
        text.push_back(flag ? '1' : '0');
    }
}

}  // namespace

OccupancyChoice OccupancyToIndex(std::string_view text) {
    for (std::size_t i = 0; i < kOccupancyWords.size(); ++i) {
        // No word is the beginning of another, so the order of the tests cannot change the result.
        if (text.substr(0, kOccupancyWords[i].size()) == kOccupancyWords[i])
            return static_cast<OccupancyChoice>(i);
    }
    // The same code as "OC_NUL", so a caller cannot tell an unknown text from that word.
    return 0;
}

std::optional<std::string_view> OccupancyText(OccupancyChoice choice) {
    if (choice < 0 || choice >= static_cast<OccupancyChoice>(kOccupancyWords.size())) return std::nullopt;
    return kOccupancyWords[choice];
}

OccupancyFlags ParseOccMapInput(std::string_view text) {
    return ParseEightFlags(text);
}

std::string BuildOccMapInput(const OccupancyFlags& active) {
    std::string text;
    AppendFlags(text, active);
    // The second run adds a joining blank and the same eight flags: 15 + 1 + 15 gives the 31
    // characters.
    AppendFlags(text, active);
    return text;
}

OccupancyFlags ParseSwiTog(std::string_view text) {
    return ParseEightFlags(text);
}

std::string BuildSwiTog(const OccupancyFlags& switches) {
    std::string text;
    AppendFlags(text, switches);
    return text;
}

std::optional<bool> OccMapInputFlagFromState(std::string_view state) {
    if (state == "ON") return true;
    if (state == "OFF") return false;
    return std::nullopt;
}

}  // namespace tavex::values

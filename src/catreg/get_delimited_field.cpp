/*
 * Finds a field by stepping over index - 1 separators, then copies up to the next separator or the
 * end.
 */
#include "catreg/get_delimited_field.h"

namespace tavex::catreg {

std::string GetDelimitedField(std::string_view text, std::int32_t index, std::string_view separator) {
    if (index < 1) index = 1;
    const char cut = separator.size() == 1 ? separator[0] : ':';
    std::size_t start = 0;
    // For "a;b" and index 2, one pass moves start to 2, where "b" begins.
    for (std::int32_t field = 1; field < index; ++field) {
        const auto next = text.find(cut, start);
        if (next == std::string_view::npos) return {};
        start = next + 1;
    }
    const auto end = text.find(cut, start);
    return std::string(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

}  // namespace tavex::catreg

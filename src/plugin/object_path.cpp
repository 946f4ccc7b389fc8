/*
 * Cuts object paths into components and picks single ones out by position, optionally without
 * their type prefix.
 */
#include "plugin/object_path.h"

namespace tavex::plugin {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    // Only spaces count as blanks, so tabs stay. Text of nothing but spaces gives an empty view.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// The text must not view the storage of rest, which is overwritten before the head is copied out.
// An empty separator counts as not found.
std::string SplitFirst(std::string_view text, std::string_view separator, std::string& rest) {
    const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    if (at == std::string_view::npos) {
        rest.clear();
        return std::string(text);
    }
    rest = std::string(TrimBlanks(text.substr(at + separator.size())));
    return std::string(text.substr(0, at));
}

// As SplitFirst at "/" over and over, on views of the one text: no rest is copied, so a long path
// costs time in its length only.
PathComponents SplitObjectPath(std::string_view objectName) {
    PathComponents components;
    std::string_view rest = objectName;
    for (;;) {
        const std::size_t at = rest.find('/');
        // At the last component `at` is npos and substr takes all that remains. "a / b//c" gives
        // "a " and "b", then stops at the empty part.
        const std::string_view part = rest.substr(0, at);
        if (part.empty()) return components;
        components.emplace_back(part);
        if (at == std::string_view::npos) return components;
        rest = TrimBlanks(rest.substr(at + 1));
    }
}

std::string GetPathComponent(const PathComponents& components, int index, bool stripType) {
    if (index < 1 || static_cast<std::size_t>(index) > components.size()) return "";
    const std::string& component = components[static_cast<std::size_t>(index) - 1];
    if (stripType) {
        std::string name;
        // Splits at the first colon only: "a:b:c" gives "b:c", while "a:" has no name and is
        // returned whole.
        SplitFirst(component, ":", name);
        if (!name.empty()) return name;
    }
    return component;
}

}  // namespace tavex::plugin

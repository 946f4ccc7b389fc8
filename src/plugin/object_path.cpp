#include "plugin/object_path.h"

namespace tavex::plugin {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string SplitFirst(std::string_view text, std::string_view separator, std::string& rest) {
    const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    if (at == std::string_view::npos) {
        rest.clear();
        return std::string(text);
    }
    rest = std::string(TrimBlanks(text.substr(at + separator.size())));
    return std::string(text.substr(0, at));
}

PathComponents SplitObjectPath(std::string_view objectName) {
    PathComponents components;
    std::string rest(objectName);
    for (;;) {
        std::string next;
        std::string part = SplitFirst(rest, "/", next);
        if (part.empty()) return components;
        components.push_back(std::move(part));
        rest = std::move(next);
    }
}

std::string GetPathComponent(const PathComponents& components, int index, bool stripType) {
    if (index < 1 || static_cast<std::size_t>(index) > components.size()) return "";
    const std::string& component = components[static_cast<std::size_t>(index) - 1];
    if (stripType) {
        std::string name;
        SplitFirst(component, ":", name);
        if (!name.empty()) return name;
    }
    return component;
}

}  // namespace tavex::plugin

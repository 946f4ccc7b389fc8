#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tavex::plugin {

// The text before the first `separator` (exact search), untrimmed; `rest` gets what follows the
// separator with blanks at both ends removed. Without a separator: the whole text, rest "".
std::string SplitFirst(std::string_view text, std::string_view separator, std::string& rest);

// The components of a "/"-separated object path, taken from the front until a component is empty:
// "a/b/c" gives three, "/a" none, "a//b" only "a". Blanks after each "/" go, blanks before it stay.
using PathComponents = std::vector<std::string>;
PathComponents SplitObjectPath(std::string_view objectName);

// Component `index` (counted from 1), "" outside 1..count. With stripType, a component of the form
// "type:name" gives its trimmed name part (when that part is not empty).
std::string GetPathComponent(const PathComponents& components, int index, bool stripType);

}  // namespace tavex::plugin

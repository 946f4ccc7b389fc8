// The host's object path: split, then every component read with and without its type prefix.
// Never crashes; every component is non-empty and no component is invented.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "plugin/object_path.h"

using namespace tavex::plugin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const PathComponents components = SplitObjectPath(path);
    std::size_t total = 0;
    for (const auto& component : components) {
        if (component.empty()) std::abort();
        total += component.size();
    }
    if (total > size) std::abort();
    const int count = static_cast<int>(components.size());
    for (int index = -1; index <= count + 1; ++index) {
        const std::string whole = GetPathComponent(components, index, false);
        const std::string name = GetPathComponent(components, index, true);
        if ((index < 1 || index > count) != whole.empty()) std::abort();
        if (name.size() > whole.size()) std::abort();
    }
    return 0;
}

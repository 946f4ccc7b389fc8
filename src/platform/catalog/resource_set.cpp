/*
 * Turns the text of a profile file into a ResourceSet and back, and stores a set on disk. Parsing
 * goes line by line and is lenient: a line it cannot use is passed over, and only the lack of a
 * usable template or scope fails the whole text. Formatting writes the same key=value lines that
 * parsing reads, and writing hands that text to the file layer.
 */
#include "platform/catalog/resource_set.h"

#include "platform/catalog/catalog_index.h"
#include "platform/env/file_env.h"

namespace tavex::catalog {
namespace {

std::optional<std::int32_t> ParseKey(std::string_view text) {
    // Nine digits at most, so the largest value is 999999999 and the sum below cannot overflow 32
    // bits; 2147483647 has ten digits and is refused.
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<ResourceSet> ParseResourceSet(std::string_view text) {
    ResourceSet set;
    bool haveTemplate = false;
    bool haveScope = false;
    for (std::size_t start = 0; start < text.size();) {
        auto end = text.find('\n', start);
        auto line = text.substr(start, end == text.npos ? text.npos : end - start);
        // Moved on before any line is skipped, since each continue relies on it to reach the next
        // line.
        start = end == text.npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto eq = line.find('=');
        if (line.empty() || line.front() == '#' || eq == line.npos) continue;
        const auto key = line.substr(0, eq);
        const auto value = line.substr(eq + 1);
        // A bad value leaves an earlier good one in place, and of several good ones the last wins.
        if (key == "ProgramIdTemplate" && IsProgramIdTemplate(value)) {
            set.programIdTemplate = std::string(value);
            haveTemplate = true;
        } else if (key == "Scope" && value.size() == 1 && value[0] >= '0' && value[0] <= '6') {
            set.scope = value[0] - '0';
            haveScope = true;
        } else if (key == "Profile") {
            // "23200 SWI" gives key 23200 and name "SWI"; a bare "23200" is kept with an empty
            // name.
            const auto blank = value.find(' ');
            if (auto profileKey = ParseKey(value.substr(0, blank)))
                set.profiles.push_back({*profileKey, blank == value.npos
                                                         ? std::string()
                                                         : std::string(value.substr(blank + 1))});
        }
    }
    if (!haveTemplate || !haveScope) return std::nullopt;
    return set;
}

std::string FormatResourceSet(const ResourceSet& set) {
    std::string text =
        "ProgramIdTemplate=" + set.programIdTemplate + "\nScope=" + std::to_string(set.scope) + "\n";
    for (const auto& profile : set.profiles)
        text += "Profile=" + std::to_string(profile.key) + " " + profile.name + "\n";
    return text;
}

bool WriteResourceSet(const std::filesystem::path& folder, const std::string& name, const ResourceSet& set,
                      env::FileEnv* env) {
    env::FileEnv& layer = env ? *env : *env::FileEnv::Default();
    // The folder has to exist before the file is put in it, so a failed MakeFolders ends the call
    // without a write.
    return layer.MakeFolders(folder) &&
           layer.ReplaceFile(folder / (name + std::string(kProfileFileExtension)), FormatResourceSet(set));
}

}  // namespace tavex::catalog

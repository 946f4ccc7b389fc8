#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavex::env {
class FileEnv;
}

namespace tavex::catalog {

// A functional profile of a resource-file set, found by its key (the LonMark object type number).
struct FunctionalProfile {
    std::int32_t key = 0;
    std::string name;
};

// The functional-profile file of a resource-file set, "<set>.fpt", a text of key=value lines:
//   ProgramIdTemplate=9FFB720000000000
//   Scope=3
//   Profile=23200 SWI          (key, a blank, the profile name)
// Other keys, blank lines and lines starting with "#" are ignored.
struct ResourceSet {
    std::string programIdTemplate;
    std::int32_t scope = 0;
    std::vector<FunctionalProfile> profiles;
};

inline constexpr std::string_view kProfileFileExtension = ".fpt";

// nullopt unless the text names a valid template and scope. Bad profile lines are skipped.
// Never throws.
std::optional<ResourceSet> ParseResourceSet(std::string_view text);
std::string FormatResourceSet(const ResourceSet& set);

// Writes folder/<name>.fpt whole or not at all, creating the folder, through `env` (the process's
// file layer when null); false on failure.
bool WriteResourceSet(const std::filesystem::path& folder, const std::string& name, const ResourceSet& set,
                      env::FileEnv* env = nullptr);

}  // namespace tavex::catalog

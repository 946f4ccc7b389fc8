#pragma once
#include <filesystem>
#include <string>

namespace tavex::env {
class FileEnv;
}

namespace xif32bin {

// Converts the interface file `input` into its binary form at `output`, reading and writing through
// `env`. The output appears whole or not at all. "" when it was written, otherwise what went wrong.
std::string ConvertXifFile(tavex::env::FileEnv& env, const std::filesystem::path& input,
                           const std::filesystem::path& output);

}  // namespace xif32bin

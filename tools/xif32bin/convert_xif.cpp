/*
 * Reads and converts the whole text in memory before the output is touched, so a failed read or
 * conversion leaves an earlier output as it was.
 */
#include "convert_xif.h"

#include <cstring>

#include "platform/env/file_env.h"
#include "platform/lns/xfb_format.h"

namespace xif32bin {

namespace {

constexpr std::size_t kMaxInput = 16u * 1024u * 1024u;

}  // namespace

std::string ConvertXifFile(tavex::env::FileEnv& env, const std::filesystem::path& input,
                           const std::filesystem::path& output) {
    std::string text;
    if (!env.ReadFile(input, kMaxInput, text)) return "cannot read " + input.string();
    const auto converted = tavex::lns::MakeXfb(text);
    if (!converted) return input.string() + " has no program ID line";
    if (const tavex::env::IoStatus st = env.ReplaceFile(output, *converted); !st)
        return "cannot write " + output.string() + ": " + std::strerror(st.error);
    // main takes the empty string as success; other text is printed and ends it with 1.
    return "";
}

}  // namespace xif32bin

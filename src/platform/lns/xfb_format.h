#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tavex::lns {

// The converted form of an external interface file (".XFB"), which the template import reads: a
// header, the program ID as eight bytes, the interface text, and a check sum over all of it.
struct XfbContent {
    std::string programId;  // sixteen upper-case hexadecimal digits
    std::string interfaceText;
};

// The converted form of an interface file's text; nullopt when the text has no program-ID line.
std::optional<std::string> MakeXfb(std::string_view xifText);

// Reads a converted file; nullopt for anything truncated, altered or not of this form. Never throws.
std::optional<XfbContent> ParseXfb(std::string_view bytes);

}  // namespace tavex::lns

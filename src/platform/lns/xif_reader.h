#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tavex::lns {

// The program ID of an external interface file's text: the fourth line, or the fifth when the
// fourth is blank, holds eight two-digit hex groups at columns 1, 4, ... 22. Returns the sixteen
// digits in upper case, or nullopt when the text has no such line. Never throws.
std::optional<std::string> ReadXifProgramIdText(std::string_view fileText);

}  // namespace tavex::lns

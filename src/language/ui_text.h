#pragma once
#include <string>

namespace tavex::language {

// The message and caption texts of the current language, by text number. A number the table does
// not hold reads as "" (and is a programming error the tests catch).
const std::string& UiText(int number);

}  // namespace tavex::language

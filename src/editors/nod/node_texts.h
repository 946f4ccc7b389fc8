#pragma once
#include <string>
#include <string_view>

namespace tavex::editors::nod {

// The program ID in its six fields (format, manufacturer, device class, usage, channel, model),
// one blank between neighbours: "0123456789ABCDEF" gives "0 12345 6789 AB CD EF". Characters after
// the 16th are dropped; a shorter text gives shorter or empty fields and still five blanks.
std::string FormatProgramId(std::string_view programId);

// The character view of a location given as hexadecimal digits, two per byte: a byte from 30 to 122
// is its character, except 5C ("\"), which like every other byte is written "\x" and its two digits
// as they stood. A text that is not an even number of hexadecimal digits is returned as it is.
std::string LocationToCharacters(std::string_view hex);

// The way back: "\x" and two digits give those digits, any other character its code in upper-case
// hexadecimal. A text that is no character view (a character outside 30 to 122, a "\" not followed
// by "x" and two hexadecimal digits) is returned as it is.
std::string LocationToHex(std::string_view characters);

}  // namespace tavex::editors::nod

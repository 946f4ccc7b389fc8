#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavex::values {

// A number text is an optional sign, then digits with at most one decimal point (before, among or
// after the digits, at least one digit), blanks before and after ignored, no thousands separators.
// This form accepts "." or "," as the decimal point; the second form only the given separator.
// A value beyond the double range reads as +/- infinity, so that callers treat it as too large.
std::optional<double> ReadNumber(std::string_view text);
std::optional<double> ReadNumber(std::string_view text, char decimalSeparator);

// Nearest whole number, a value exactly halfway going to the even one (2.5 -> 2, -2.5 -> -2).
double RoundHalfEven(double value);

// RoundHalfEven as a 32-bit number; nullopt when the result does not fit (or is not finite).
std::optional<std::int32_t> ToWholeNumber(double value);

// ReadNumber then ToWholeNumber; nullopt for a text that is no number or too large.
std::optional<std::int32_t> ReadWholeNumber(std::string_view text);
std::optional<std::int32_t> ReadWholeNumber(std::string_view text, char decimalSeparator);

// The patterns "0.0" / "0.00": rounded to `decimals` places with a half going away from zero, at
// least one digit before the separator. The shortest decimal form of the value is rounded, so 0.15
// gives "0.2" although its binary value lies a little below.
std::string FormatFixed(double value, int decimals, char decimalSeparator);
std::string FormatFixed(float value, int decimals, char decimalSeparator);

// Whether two value texts say the same, word by word (split at single blanks): two words that both
// read as numbers are equal as numbers in single precision, whatever decimal mark either uses; any
// other words only when they are the same. "SET_NUL 0,0 0,00" says what "SET_NUL 0.0 0.00" says.
bool SameValueText(std::string_view a, std::string_view b);

// A number text written with `decimalSeparator` as its mark, a mark at the start with a 0 before it
// and a mark at the end dropped ("2.5" -> "2,5", ",5" -> "0,5", "-.5" -> "-0.5", "2," -> "2"); the
// digits stay as they are. A text that is no number comes back unchanged.
std::string WithDecimalMark(std::string_view text, char decimalSeparator);

// Lenient reading of a box text for the up/down handlers; never fails. Everything up to the first
// "." or "," stays; after it only digits stay (further separators are dropped, so "1.2.3" is
// 1.23). What stays is read as a number, else 0. Values beyond the float range saturate.
float ParseNumberText(std::string_view text);

// min below min, max above max, else value.
float ClampSingle(float value, float min, float max);
// min at or below min, else max at or above max, else value.
std::int32_t ClampLong(std::int32_t value, std::int32_t min, std::int32_t max);

}  // namespace tavex::values

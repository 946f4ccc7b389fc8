/*
 * Reads, rounds, formats, compares and clamps numbers held as text. The reading functions all end
 * in ReadNumberWith, which checks the form itself and leaves only the conversion to from_chars;
 * the whole-number readers then pass through RoundHalfEven and a range check. Formatting rounds
 * the decimal digits as text rather than the binary value. The two directions round a half
 * differently: reading a whole number goes to the even neighbour, while formatting goes away from
 * zero.
 */
#include "values/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace tavex::values {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::optional<double> ReadNumberWith(std::string_view text, bool acceptPoint, bool acceptComma) {
    text = TrimBlanks(text);
    bool negative = false;
    // The sign is taken off here because from_chars does not accept a plus, and is put back at the
    // end. A blank between sign and digits is refused by the loop below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string whole;
    std::string fraction;
    bool seenPoint = false;
    for (char c : text) {
        if (IsDigit(c)) {
            (seenPoint ? fraction : whole).push_back(c);
        } else if (!seenPoint && ((c == '.' && acceptPoint) || (c == ',' && acceptComma))) {
            // A second mark fails the seenPoint test above and makes the text no number, as does a
            // letter, so "1e3" is refused.
            seenPoint = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses the empty text, a lone sign and a lone mark.
    if (whole.empty() && fraction.empty()) return std::nullopt;

    // from_chars wants a plain "digits.digits" form.
    std::string normal = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
    double value = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Only a whole part with a non-zero digit can overflow; anything else underflowed to zero.
        bool big = whole.find_first_not_of('0') != std::string::npos;
        // from_chars leaves value untouched when out of range, so the result is chosen here.
        value = big ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || end != normal.data() + normal.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Rounds the decimal text of a magnitude ("123.456") to `decimals` places, half away from zero.
std::string RoundDecimalText(std::string_view magnitude, int decimals, char separator) {
    auto point = magnitude.find('.');
    std::string whole(magnitude.substr(0, point));
    std::string fraction(point == std::string_view::npos ? std::string_view{} : magnitude.substr(point + 1));
    if (whole.empty()) whole = "0";
    // Guarantees that the digit deciding the rounding exists: "2" with two decimals gets the
    // fraction "000".
    fraction.resize(std::max<std::size_t>(fraction.size(), decimals + 1), '0');
    bool roundUp = fraction[decimals] >= '5';
    fraction.resize(decimals);
    // Whole part and fraction are joined so that a carry can run across the point. "9.96" to one
    // decimal becomes "99", rounds up to "00", gets a leading 1 and is split again as "10.0".
    std::string digits = whole + fraction;
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
        }
    }
    // Only the whole part can have grown, so the split is counted from the end.
    std::string out = digits.substr(0, digits.size() - decimals);
    if (decimals > 0) {
        out.push_back(separator);
        out += digits.substr(digits.size() - decimals);
    }
    return out;
}

// Instantiated for float and double so that to_chars finds the shortest digits of the type itself.
// 0.35f yields "0.35" and rounds to "0.4"; widened to double first it would be 0.34999999... and
// give "0.3".
template <typename Real>
std::string FormatFixedImpl(Real value, int decimals, char separator) {
    if (decimals < 0) decimals = 0;
    // Infinity and NaN are printed as zero, without a sign.
    if (!std::isfinite(value)) value = 0;
    // Large enough for any double in fixed form: the largest has 309 digits, and the tiniest need
    // a little over 320 characters.
    char buffer[512];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    std::string_view magnitude = ec == std::errc() ? std::string_view(buffer, end - buffer) : "0";
    std::string text = RoundDecimalText(magnitude, decimals, separator);
    // Tested after rounding so that -0.04 to one decimal gives "0.0" and not "-0.0".
    bool allZero = text.find_first_not_of(std::string("0") + separator) == std::string::npos;
    return (std::signbit(value) && !allZero) ? "-" + text : text;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
    return ReadNumberWith(text, true, true);
}

std::optional<double> ReadNumber(std::string_view text, char decimalSeparator) {
    return ReadNumberWith(text, decimalSeparator == '.', decimalSeparator == ',');
}

double RoundHalfEven(double value) {
    // Infinity minus its own floor would be NaN, so such values leave early.
    if (!std::isfinite(value)) return value;
    double lower = std::floor(value);
    double diff = value - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1;
    // At an exact half the even neighbour wins. For -2.5 the floor is -3, which is odd, so the
    // result is -2.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::optional<std::int32_t> ToWholeNumber(double value) {
    double rounded = RoundHalfEven(value);
    // The test must come before the cast, which is undefined for a value out of range.
    // 2147483647.4 still fits after rounding, 2147483647.5 does not.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int32_t> ReadWholeNumber(std::string_view text) {
    auto value = ReadNumber(text);
    return value ? ToWholeNumber(*value) : std::nullopt;
}

std::optional<std::int32_t> ReadWholeNumber(std::string_view text, char decimalSeparator) {
    auto value = ReadNumber(text, decimalSeparator);
    return value ? ToWholeNumber(*value) : std::nullopt;
}

std::string FormatFixed(double value, int decimals, char decimalSeparator) {
    return FormatFixedImpl(value, decimals, decimalSeparator);
}

std::string FormatFixed(float value, int decimals, char decimalSeparator) {
    return FormatFixedImpl(value, decimals, decimalSeparator);
}

bool SameValueText(std::string_view a, std::string_view b) {
    if (a == b) return true;
    for (;;) {
        const std::size_t endA = a.find(' ');
        const std::size_t endB = b.find(' ');
        const std::string_view wordA = a.substr(0, endA);
        const std::string_view wordB = b.substr(0, endB);
        // Identical words need no number reading, so words such as "SET_NUL" pass here. An empty
        // word from a doubled blank matches only another empty word.
        if (wordA != wordB) {
            const std::optional<double> numberA = ReadNumber(wordA);
            const std::optional<double> numberB = ReadNumber(wordB);
            if (!numberA || !numberB || static_cast<float>(*numberA) != static_cast<float>(*numberB))
                return false;
        }
        // Both texts must run out at the same word; "1" and "1 " differ because the second has one
        // more, empty word.
        if (endA == std::string_view::npos || endB == std::string_view::npos)
            return endA == std::string_view::npos && endB == std::string_view::npos;
        a.remove_prefix(endA + 1);
        b.remove_prefix(endB + 1);
    }
}

std::string WithDecimalMark(std::string_view text, char decimalSeparator) {
    // Also ensures that the loop meets at most one mark and that a digit stands on at least one
    // side of it.
    if (!ReadNumber(text)) return std::string(text);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '.' && c != ',') {
            out.push_back(c);
            continue;
        }
        const bool digitBefore = i > 0 && IsDigit(text[i - 1]);
        const bool digitAfter = i + 1 < text.size() && IsDigit(text[i + 1]);
        // A mark without a digit after it is dropped, so "2," becomes "2".
        if (!digitAfter) continue;
        // The sign has already been copied, so the zero lands behind it: "-.5" becomes "-0.5".
        if (!digitBefore) out.push_back('0');
        out.push_back(decimalSeparator);
    }
    return out;
}

float ParseNumberText(std::string_view text) {
    std::string kept;
    bool afterSeparator = false;
    for (char c : text) {
        // Characters before the mark are kept unchecked, so "5 kg" reads as 0, while "1.5 kg"
        // loses its tail and reads as 1.5.
        if (!afterSeparator) {
            kept.push_back(c);
            afterSeparator = c == '.' || c == ',';
        } else if (IsDigit(c)) {
            kept.push_back(c);
        }
    }
    auto value = ReadNumber(kept);
    if (!value) return 0.0f;
    // The limits are compared in double, before narrowing, which also catches an infinite result
    // of ReadNumber.
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (*value > kLargest) return std::numeric_limits<float>::max();
    if (*value < -kLargest) return -std::numeric_limits<float>::max();
    return static_cast<float>(*value);
}

// A NaN fails both comparisons and is returned unchanged.
float ClampSingle(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// The minimum is tested first, so it wins for a value at or below it even if min exceeds max.
std::int32_t ClampLong(std::int32_t value, std::int32_t min, std::int32_t max) {
    if (value <= min) return min;
    if (value >= max) return max;
    return value;
}

}  // namespace tavex::values

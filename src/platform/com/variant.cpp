/*
 * Converts the values of late-bound calls to text and to whole numbers. Both conversions switch on
 * the index of the held alternative, so the case numbers must follow the order of types in
 * Variant. Text that is no plain integer is parsed as floating point and then rounded by the same
 * helper as a double.
 */
#include "platform/com/variant.h"

#include <charconv>
#include <cmath>

#include "platform/com/automation_error.h"

namespace tavex::com {

namespace {

std::string DoubleText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3". Large values
    // take an exponent, so 1e20 becomes "1E+20" after the loop below.
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// The upper bound is exclusive because 2^63 does not fit while -2^63 does; casting a value outside
// the range would be undefined.
std::int64_t RoundToInt(double d) {
    // Half-to-even, as a late-bound caller converts to a whole number.
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
        throw AutomationError(kErrOverflow, kObjectLayerSource, "Overflow");
    double r = std::nearbyint(d);
    // A tie is worked out from half the value: 2.5 gives 2 * nearbyint(1.25) = 2 and 3.5 gives 2 *
    // nearbyint(1.75) = 4, in the default rounding mode.
    if (std::fabs(d - std::trunc(d)) == 0.5) r = 2.0 * std::nearbyint(d / 2.0);
    if (r >= 9223372036854775808.0 || r < -9223372036854775808.0)
        throw AutomationError(kErrOverflow, kObjectLayerSource, "Overflow");
    return static_cast<std::int64_t>(r);
}

}  // namespace

std::string VariantToText(const Variant& v) {
    switch (v.index()) {
        case 0:
            return "";
        case 1:
            return std::get<bool>(v) ? "True" : "False";
        case 2:
            return std::to_string(std::get<std::int64_t>(v));
        case 3:
            return DoubleText(std::get<double>(v));
        case 4:
            return std::get<std::string>(v);
        case 5: {
            const Bytes& b = std::get<Bytes>(v);
            return std::string(b.begin(), b.end());
        }
        default:
            throw AutomationError(kErrTypeMismatch, kObjectLayerSource,
                                  "Type mismatch: an object has no text");
    }
}

std::int64_t VariantToInt(const Variant& v) {
    switch (v.index()) {
        case 0:
            return 0;
        case 1:
            // True is -1, all bits set, as Automation defines it.
            return std::get<bool>(v) ? -1 : 0;
        case 2:
            return std::get<std::int64_t>(v);
        case 3:
            return RoundToInt(std::get<double>(v));
        case 4: {
            const std::string& s = std::get<std::string>(v);
            std::size_t a = s.find_first_not_of(" \t");
            std::size_t b = s.find_last_not_of(" \t");
            // Blank text is a type mismatch, unlike an empty Variant, which gives 0.
            if (a != std::string::npos) {
                const char* first = s.data() + a;
                const char* last = s.data() + b + 1;
                if (*first == '+') ++first;
                std::int64_t n = 0;
                auto ri = std::from_chars(first, last, n);
                // The whole trimmed text must be consumed. "12" ends here, "2.5" stops at the
                // point and goes on to the double parse, which rounds it to 2, and "12x" fails
                // both.
                if (ri.ec == std::errc() && ri.ptr == last) return n;
                double d = 0;
                auto rd = std::from_chars(first, last, d, std::chars_format::general);
                if (rd.ec == std::errc() && rd.ptr == last) return RoundToInt(d);
                // Text such as "1e999" has the form of a number but exceeds a double, so it
                // reports overflow and not a type mismatch.
                if (rd.ec == std::errc::result_out_of_range || ri.ec == std::errc::result_out_of_range)
                    throw AutomationError(kErrOverflow, kObjectLayerSource, "Overflow");
            }
            throw AutomationError(kErrTypeMismatch, kObjectLayerSource,
                                  "Type mismatch: \"" + s + "\" is not a number");
        }
        default:
            throw AutomationError(kErrTypeMismatch, kObjectLayerSource, "Type mismatch: not a number");
    }
}

}  // namespace tavex::com

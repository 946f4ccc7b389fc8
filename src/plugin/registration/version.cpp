/*
 * Turns version text into three 16-bit numbers by splitting off one part at a time and reading the
 * leading digits of each, so trailing letters are ignored and an oversized part ends in an
 * exception. A small range check stands beside it.
 */
#include "plugin/registration/version.h"

#include <cctype>
#include <limits>

#include "platform/com/automation_error.h"
#include "plugin/object_path.h"
#include "plugin/plugin_identity.h"

namespace tavex::plugin::registration {

namespace {

// The leading number of a text (blanks before it skipped, an optional sign), 0 without one.
std::int16_t LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Stops before a long run of digits can overflow value; anything above 100000 already
        // fails the range check below, with either sign.
        if (value > 100000) break;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw com::AutomationError(com::kErrOverflow, kErrorSource, "Overflow");
    return static_cast<std::int16_t>(value);
}

}  // namespace

VersionTriple ParseVersion(const std::string& text) {
    VersionTriple v;
    std::string rest;
    v.major = LeadingNumber(SplitFirst(text, ".", rest));
    std::string ignored;
    // Cutting at the blank first keeps later text out of the build: "1.2 3.4" leaves "2", so the
    // result is (1, 2, 0).
    const std::string minorAndBuild = SplitFirst(rest, " ", ignored);
    std::string buildRest;
    v.minor = LeadingNumber(SplitFirst(minorAndBuild, ".", buildRest));
    std::string after;
    v.build = LeadingNumber(SplitFirst(buildRest, ".", after));
    return v;
}

std::int16_t CheckRangeOrOne(std::int16_t min, std::int16_t max, std::int16_t& value) {
    if (value < min || value > max) value = 1;
    return value;
}

}  // namespace tavex::plugin::registration

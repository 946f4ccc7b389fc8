/*
 * Turns the four module digits in a template name into a readable parts list. The digits are first
 * tallied by type and the tally is then printed, so the order of the slots does not affect the
 * text.
 */
#include "plugin/registration/module_summary.h"

#include <algorithm>
#include <array>

#include "text/hex_digit.h"

namespace tavex::plugin::registration {

namespace {

constexpr std::array<const char*, 11> kModuleNames{
    "",
    "",
    "Binäreingang 8-fach  QZ-BI8",
    "Schaltausgang 4fach Relais  QZ-SR4",
    "Jalousieausgang 2-fach AC  QZ-JA2",
    "Schalt-/Dimmausgang 1-10V 2-fach  QZ-AV2",
    "Halbleiterschaltausgang 4-fach  QZ-SS4",
    "Jalousieausgang 2-fach DC  QZ-JD2",
    "Binäreingang EnOcean 16-fach (ein Port)  QZ-RF16",
    "Universaldimmer 2-fach  QZ-UD2",
    "DALI Ausgang 2-fach  QZ-DL2",
};

int HexDigit(char c) {
    // A negative value becomes type 0, which is tallied but gets no line.
    return std::max(0, text::HexDigitValue(c));
}

}  // namespace

std::string GetModuleSummary(const std::string& moduleDigits) {
    std::array<int, kModuleNames.size()> counts{};
    for (char c : moduleDigits) {
        const int type = HexDigit(c);
        // B to F name no module type; they are left out rather than counted anywhere.
        if (type < static_cast<int>(counts.size())) ++counts[static_cast<std::size_t>(type)];
    }
    std::string summary;
    // Starts at 2 because the names of types 0 and 1 are empty.
    for (std::size_t type = 2; type < counts.size(); ++type) {
        if (counts[type] == 0) continue;
        if (!summary.empty()) summary += "\r\n";
        summary += std::to_string(counts[type]) + " x " + kModuleNames[type];
    }
    return summary;
}

std::string TemplateModuleSummary(const std::string& templateName) {
    // For "QZ2234" the digits are "2234", giving 2 of type 2 and 1 each of types 3 and 4.
    const std::string digits = templateName.size() > 2 ? templateName.substr(2, 4) : std::string();
    return digits.size() == 4 ? GetModuleSummary(digits) : std::string();
}

}  // namespace tavex::plugin::registration

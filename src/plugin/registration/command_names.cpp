/*
 * Translates the numeric IDs of LNS object classes and commands into display names. Classes are
 * looked up by position in an array, commands by key in a map holding both languages. Neither
 * lookup fails: an ID without a name gets a generic text that contains its number.
 */
#include "plugin/registration/command_names.h"

#include <array>
#include <map>
#include <utility>

namespace tavex::plugin::registration {

namespace {

// The position is the class ID, so an entry may not be moved or left out: "Application Device"
// stands at 7, the value of kAppDeviceClass. A missing entry would shift the names after it and
// still compile, as the array's unfilled end becomes null.
constexpr std::array<const char*, 53> kClassNames{
    "Object Server",
    "Network",
    "Networks",
    "System",
    "Systems",
    "Subsystem",
    "Subsystems",
    "Application Device",
    "Application Devices",
    "Router",
    "Routers",
    "Router Side",
    "Channel",
    "Channels",
    "Network Interface",
    "Network Interfaces",
    "Subnet",
    "Subnets",
    "Connections",
    "Interface",
    "Interfaces",
    "Template Library",
    "Network Variable",
    "Network Variables",
    "Message Tag",
    "Message Tags",
    "Configuration Property",
    "Configuration Properties",
    "LonMark Object",
    "LonMark Objects",
    "Component Application",
    "Component Applications",
    "Hardware Template",
    "Hardware Templates",
    "Build Template",
    "Build Templates",
    "Device Template",
    "Device Templates",
    "Program Template",
    "Program Templates",
    "Network Service Device",
    "Network Service Devices",
    "Connection Description Template",
    "Connection Description Templates",
    "Error",
    "LonMark Alarm",
    "Object Status",
    "Network Variable Field",
    "Detail Info",
    nullptr,  // 49 has no name
    "Extension",
    "Extensions",
    "Recovery Status",
};

// Keyed by command ID because the numbers have gaps; each pair holds the English name first and
// the German second. Built on the first call and then shared.
const std::map<std::int32_t, std::pair<const char*, const char*>>& CommandNames() {
    static const std::map<std::int32_t, std::pair<const char*, const char*>> names = {
        {1, {"New", "Neu"}},
        {2, {"Edit Source", "Source bearbeiten"}},
        {10, {"Build Image", "Image erstellen"}},
        {11, {"Commission", "Kommissionieren"}},
        {12, {"Load", "Laden"}},
        {13, {"Configure", "Konfigurieren"}},
        {14, {"Calibrate", "Kalibrieren"}},
        {15, {"Connect", "Verbinden"}},
        {20, {"Browse", "Beobachten"}},
        {21, {"Monitor", "Monitor"}},
        {22, {"Control", "Steuern"}},
        {23, {"Report", "Report"}},
        {30, {"Online", "Online"}},
        {31, {"Offline", "Offline"}},
        {32, {"Reset", "Reset"}},
        {33, {"Test", "Test"}},
        {34, {"Wink", "Winken"}},
        {40, {"Uninstall", "Deinstallieren"}},
        {41, {"Replace", "Ersetzen"}},
        {50, {"Register", "Registrieren"}},
        {60, {"Recover", "Wiederherstellen"}},
        {61, {"Monitor Recovery", "Monitor Recovery"}},
        {70, {"Security Level", "Sicherheitsstufe"}},
    };
    return names;
}

}  // namespace

std::string GetObjectClassName(std::int32_t objectClassId, const std::string&) {
    // The range is tested before the array is indexed, which keeps out negative IDs and those from
    // 53 up. The null test comes next, as a std::string must not be built from a null pointer; 49
    // therefore ends as "Custom ID = 49".
    if (objectClassId >= 0 && objectClassId < static_cast<std::int32_t>(kClassNames.size()) &&
        kClassNames[static_cast<std::size_t>(objectClassId)])
        return kClassNames[static_cast<std::size_t>(objectClassId)];
    return "Custom ID = " + std::to_string(objectClassId);
}

std::string GetCommandName(std::int32_t commandId, const std::string& language) {
    // The comparison is exact, so "de" or an empty language gets the English names.
    const bool german = language == "DE";
    const auto it = CommandNames().find(commandId);
    // Command 13 gives "Konfigurieren" for "DE" and "Configure" otherwise.
    if (it != CommandNames().end()) return german ? it->second.second : it->second.first;
    // Command 51 is not in the map, so it reads "Custom command 51", or "Benutzerdefiniertes
    // Kommando 51" in German.
    return (german ? "Benutzerdefiniertes Kommando " : "Custom command ") + std::to_string(commandId);
}

}  // namespace tavex::plugin::registration

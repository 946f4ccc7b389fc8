/*
 * Maps the simulated module's state and its configured fault to text attributes of a device and
 * back. The state takes one attribute per field, with defaults standing in for some that are
 * empty, while the fault is packed into a single string. Nothing is cached here, so a read
 * reflects what the device holds at that moment. Writing a state first reads the stored one and
 * compares field by field.
 */
#include "platform/lns/sim/base_module_state.h"

#include <array>
#include <cctype>
#include <utility>

namespace tavex::lns::sim {

namespace {

constexpr const char* kMain = "BaseModule.MainVersion";
constexpr const char* kBoot = "BaseModule.BootVersion";
constexpr const char* kPlugged = "BaseModule.Plugged";
constexpr const char* kOrder = "BaseModule.Order";
constexpr const char* kBootOnly = "BaseModule.BootOnly";
constexpr const char* kRandom = "BaseModule.Random";
constexpr const char* kFlash = "BaseModule.Flash";
constexpr const char* kFault = "BaseModule.Fault";

constexpr std::array<std::pair<BaseModuleFaultKind, std::string_view>, 10> kFaultNames{{
    {BaseModuleFaultKind::None, "none"},
    {BaseModuleFaultKind::Unreachable, "unreachable"},
    {BaseModuleFaultKind::Error, "error"},
    {BaseModuleFaultKind::NoData, "no-data"},
    {BaseModuleFaultKind::Short, "short"},
    {BaseModuleFaultKind::WrongCode, "wrong-code"},
    {BaseModuleFaultKind::WrongEcho, "wrong-echo"},
    {BaseModuleFaultKind::StateRefused, "state-refused"},
    {BaseModuleFaultKind::StaleChannel, "stale-channel"},
    {BaseModuleFaultKind::NotOpened, "not-opened"},
}};

// An empty attribute counts as not stored, so a field read through here cannot be kept empty: a
// MainVersion written as "" reads back as "12".
std::string Or(const std::string& value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

}  // namespace

bool IsHexText(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Plugged and Flash skip the fallback because empty is a meaningful value for them.
BaseModuleState ReadBaseModule(const lns::AppDevice& device) {
    BaseModuleState s;
    s.MainVersion = Or(device.Attribute(kMain), s.MainVersion);
    s.BootVersion = Or(device.Attribute(kBoot), s.BootVersion);
    s.Plugged = device.Attribute(kPlugged);
    s.OrderBytes = Or(device.Attribute(kOrder), s.OrderBytes);
    s.BootOnly = device.Attribute(kBootOnly) == "1";
    s.Random = Or(device.Attribute(kRandom), s.Random);
    s.Flash = device.Attribute(kFlash);
    return s;
}

void WriteBaseModule(lns::AppDevice& device, const BaseModuleState& s) {
    // The comparison is against values with defaults filled in, so writing a default state to a
    // fresh device leaves its attributes absent.
    const BaseModuleState stored = ReadBaseModule(device);
    // Only what changed is written, each in its own transaction.
    auto put = [&](const char* key, const std::string& now, const std::string& before) {
        if (now != before) device.SetAttribute(key, now);
    };
    put(kMain, s.MainVersion, stored.MainVersion);
    put(kBoot, s.BootVersion, stored.BootVersion);
    put(kPlugged, s.Plugged, stored.Plugged);
    put(kOrder, s.OrderBytes, stored.OrderBytes);
    put(kBootOnly, s.BootOnly ? "1" : "0", stored.BootOnly ? "1" : "0");
    put(kRandom, s.Random, stored.Random);
    put(kFlash, s.Flash, stored.Flash);
}

// Stored as "kind;code;times;number".
BaseModuleFault ReadBaseModuleFault(const lns::AppDevice& device) {
    BaseModuleFault fault;
    const std::string text = device.Attribute(kFault);
    if (text.empty()) return fault;
    std::array<std::string, 4> parts;
    std::size_t part = 0;
    for (char c : text) {
        if (c == ';') {
            // Four fields allow three separators; a fourth one makes the text invalid and yields
            // no fault. Missing trailing fields stay empty, so "short" alone hits every code
            // without limit.
            if (++part == parts.size()) return fault;
        } else {
            parts[part] += c;
        }
    }
    const auto kind = ParseFaultKind(parts[0]);
    if (!kind) return fault;
    try {
        fault.onCode = parts[1].empty() ? -1 : std::stoi(parts[1]);
        fault.times = parts[2].empty() ? -1 : std::stoi(parts[2]);
        // The default number, 80040FA0 hex, is 2147749792 and would overflow a signed 32-bit
        // parse, hence stoul.
        if (!parts[3].empty()) fault.number = static_cast<std::uint32_t>(std::stoul(parts[3]));
    } catch (const std::exception&) {
        // A fresh value drops an onCode or times that was parsed before the failure.
        return {};
    }
    // The kind is set last, so the early returns above all report None. A count of 0 means the
    // fault is used up.
    fault.kind = fault.times == 0 ? BaseModuleFaultKind::None : *kind;
    return fault;
}

void WriteBaseModuleFault(lns::AppDevice& device, const BaseModuleFault& fault) {
    // An empty attribute is what the reader takes as no fault. A times of -1 passes this test and
    // is stored.
    if (fault.kind == BaseModuleFaultKind::None || fault.times == 0) {
        device.SetAttribute(kFault, "");
        return;
    }
    // Numbers are written in decimal, as the reader parses them: code 30h fired twice more gives
    // "short;48;2;2147749792".
    device.SetAttribute(kFault, std::string(FaultKindName(fault.kind)) + ";" + std::to_string(fault.onCode) +
                                    ";" + std::to_string(fault.times) + ";" + std::to_string(fault.number));
}

std::string_view FaultKindName(BaseModuleFaultKind kind) {
    for (const auto& [k, name] : kFaultNames)
        if (k == kind) return name;
    return "none";
}

std::optional<BaseModuleFaultKind> ParseFaultKind(std::string_view name) {
    for (const auto& [k, n] : kFaultNames)
        if (n == name) return k;
    return std::nullopt;
}

// Stored text that is not exactly four hex digits is ignored in favour of the program ID:
// "0123456789ABCDEF" gives "6789", and an ID under ten characters gives "0000".
std::string PluggedModulesOf(const lns::AppDevice& device, const BaseModuleState& state) {
    if (IsHexText(state.Plugged, 4)) return state.Plugged;
    const std::string programId = device.ProgramId();
    return programId.size() >= 10 ? programId.substr(6, 4) : "0000";
}

}  // namespace tavex::lns::sim

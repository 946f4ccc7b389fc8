#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lns/lns.h"

// The simulated base module of a tavex QZ device: what it reports over the device service protocol,
// kept in the device's stored attributes so that lnsdb, tests and the plug-in see the same device.
namespace tavex::lns::sim {

struct BaseModuleState {
    std::string MainVersion = "12";  // two hex digits; "00": no main firmware
    std::string BootVersion = "03";
    // Four hex digits, the module type at physical positions 1 to 4; empty: the program ID's
    // module digits.
    std::string Plugged;
    // The stored module order as its four bytes ("FFFFFFFF": as delivered).
    std::string OrderBytes = "FFFFFFFF";
    // The device runs its boot program only: the firmware reply carries the boot version alone.
    bool BootOnly = false;
    // The random number the device hands out when a channel opens (two hex digits).
    std::string Random = "A5";
    // The flash image written by a download: one line "AAAA:DATA" per telegram.
    std::string Flash;
};

// The ways the module can be told to fail.
enum class BaseModuleFaultKind {
    None,
    Unreachable,   // no answer: the send fails with 47EF hex
    Error,         // the send fails with another error number
    NoData,        // the reply carries the request's code and no data
    Short,         // the reply carries the random byte alone
    WrongCode,     // the reply carries code 30h instead of the request's
    WrongEcho,     // the close echoes other data; a written order is not stored, the old one echoed
    StateRefused,  // reply 3Fh without data
    StaleChannel,  // reply 26h with the random byte of an old channel
    NotOpened,     // the open reply says "not opened" (status 00)
};

struct BaseModuleFault {
    BaseModuleFaultKind kind = BaseModuleFaultKind::None;
    int onCode = -1;                     // the request code it hits; -1: every request
    int times = -1;                      // how often it still fires; -1: always
    std::uint32_t number = 0x80040FA0u;  // for Error
};

BaseModuleState ReadBaseModule(const lns::AppDevice& device);
void WriteBaseModule(lns::AppDevice& device, const BaseModuleState& state);
BaseModuleFault ReadBaseModuleFault(const lns::AppDevice& device);
void WriteBaseModuleFault(lns::AppDevice& device, const BaseModuleFault& fault);

// "none", "unreachable", "error", "no-data", "short", "wrong-code", "wrong-echo", "state-refused",
// "stale-channel", "not-opened".
std::string_view FaultKindName(BaseModuleFaultKind kind);
std::optional<BaseModuleFaultKind> ParseFaultKind(std::string_view name);

// The plugged modules the module reports: the stored ones, or the program ID's module digits.
std::string PluggedModulesOf(const lns::AppDevice& device, const BaseModuleState& state);

// True when text is `digits` hexadecimal digits.
bool IsHexText(std::string_view text, std::size_t digits);

}  // namespace tavex::lns::sim

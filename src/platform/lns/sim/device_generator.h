#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/lns/lns.h"

// Makes tavex QZ devices in a stand-in LNS network from a program ID, with the device template,
// LonMark objects, configuration properties and network variables a real device presents.
namespace tavex::lns::sim {

struct DeviceOptions {
    // Template name; empty gives the built-in applications' name ("HV" + module digits + "10").
    // "FF222010" (optionally with a "[...]" suffix) gives the four-switch layout.
    std::string templateName;
    std::string neuronId;  // twelve hex digits; empty derives one from the device name
    bool reachable = true;
    bool commissioned = true;
    int state = lns::device_state::kConfiguredOnline;
    // Address in the system; 0 takes the next free node of the lowest subnet with room.
    int subnetId = 0;
    int nodeId = 0;
    std::string description;
    std::string location;  // hexadecimal digits, two a byte
    // Empty gives the application's own string for the program ID (SelfDocumentationFor).
    std::string selfDocumentation;
};

// The self-documentation string a generated device's application reports.
std::string SelfDocumentationFor(const std::string& programId);

// Creates the device `deviceName` in the subsystem at `subsystemPath` ("Floor 1" or "Building/Floor 1";
// missing subsystems are created) of an open system. The program ID is taken in upper case. Reuses
// the system's template of the program ID, or creates it. A program ID that is not 16 hexadecimal
// digits, a template name other than the one the program ID's template has, a template name taken by
// another program ID, or a device name already taken throws LnsError (err::kBadArgument /
// err::kDuplicateName).
std::shared_ptr<lns::AppDevice> GenerateDevice(lns::System& system, std::string_view subsystemPath,
                                               const std::string& deviceName, const std::string& programId,
                                               const DeviceOptions& options = {});

// Fills an empty interface (of a device or a template) with the objects of the program ID's modules;
// an interface that already holds LonMark objects is left as it is.
void FillInterface(lns::Interface& iface, const std::string& programId, std::string_view templateName);

// Lets the server fill a template's interface after an interface-file import.
void InstallImportHook(lns::ObjectServer& server);

// The subsystem at a "/"-separated path below the system, created where missing.
std::shared_ptr<lns::Subsystem> EnsureSubsystem(lns::System& system, std::string_view subsystemPath);

// A stable Neuron ID for a device name (twelve hex digits, never all zero).
std::string NeuronIdFor(std::string_view deviceName);

}  // namespace tavex::lns::sim

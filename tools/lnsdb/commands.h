#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "session.h"

namespace lnsdb {

using Args = std::vector<std::string>;  // the arguments after the command word

// Each command checks its arguments (UsageError), does its work and reports on out.
void CreateCommand(const Args& args, std::ostream& out);
void AddCommand(const Args& args, std::ostream& out);
void RemoveCommand(const Args& args, std::ostream& out);
void StateCommand(const Args& args, std::ostream& out);
void ReachableCommand(const Args& args, std::ostream& out);
void CommissionCommand(const Args& args, std::ostream& out);
void NeuronIdCommand(const Args& args, std::ostream& out);
void NodeCommand(const Args& args, std::ostream& out);
// The device's node facts, one per line, indented.
void DumpNodeFacts(lns::AppDevice& device, const std::string& indent, std::ostream& out);
void FaultCommand(const Args& args, std::ostream& out);
void ExtensionCommand(const Args& args, std::ostream& out);
void SetCommand(const Args& args, std::ostream& out);
void BindCommand(const Args& args, std::ostream& out);
void ServerVersionCommand(const Args& args, std::ostream& out);
void DumpCommand(const Args& args, std::ostream& out);
void DemoCommand(const Args& args, std::ostream& out);
void BaseModuleCommand(const Args& args, std::ostream& out);

// The demo network: devices of several module mixes and the registered applications.
void MakeDemoNetwork(const std::string& networkName, bool replace, std::ostream& out);

// The system's extension record that lists the applications whose commands are registered, in the
// layout the plug-in writes: the count, the template names and the program IDs, each list joined by
// ";". The demo writes the plug-in's six built-in applications into it.
inline constexpr const char* kAppsExtensionKey = "HALVORN_KRB_TAVEX";
void WriteBuiltInAppsExtension(lns::System& system);

// Dumps the network, or one device with its objects and values.
void DumpNetwork(Session& session, std::ostream& out);
void DumpDevice(lns::AppDevice& device, std::ostream& out);
// One line: indent, Extension "KEY": 1="..." 2=(unset) 3=...
void DumpExtension(lns::ExtensionItem& item, const std::string& indent, std::ostream& out);

std::string StateName(int state);

}  // namespace lnsdb

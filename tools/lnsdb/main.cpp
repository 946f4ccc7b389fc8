// lnsdb: creates, inspects and changes the stand-in LNS network databases of $TAVEX_HOME.
#include <cstdio>
#include <iostream>
#include <map>
#include <string>

#include "commands.h"

namespace {

// A raw string, so its line breaks, quotes and indentation reach the user exactly as typed here,
// and a closing parenthesis directly followed by a double quote would end it early. The text is
// not built from kCommands: a command added, renamed or given new options has to be changed in
// both places.
constexpr const char* kHelp = R"(usage: lnsdb COMMAND ARGUMENTS

Creates, inspects and changes the stand-in LNS network databases below $TAVEX_HOME/lns
(~/.local/share/krb_tavex/lns when TAVEX_HOME is unset). A device is named SUBSYSTEM/DEVICE;
nested subsystems are written Building/Floor/DEVICE.

  create NETWORK
      Creates an empty network with one system of the same name.
  add NETWORK SUBSYSTEM DEVICE PROGRAMID [options]
      Adds a tavex QZ device made from the program ID (16 hex digits, taken in upper case;
      characters 7 to 10 are the module digits of slots 1 to 4), with its device template, LonMark objects, configuration
      properties and network variables. Missing subsystems are created.
        --template NAME     template name (default "HV" + module digits + "10"; "FF222010" gives
                            the four-switch layout); refused when the program ID already has a
                            template of another name or the name belongs to another program ID
        --neuron-id ID      twelve hex digits (default derived from the device name)
        --state STATE       initial state (default online)
        --unreachable       the device does not answer
        --uncommissioned    the device is not commissioned
  remove NETWORK SUBSYSTEM/DEVICE
      Removes the device with its objects, values and extensions.
  state NETWORK SUBSYSTEM/DEVICE STATE
      STATE is a number or unconfigured (2), applicationless (3), online (4), offline (6),
      soft-offline (12), bypass (140).
  reachable NETWORK SUBSYSTEM/DEVICE yes|no
  commission NETWORK SUBSYSTEM/DEVICE yes|no
  neuron-id NETWORK SUBSYSTEM/DEVICE ID
  node NETWORK SUBSYSTEM/DEVICE [KEY VALUE]
      Shows or sets what LNS keeps of the device as a node. KEY: subnet (1 to 255), node (1 to
      127), pending-neuron-id, description, location (hex digits, two a byte; stored as given),
      self-doc (the self-documentation string), xif-path (the interface file of the device's
      template). A read of one of them fails on a read fault on "<device path>/SubnetId",
      ".../NodeId", ".../PendingNeuronId", ".../Description", ".../Location",
      ".../SelfDocumentation" or "<template path>/XifPath".
  set NETWORK SUBSYSTEM/DEVICE OBJECT PROPERTY VALUE
      Writes one configuration property, checked against its format. OBJECT is a LonMark object
      name or position; PROPERTY is NAME, NAME[n] (array element n, counted from 0) or NV/NAME
      (a property of the object's network variable NV, by name or position). Raw command values
      are written as hex pairs: "05 64 00 00".
  bind NETWORK SUBSYSTEM/DEVICE OBJECT NV [yes|no]
      Gives the network variable a binding (yes, the default) or removes its bindings (no).
  fault add NETWORK OPERATION [PATH] NUMBER [--times N]
      Stores a fault rule: OPERATION (read, write, "raw write", "state write", "data point",
      "type change", add, remove, import, "explicit message", open) on the object PATH or below it
      (names from the network down, e.g. "Demo/Demo/Ground floor/Office 1"; no PATH:
      every object) fails with NUMBER: a decimal code below 65536 (such as 1026) is an LNS code
      0x8004xxxx, a hex number such as 0x8004426E the whole error number. --times N fires N times.
      A rule with --times fires N times in all, whichever programs meet it; lnsdb itself
      neither fails on the stored rules nor uses them up, and dump shows what is left of each.
  fault clear NETWORK
  extension list NETWORK SUBSYSTEM/DEVICE
  extension add NETWORK SUBSYSTEM/DEVICE KEY [VALUE1 [VALUE2 [VALUE3]]]
  extension remove NETWORK SUBSYSTEM/DEVICE KEY
      Lists, adds or removes the device's extension records (key and up to three values), for
      example the display format of a network variable, "ECHELON#FORMATTYPESPECIFIER#NV#12".
  server-version [TEXT]
      Shows or stores the object server's version text (for example 3.20 or 4.00).
  dump NETWORK [SUBSYSTEM/DEVICE]
      Lists the network's extensions, templates, faults and devices, or one device with its
      extensions and every LonMark object, network variable and property value.
  demo [NETWORK] [--replace]
      Makes the demo network (default "Demo"): devices of several module mixes and the system
      extension "HALVORN_KRB_TAVEX" with the six built-in applications.
  base-module NETWORK SUBSYSTEM/DEVICE [show]
  base-module NETWORK SUBSYSTEM/DEVICE set KEY VALUE
      Shows or sets the simulated base module that answers the device's explicit messages. KEY:
      main, boot (firmware versions, two hex digits), plugged (four hex digits, the module type at
      positions 1 to 4), order (four position digits, FFFF as delivered, or eight hex digits of
      the order bytes), random (the channel's random byte), boot-only (yes or no).
  base-module NETWORK SUBSYSTEM/DEVICE fault KIND [--on CODE] [--times N] [--number N]
  base-module NETWORK SUBSYSTEM/DEVICE fault clear
      Makes the base module fail: unreachable (no answer), error (the send fails with --number),
      no-data, short (the random byte alone), wrong-code, wrong-echo, state-refused (3Fh),
      stale-channel (26h), not-opened (status 00). --on CODE hits only that request code
      (0x20 open, 0x24 firmware, 0x25 modules, 0x27 close); --times N fires N times.
  --help
      Shows this text.

Exit status: 0 done, 1 the command failed, 2 wrong arguments.
)";

using Command = void (*)(const lnsdb::Args&, std::ostream&);

// Maps the command word to its function. All functions share one signature, so main can call them
// without knowing which one it has. A new command needs its declaration in commands.h, a row here
// and a paragraph in kHelp. Commands with a second word, such as "fault add" and "fault clear",
// share one row; the second word arrives as the function's first argument.
const std::map<std::string, Command> kCommands = {
    {"create", lnsdb::CreateCommand},
    {"add", lnsdb::AddCommand},
    {"remove", lnsdb::RemoveCommand},
    {"state", lnsdb::StateCommand},
    {"reachable", lnsdb::ReachableCommand},
    {"commission", lnsdb::CommissionCommand},
    {"neuron-id", lnsdb::NeuronIdCommand},
    {"node", lnsdb::NodeCommand},
    {"fault", lnsdb::FaultCommand},
    {"extension", lnsdb::ExtensionCommand},
    {"set", lnsdb::SetCommand},
    {"bind", lnsdb::BindCommand},
    {"server-version", lnsdb::ServerVersionCommand},
    {"dump", lnsdb::DumpCommand},
    {"demo", lnsdb::DemoCommand},
    {"base-module", lnsdb::BaseModuleCommand},
};

}  // namespace

// Picks the command, runs it and turns the outcome into the exit status. The command functions
// return nothing, so an exception is their way to report failure, and a normal return counts as
// done. Results go to standard output and failures to standard error, so a dump redirected to a
// file does not mix with error messages.
int main(int argc, char** argv) {
    // argc counts the program name too. With argc 1, argv[1] is the null pointer that ends the
    // array, and no string may be built from it, so this test has to come before the next step.
    if (argc < 2) {
        std::cerr << "lnsdb: no command given.\nTry 'lnsdb --help'.\n";
        return 2;
    }
    const std::string word = argv[1];
    // The help words are not in kCommands and would be reported as unknown if the lookup came
    // first. Only the first word is tested here: in "lnsdb dump --help" the option is handed to
    // DumpCommand as an argument. Help that was asked for is a success with status 0, while a
    // missing command word gives 2.
    if (word == "--help" || word == "-h" || word == "help") {
        std::cout << kHelp;
        return 0;
    }
    // The match is exact and case counts, so "Dump" is unknown although "dump" exists.
    auto command = kCommands.find(word);
    if (command == kCommands.end()) {
        std::cerr << "lnsdb: unknown command \"" << word << "\".\nTry 'lnsdb --help'.\n";
        return 2;
    }
    try {
        // Skips the program name and the command word. For "lnsdb dump Demo" argc is 3 and the
        // command receives the single argument "Demo"; for "lnsdb demo" argc is 2, both ends of
        // the range coincide and the list is empty.
        command->second(lnsdb::Args(argv + 2, argv + argc), std::cout);
        return 0;
    } catch (const lnsdb::UsageError& e) {
        // UsageError derives from std::runtime_error, so this handler must stand before the one
        // for std::exception, which would otherwise take it and return 1 without the hint.
        std::cerr << "lnsdb: " << e.what() << "\nTry 'lnsdb --help'.\n";
        return 2;
    } catch (const lns::LnsError& e) {
        // LNS errors carry a number besides their text, which the general handler below could not
        // print. The number is padded to eight hex digits, in the form that "fault add" accepts,
        // for example 0x8004426E; with "0x" and the terminator it takes 11 of the 16 characters.
        char number[16];
        std::snprintf(number, sizeof number, "0x%08X", e.Number());
        std::cerr << "lnsdb: " << e.Description() << " (error " << number << ")\n";
        return 1;
    } catch (const std::exception& e) {
        // CommandError ends up here, as do errors of the standard library such as a file that
        // cannot be deleted. There is no pointer to the help, because the arguments were not what
        // failed.
        std::cerr << "lnsdb: " << e.what() << "\n";
        return 1;
    }
}

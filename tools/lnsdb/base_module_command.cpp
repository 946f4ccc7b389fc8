// lnsdb base-module: shows and sets the simulated base module of a device and its failures.
#include <algorithm>
#include <ostream>
#include <string>

#include "commands.h"
#include "platform/lns/sim/base_module_state.h"

namespace lnsdb {

namespace {

namespace sim = tavex::lns::sim;

constexpr const char* kUsage =
    "base-module NETWORK SUBSYSTEM/DEVICE [show | set KEY VALUE | fault KIND [--on CODE] [--times N] "
    "[--number N] | fault clear]";

// Reads state and fault afresh from the device, so a call after Set prints what was stored and not
// what was typed. PluggedModulesOf works out the plugged modules from the device and the state
// together.
void Show(lns::AppDevice& device, std::ostream& out) {
    const sim::BaseModuleState s = sim::ReadBaseModule(device);
    const sim::BaseModuleFault f = sim::ReadBaseModuleFault(device);
    out << "main firmware: " << s.MainVersion << "\nboot program:  " << s.BootVersion
        << "\nboot only:     " << (s.BootOnly ? "yes" : "no")
        << "\nplugged:       " << sim::PluggedModulesOf(device, s) << "\norder bytes:   " << s.OrderBytes
        << "\nrandom:        " << s.Random
        << "\nflash lines:   " << std::count(s.Flash.begin(), s.Flash.end(), '\n')
        << "\nfault:         " << sim::FaultKindName(f.kind);
    // The details follow only when a fault is set. A negative code or count means that no such
    // limit was given, so that part is left out.
    if (f.kind != sim::BaseModuleFaultKind::None) {
        if (f.onCode >= 0) out << " on code " << f.onCode;
        if (f.times >= 0) out << ", " << f.times << " more time(s)";
        if (f.kind == sim::BaseModuleFaultKind::Error) out << ", error number " << f.number;
    }
    out << "\n";
}

// Reads the whole state, changes one field and writes it all back. Each check throws before the
// write at the end, so a rejected key or value leaves the stored module as it was.
void Set(lns::AppDevice& device, const std::string& key, const std::string& value) {
    sim::BaseModuleState s = sim::ReadBaseModule(device);
    // Returns the value unchanged if it has exactly the given number of hexadecimal digits, and
    // throws otherwise.
    auto hex = [&](std::size_t digits) {
        if (!sim::IsHexText(value, digits))
            throw UsageError(key + " takes " + std::to_string(digits) + " hexadecimal digits, not \"" +
                             value + "\".");
        return value;
    };
    if (key == "main") {
        s.MainVersion = hex(2);
    } else if (key == "boot") {
        s.BootVersion = hex(2);
    } else if (key == "plugged") {
        s.Plugged = hex(4);
    } else if (key == "order") {
        // Four position digits, "FFFF" for the delivery order, or the eight digits of the bytes.
        if (value.size() == 4 && sim::IsHexText(value, 4)) {
            // Emptied first because the loop appends. Each position digit becomes one byte of two
            // digits: "1234" is stored as "01020304", while an F becomes a full FF byte, so "FFFF"
            // is stored as "FFFFFFFF".
            s.OrderBytes.clear();
            for (char c : value)
                s.OrderBytes += (c == 'F' || c == 'f') ? std::string("FF") : std::string("0") + c;
        } else {
            // Text of four characters that aren't all hexadecimal also ends up here and is refused
            // for not having eight digits.
            s.OrderBytes = hex(8);
        }
    } else if (key == "random") {
        s.Random = hex(2);
    } else if (key == "boot-only") {
        if (value != "yes" && value != "no") throw UsageError("boot-only takes yes or no.");
        s.BootOnly = value == "yes";
    } else {
        throw UsageError("Unknown key \"" + key + "\": main, boot, plugged, order, random or boot-only.");
    }
    sim::WriteBaseModule(device, s);
}

int WholeNumberArg(const std::string& text, const std::string& what) {
    try {
        // Base 0 lets the prefix choose the base: "32" and "0x20" both give 32, and a leading zero
        // means octal, so "040" gives 32 too. The count of characters used must match the length,
        // which refuses "32x".
        std::size_t used = 0;
        const long value = std::stol(text, &used, 0);
        if (used == text.size() && value >= 0 && value <= 0xFFFFFFFFL) return static_cast<int>(value);
    } catch (const std::exception&) {
    }
    throw UsageError(what + " is not a number: \"" + text + "\".");
}

// Takes the full argument list of the command: the kind or "clear" is at index 3 and the options
// start at index 4.
void Fault(lns::AppDevice& device, const Args& args, std::ostream& out) {
    if (args.size() < 4) throw UsageError("usage: lnsdb " + std::string(kUsage));
    if (args[3] == "clear") {
        if (args.size() != 4) throw UsageError("usage: lnsdb " + std::string(kUsage));
        // Clearing overwrites the stored fault with a default one.
        sim::WriteBaseModuleFault(device, {});
        out << "The base module answers normally.\n";
        return;
    }
    const auto kind = sim::ParseFaultKind(args[3]);
    if (!kind)
        throw UsageError("Unknown fault \"" + args[3] +
                         "\": unreachable, error, no-data, short, wrong-code, wrong-echo, state-refused, "
                         "stale-channel or not-opened.");
    // Options that aren't given keep the defaults of this struct.
    sim::BaseModuleFault fault;
    fault.kind = *kind;
    // Options come as name and value pairs, hence the step of two; a name at the end without a
    // value is refused. If an option is repeated, the last one counts.
    for (std::size_t i = 4; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value.");
        const std::string& value = args[i + 1];
        if (args[i] == "--on") {
            fault.onCode = WholeNumberArg(value, "The request code");
            if (fault.onCode > 0xFF) throw UsageError("A request code is one byte, such as 0x20.");
        } else if (args[i] == "--times") {
            fault.times = WholeNumberArg(value, "The count");
            if (fault.times < 1) throw UsageError("--times takes a count from 1.");
        } else if (args[i] == "--number") {
            fault.number = static_cast<std::uint32_t>(std::stoul(value, nullptr, 0));
        } else {
            throw UsageError("Unknown option \"" + args[i] + "\".");
        }
    }
    // Written only once every option has been accepted, so a mistake in a later option keeps the
    // earlier fault in place.
    sim::WriteBaseModuleFault(device, fault);
    out << "The base module fails: " << sim::FaultKindName(fault.kind) << ".\n";
}

}  // namespace

void BaseModuleCommand(const Args& args, std::ostream& out) {
    if (args.size() < 2) throw UsageError("usage: lnsdb " + std::string(kUsage));
    Session session(args[0]);
    auto device = session.Device(args[1]);
    // With only the network and device given, the command shows the module.
    const std::string verb = args.size() > 2 ? args[2] : "show";
    if (verb == "show" && args.size() <= 3) return Show(*device, out);
    if (verb == "set" && args.size() == 5) {
        Set(*device, args[3], args[4]);
        return Show(*device, out);
    }
    // Fault checks its own argument count, because the number of options varies.
    if (verb == "fault") return Fault(*device, args, out);
    throw UsageError("usage: lnsdb " + std::string(kUsage));
}

}  // namespace lnsdb

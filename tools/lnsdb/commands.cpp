/*
 * Carries out the lnsdb commands that create, change and list simulated networks and their
 * devices. A command checks its arguments, opens the server or a Session on the network, finds the
 * device or object, applies the change and writes a confirmation to the given stream. UsageError
 * reports badly formed arguments, and CommandError reports a network, object or item that is
 * missing or already there. The small parsers at the top are shared, so numbers, states and
 * positions are read alike by the commands that use them.
 */
#include "commands.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>

#include "platform/lns/sim/device_generator.h"
#include "platform/lns/sim/device_layout.h"

namespace lnsdb {
namespace {

// Both limits are inclusive. The usage text is passed without the program name, which is added
// here.
void ExpectCount(const Args& args, std::size_t min, std::size_t max, const std::string& usage) {
    if (args.size() < min || args.size() > max) throw UsageError("usage: lnsdb " + usage);
}

bool YesNo(const std::string& text) {
    if (text == "yes") return true;
    if (text == "no") return false;
    throw UsageError("Expected yes or no, not \"" + text + "\".");
}

// Reads decimal, or hexadecimal after 0x: "31" and "0x1F" both give 31, and "010" gives 10, not
// octal 8. The result is empty for no digits, trailing text such as "12ab", a plus sign, or a
// value too large for long long. Negative numbers get through, so callers check the lower limit
// themselves.
std::optional<long long> WholeNumber(const std::string& text) {
    long long value = 0;
    int base = 10;
    std::string_view digits = text;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        base = 16;
        digits.remove_prefix(2);
    }
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // All the digits must have been used; otherwise the number in front of some stray text would
    // be accepted.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Read in both directions: ParseState goes from word to number and StateName from number to word,
// so a state added here is known to both.
const std::map<std::string, int> kStateWords = {
    {"unconfigured", lns::device_state::kUnconfigured},
    {"applicationless", lns::device_state::kApplicationless},
    {"online", lns::device_state::kConfiguredOnline},
    {"offline", lns::device_state::kConfiguredOffline},
    {"soft-offline", lns::device_state::kSoftOffline},
    {"bypass", lns::device_state::kConfiguredBypass},
};

// Tries the words first, then any number from 0 to 0xFFFF, so a state without a word of its own
// can still be set.
int ParseState(const std::string& text) {
    if (auto it = kStateWords.find(text); it != kStateWords.end()) return it->second;
    auto number = WholeNumber(text);
    if (!number || *number < 0 || *number > 0xFFFF)
        throw UsageError("Unknown device state \"" + text +
                         "\": give a number or one of unconfigured, applicationless, online, offline, "
                         "soft-offline, bypass.");
    return static_cast<int>(*number);
}

// A decimal code below 65536 is an object-server code (0x8004xxxx); anything larger, or a hex
// number, is taken as the whole 32-bit error number.
std::uint32_t ParseErrorNumber(const std::string& text) {
    auto number = WholeNumber(text);
    if (!number || *number <= 0 || *number > 0xFFFFFFFFLL)
        throw UsageError("The error number \"" + text + "\" is not a number from 1 to 0xFFFFFFFF.");
    // WholeNumber doesn't report which base it used, so the prefix is looked at again. "25"
    // becomes an object-server code, while "0x19", the same value, is kept as the whole error
    // number.
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    if (!hex && *number < 0x10000) return lns::MakeLnsErrorNumber(static_cast<std::uint16_t>(*number));
    return static_cast<std::uint32_t>(*number);
}

// Accepts a position counted from 1 or a name. Text that reads as a number is always taken as a
// position, so an object whose name is a plain number can't be reached by that name.
std::shared_ptr<lns::LonMarkObject> FindObject(lns::AppDevice& device, const std::string& name) {
    auto objects = device.Interface()->LonMarkObjects();
    if (auto position = WholeNumber(name)) {
        if (*position < 1 || *position > objects->Count())
            throw CommandError("The device has no LonMark object " + name + ".");
        return objects->Item(static_cast<int>(*position));
    }
    if (!objects->Contains(name)) throw CommandError("The device has no LonMark object \"" + name + "\".");
    return objects->Item(name);
}

// The same lookup as FindObject for any collection with Count, Contains and Item; "what" names the
// kind of item in the error text. Both Item overloads must return the same type, since the return
// type is deduced.
template <class CollectionT>
auto FindItem(CollectionT& collection, const std::string& name, const std::string& what) {
    if (auto position = WholeNumber(name)) {
        if (*position < 1 || *position > collection.Count())
            throw CommandError("There is no " + what + " " + name + ".");
        return collection.Item(static_cast<int>(*position));
    }
    if (!collection.Contains(name)) throw CommandError("There is no " + what + " \"" + name + "\".");
    return collection.Item(name);
}

// PROPERTY is NAME, NAME[element] (counted from 0) or NV/NAME with NV a name or a position.
struct PropertyRef {
    std::string variable;
    std::string name;
    // Stays -1 when the whole property is meant; SetCommand tests for a value of 0 or more.
    int element = -1;
};

// Splits off the part before the first slash, then the element, and what remains is the name.
// "NV1/Limit[3]" gives variable "NV1", name "Limit" and element 3.
PropertyRef ParsePropertyRef(const std::string& text) {
    PropertyRef ref;
    std::string rest = text;
    if (const auto slash = rest.find('/'); slash != std::string::npos) {
        ref.variable = rest.substr(0, slash);
        rest = rest.substr(slash + 1);
    }
    if (const auto open = rest.find('['); open != std::string::npos) {
        if (rest.back() != ']') throw UsageError("Write an element as NAME[n], not \"" + text + "\".");
        // The length leaves out both brackets: "Limit[3]" has 8 characters with the bracket at 5,
        // so 8 - 5 - 2 = 1 character is read. The check for a closing bracket above keeps this
        // from going below zero, and "Limit[]" yields no number and is refused.
        auto element = WholeNumber(rest.substr(open + 1, rest.size() - open - 2));
        if (!element || *element < 0)
            throw UsageError("The element in \"" + text + "\" is not a number from 0.");
        ref.element = static_cast<int>(*element);
        rest = rest.substr(0, open);
    }
    // Refuses "[3]" and "NV1/", which have no name, and "/Limit", which has a slash but no
    // variable in front of it.
    if (rest.empty() || (text.find('/') != std::string::npos && ref.variable.empty()))
        throw UsageError("\"" + text + "\" names no property.");
    ref.name = rest;
    return ref;
}

}  // namespace

// Works on the server directly because there is no network yet for a Session to open.
void CreateCommand(const Args& args, std::ostream& out) {
    ExpectCount(args, 1, 1, "create NETWORK");
    auto server = OpenServer();
    if (server->Networks()->Contains(args[0]))
        throw CommandError("Network \"" + args[0] + "\" already exists.");
    server->CreateNetwork(args[0]);
    out << "Created network \"" << args[0] << "\".\n";
}

void AddCommand(const Args& args, std::ostream& out) {
    const std::string usage =
        "add NETWORK SUBSYSTEM DEVICE PROGRAMID [--template NAME] [--neuron-id ID] [--state STATE] "
        "[--unreachable] [--uncommissioned]";
    Args positional;
    tavex::lns::sim::DeviceOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Hands out the argument after the current option and moves the index on, so that the loop
        // doesn't also take the value as a positional argument. The reference to the option stays
        // valid, as it refers to the element and not to the index.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value; usage: lnsdb " + usage);
            return args[++i];
        };
        if (a == "--template")
            options.templateName = value();
        else if (a == "--neuron-id")
            options.neuronId = value();
        else if (a == "--state")
            options.state = ParseState(value());
        else if (a == "--unreachable")
            options.reachable = false;
        else if (a == "--uncommissioned")
            options.commissioned = false;
        else if (a.starts_with("--"))
            throw UsageError("Unknown option " + a + "; usage: lnsdb " + usage);
        else
            positional.push_back(a);
    }
    ExpectCount(positional, 4, 4, usage);
    // An empty result serves as the format check for the program ID. It comes before the session
    // is opened, so a bad ID leaves the network unopened.
    if (tavex::lns::sim::ModuleDigitsOf(positional[3]).empty())
        throw UsageError("Program ID \"" + positional[3] + "\" is not sixteen hexadecimal digits.");
    Session session(positional[0]);
    auto device = tavex::lns::sim::GenerateDevice(session.System(), positional[1], positional[2],
                                                  positional[3], options);
    out << "Added device \"" << DevicePath(*device) << "\" (template " << device->DeviceTemplate()->Name()
        << ", " << device->Interface()->LonMarkObjects()->Count() << " LonMark objects).\n";
}

void RemoveCommand(const Args& args, std::ostream& out) {
    ExpectCount(args, 2, 2, "remove NETWORK SUBSYSTEM/DEVICE");
    Session session(args[0]);
    session.RemoveDevice(args[1]);
    out << "Removed device \"" << args[1] << "\".\n";
}

void StateCommand(const Args& args, std::ostream& out) {
    ExpectCount(args, 3, 3, "state NETWORK SUBSYSTEM/DEVICE STATE");
    // Parsed before the session is opened, so an unknown state is reported without touching the
    // network.
    const int state = ParseState(args[2]);
    Session session(args[0]);
    auto device = session.Device(args[1]);
    // The stored state is set even for a device that is not reachable now.
    const bool reachable = device->Reachable();
    if (!reachable) device->SetReachable(true);
    device->SetState(state);
    if (!reachable) device->SetReachable(false);
    out << "Device \"" << args[1] << "\" is now in state " << state << " (" << StateName(state) << ").\n";
}

void ReachableCommand(const Args& args, std::ostream& out) {
    ExpectCount(args, 3, 3, "reachable NETWORK SUBSYSTEM/DEVICE yes|no");
    const bool value = YesNo(args[2]);
    Session session(args[0]);
    session.Device(args[1])->SetReachable(value);
    out << "Device \"" << args[1] << "\" is now " << (value ? "reachable" : "not reachable") << ".\n";
}

void CommissionCommand(const Args& args, std::ostream& out) {
    ExpectCount(args, 3, 3, "commission NETWORK SUBSYSTEM/DEVICE yes|no");
    const bool value = YesNo(args[2]);
    Session session(args[0]);
    session.Device(args[1])->SetCommissioned(value);
    out << "Device \"" << args[1] << "\" is now " << (value ? "commissioned" : "not commissioned") << ".\n";
}

void NeuronIdCommand(const Args& args, std::ostream& out) {
    ExpectCount(args, 3, 3, "neuron-id NETWORK SUBSYSTEM/DEVICE ID");
    const std::string& id = args[2];
    // Both letter cases are accepted, and the ID is passed on as typed.
    if (id.size() != 12 || id.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
        throw UsageError("A Neuron ID is twelve hexadecimal digits, not \"" + id + "\".");
    Session session(args[0]);
    session.Device(args[1])->SetNeuronId(id);
    out << "Device \"" << args[1] << "\" now has Neuron ID " << id << ".\n";
}

void DumpNodeFacts(lns::AppDevice& device, const std::string& indent, std::ostream& out) {
    // May be null for a device without a template; the interface file is then shown as empty.
    auto tmpl = device.DeviceTemplate();
    out << indent << "subnet " << device.SubnetId() << ", node " << device.NodeId() << ", pending Neuron ID "
        << device.PendingNeuronId() << "\n"
        << indent << "description \"" << device.Description() << "\"\n"
        << indent << "location \"" << device.Location() << "\"\n"
        << indent << "self-documentation \"" << device.SelfDocumentation() << "\"\n"
        << indent << "interface file \"" << (tmpl ? tmpl->XifPath() : std::string()) << "\"\n";
}

// Two arguments list the facts and four set one of them. Three are refused, since a key without a
// value has no meaning here.
void NodeCommand(const Args& args, std::ostream& out) {
    const std::string usage =
        "node NETWORK SUBSYSTEM/DEVICE [subnet|node|pending-neuron-id|description|location|self-doc|xif-path "
        "VALUE]";
    if (args.size() != 2 && args.size() != 4) throw UsageError("usage: lnsdb " + usage);
    Session session(args[0]);
    auto device = session.Device(args[1]);
    if (args.size() == 2) {
        out << "Device \"" << args[1] << "\"\n";
        DumpNodeFacts(*device, "  ", out);
        return;
    }
    const std::string& key = args[2];
    const std::string& value = args[3];
    // Checks the value against 1 and the given upper limit and names the key in the error. It runs
    // only for the numeric keys, so other values are never parsed as numbers.
    auto number = [&](int highest) {
        auto n = WholeNumber(value);
        if (!n || *n < 1 || *n > highest)
            throw UsageError("The " + key + " is a number from 1 to " + std::to_string(highest) + ", not \"" +
                             value + "\".");
        return static_cast<std::int32_t>(*n);
    };
    if (key == "subnet") {
        // LonWorks subnet numbers run from 1 to 255, and node numbers within a subnet from 1 to
        // 127.
        device->SetSubnetId(number(255));
    } else if (key == "node") {
        device->SetNodeId(number(127));
    } else if (key == "pending-neuron-id") {
        device->SetPendingNeuronId(value);
    } else if (key == "description") {
        device->SetDescription(value);
    } else if (key == "location") {
        // Kept as given, so that a hand trial can also store a location that is no hex text.
        device->SetLocation(value);
    } else if (key == "self-doc") {
        device->SetSelfDocumentation(value);
    } else if (key == "xif-path") {
        auto tmpl = device->DeviceTemplate();
        if (!tmpl) throw UsageError("The device \"" + args[1] + "\" has no device template.");
        // The path is a property of the template, so the change is made there and not on the
        // device itself.
        tmpl->SetXifPath(value);
    } else {
        throw UsageError("Unknown key \"" + key + "\": " + usage);
    }
    out << "Device \"" << args[1] << "\" now has " << key << " \"" << value << "\".\n";
}

// For "add", the words without an option are network, operation, an optional path and the error
// number. The whole rule is built and checked before the session is opened, so a mistake stores
// nothing.
void FaultCommand(const Args& args, std::ostream& out) {
    const std::string usage = "fault add NETWORK OPERATION [PATH] NUMBER [--times N] | fault clear NETWORK";
    if (args.empty()) throw UsageError("usage: lnsdb " + usage);
    if (args[0] == "clear") {
        ExpectCount(args, 2, 2, "fault clear NETWORK");
        Session session(args[1]);
        session.Network().ClearStoredFaults();
        out << "Cleared the faults of network \"" << args[1] << "\".\n";
        return;
    }
    if (args[0] != "add") throw UsageError("usage: lnsdb " + usage);
    Args positional;
    // Passed on as -1 when --times is not given.
    int times = -1;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--times") {
            // A missing value gives an empty number, so it ends in the same error as a bad count.
            auto n = i + 1 < args.size() ? WholeNumber(args[++i]) : std::nullopt;
            if (!n || *n < 1 || *n > 1000000) throw UsageError("--times needs a count from 1.");
            times = static_cast<int>(*n);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() < 3 || positional.size() > 4) throw UsageError("usage: lnsdb " + usage);
    lns::FaultRule rule;
    auto operation = lns::ParseFaultOperation(positional[1]);
    if (!operation)
        throw UsageError(
            "Unknown operation \"" + positional[1] +
            "\": read, write, raw write, state write, data point, type change, add, remove, import, "
            "explicit message or open.");
    rule.operation = *operation;
    // With four words the third is the path. With three there is none, and the empty path stands
    // for every object, as the confirmation says.
    rule.path = positional.size() == 4 ? positional[2] : "";
    // The number is the last word in both forms, which is why it is taken from the back.
    rule.number = ParseErrorNumber(positional.back());
    rule.remaining = times;
    Session session(positional[0]);
    session.Network().AddStoredFault(rule);
    // Holds "0x", eight digits and the closing null, 11 characters in all.
    char number[16];
    std::snprintf(number, sizeof number, "0x%08X", rule.number);
    out << "Added fault: " << lns::FaultOperationName(rule.operation) << " on "
        << (rule.path.empty() ? "every object" : "\"" + rule.path + "\"") << " fails with " << number
        << ".\n";
}

// The first argument is the action, so the network is at index 1 and the device at index 2, one
// further along than in the other device commands.
void ExtensionCommand(const Args& args, std::ostream& out) {
    const std::string usage =
        "extension list NETWORK SUBSYSTEM/DEVICE | extension add NETWORK SUBSYSTEM/DEVICE KEY [VALUE1 "
        "[VALUE2 [VALUE3]]] | extension remove NETWORK SUBSYSTEM/DEVICE KEY";
    if (args.empty()) throw UsageError("usage: lnsdb " + usage);
    const std::string& word = args[0];
    if (word == "list") {
        ExpectCount(args, 3, 3, "extension list NETWORK SUBSYSTEM/DEVICE");
        Session session(args[1]);
        auto extensions = session.Device(args[2])->Extensions();
        if (extensions->Count() == 0) out << "Device \"" << args[2] << "\" has no extensions.\n";
        // Collection positions start at 1, so the count itself is the last valid position.
        for (int i = 1; i <= extensions->Count(); ++i) DumpExtension(*extensions->Item(i), "", out);
    } else if (word == "add") {
        ExpectCount(args, 4, 7, "extension add NETWORK SUBSYSTEM/DEVICE KEY [VALUE1 [VALUE2 [VALUE3]]]");
        Session session(args[1]);
        auto extensions = session.Device(args[2])->Extensions();
        // An existing key is refused instead of having its values replaced; it has to be removed
        // first.
        if (extensions->Contains(args[3]))
            throw CommandError("Device \"" + args[2] + "\" already has the extension \"" + args[3] + "\".");
        auto item = extensions->Add(args[3]);
        // Values are numbered from 1: argument 4 goes to value 1 and argument 6 to value 3. The
        // limit of seven arguments keeps the number from passing 3.
        for (std::size_t v = 4; v < args.size(); ++v) item->SetValue(static_cast<int>(v - 3), args[v]);
        out << "Added ";
        DumpExtension(*item, "", out);
    } else if (word == "remove") {
        ExpectCount(args, 4, 4, "extension remove NETWORK SUBSYSTEM/DEVICE KEY");
        Session session(args[1]);
        auto extensions = session.Device(args[2])->Extensions();
        if (!extensions->Contains(args[3]))
            throw CommandError("Device \"" + args[2] + "\" has no extension \"" + args[3] + "\".");
        extensions->Remove(std::string_view(args[3]));
        out << "Removed extension \"" << args[3] << "\" of device \"" << args[2] << "\".\n";
    } else {
        throw UsageError("usage: lnsdb " + usage);
    }
}

// Finds the object, then the property on it or on one of its network variables, and writes either
// one element or the whole value.
void SetCommand(const Args& args, std::ostream& out) {
    ExpectCount(args, 5, 5, "set NETWORK SUBSYSTEM/DEVICE OBJECT PROPERTY VALUE");
    const PropertyRef ref = ParsePropertyRef(args[3]);
    Session session(args[0]);
    auto object = FindObject(*session.Device(args[1]), args[2]);
    auto properties = object->ConfigProperties();
    // With a variable in front of the slash, the property is looked up among that variable's own
    // properties and not those of the object.
    if (!ref.variable.empty())
        properties =
            FindItem(*object->NetworkVariables(), ref.variable, "network variable")->ConfigProperties();
    auto property = FindItem(*properties, ref.name, "property");
    const std::string& value = args[4];
    // The element case comes first, so an element of a raw-bytes property is passed on as text and
    // not parsed as hex pairs.
    if (ref.element >= 0) {
        if (ref.element >= property->ElementCount())
            throw CommandError(property->Name() + " has no element " + std::to_string(ref.element) + ".");
        property->SetElementValue(ref.element, value);
    } else if (property->Format().kind == lns::FormatKind::RawBytes) {
        auto bytes = lns::ParseRawBytesText(value);
        if (!bytes) throw UsageError("Raw bytes are written as hex pairs such as \"05 64 00 00\".");
        property->SetRawValue(*bytes);
    } else {
        property->SetValue(value);
    }
    // Reads the value back from the property, so the output shows what it now holds, which may
    // differ from the text that was typed.
    out << object->Name() << " " << args[3] << " = \""
        << (ref.element >= 0 ? property->ElementValue(ref.element) : property->Value()) << "\"\n";
}

void BindCommand(const Args& args, std::ostream& out) {
    ExpectCount(args, 4, 5, "bind NETWORK SUBSYSTEM/DEVICE OBJECT NV [yes|no]");
    // Leaving out the last argument means yes.
    const bool bind = args.size() == 4 || YesNo(args[4]);
    Session session(args[0]);
    auto object = FindObject(*session.Device(args[1]), args[2]);
    auto variable = FindItem(*object->NetworkVariables(), args[3], "network variable");
    auto hubs = variable->NVHubs();
    // Binding adds one more hub, named after the new count: with two hubs present, the next is
    // "Hub 3". Unbinding takes the first hub away until none is left, so it doesn't depend on how
    // positions shift, and numbering then starts again at 1.
    if (bind) {
        hubs->Add("Hub " + std::to_string(hubs->Count() + 1));
    } else {
        while (hubs->Count() > 0) hubs->Remove(hubs->Item(1)->Name());
    }
    out << variable->Name() << " has " << hubs->Count() << " binding(s).\n";
}

// Without text it only prints the version; with text it stores that first and then prints what the
// server reports. The version belongs to the server, so no network is opened.
void ServerVersionCommand(const Args& args, std::ostream& out) {
    ExpectCount(args, 0, 1, "server-version [TEXT]");
    auto server = OpenServer();
    if (!args.empty()) server->SetVersion(args[0]);
    out << "Object server version " << server->Version() << "\n";
    server->Close();
}

void DumpCommand(const Args& args, std::ostream& out) {
    ExpectCount(args, 1, 2, "dump NETWORK [SUBSYSTEM/DEVICE]");
    // Asks for read-only access, as listing changes nothing.
    Session session(args[0], Session::Access::ReadOnly);
    if (args.size() == 2)
        DumpDevice(*session.Device(args[1]), out);
    else
        DumpNetwork(session, out);
}

// The network name and --replace may come in either order, and the name falls back to "Demo".
void DemoCommand(const Args& args, std::ostream& out) {
    Args positional;
    bool replace = false;
    for (const auto& a : args) {
        if (a == "--replace")
            replace = true;
        else if (a.starts_with("--"))
            throw UsageError("Unknown option " + a + "; usage: lnsdb demo [NETWORK] [--replace]");
        else
            positional.push_back(a);
    }
    ExpectCount(positional, 0, 1, "demo [NETWORK] [--replace]");
    MakeDemoNetwork(positional.empty() ? "Demo" : positional[0], replace, out);
}

// The reverse of ParseState for the named states. A number that has no word, which ParseState does
// accept, gives "other".
std::string StateName(int state) {
    for (const auto& [word, value] : kStateWords)
        if (value == state) return word;
    return "other";
}

}  // namespace lnsdb

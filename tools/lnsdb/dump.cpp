/*
 * Writes the contents of a network or of a single device as indented text. DumpNetwork goes from
 * the system's extensions, templates and component applications through the stored fault rules to
 * the devices, for which DumpDevicesOf descends the subsystem tree with one summary line per
 * device. DumpDevice goes deeper into one device, down to the properties of its objects and
 * network variables. The collections are counted from 1, and helpers used at several depths take
 * the indent from their caller.
 */
#include <cstdio>
#include <ostream>

#include "commands.h"

namespace lnsdb {
namespace {

// Eight padded digits after "0x" need ten characters and the terminator, which fit into the 16 of
// text; 1026 comes out as 0x00000402.
std::string Hex32(std::uint32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", number);
    return text;
}

// Serves both LonMark objects and network variables, told apart in the output by the indent alone.
// An empty collection prints nothing.
void DumpProperties(lns::ConfigProperties& properties, const std::string& indent, std::ostream& out) {
    for (int i = 1; i <= properties.Count(); ++i) {
        auto property = properties.Item(i);
        out << indent << property->Name() << " = \"" << property->Value() << "\"  ["
            << property->Format().ToText() << "]\n";
    }
}

// Prints the subsystem's own devices before going into its children. The indent is the same at
// every depth, since DevicePath already shows the nesting, as in "Building/Floor/Device".
void DumpDevicesOf(lns::Subsystem& subsystem, std::ostream& out) {
    auto devices = subsystem.AppDevices();
    for (int i = 1; i <= devices->Count(); ++i) {
        auto device = devices->Item(i);
        // A device can be without a template, so the pointer is tested before its name is read.
        auto tmpl = device->DeviceTemplate();
        out << "  Device \"" << DevicePath(*device) << "\": program ID " << device->ProgramId()
            << ", template " << (tmpl ? tmpl->Name() : "(none)") << ", state " << device->State() << " ("
            << StateName(device->State()) << "), "
            << (device->Commissioned() ? "commissioned" : "not commissioned") << ", "
            << (device->Reachable() ? "reachable" : "not reachable") << ", Neuron ID " << device->NeuronId()
            << ", " << device->Interface()->LonMarkObjects()->Count() << " LonMark objects\n";
    }
    auto children = subsystem.Subsystems();
    for (int i = 1; i <= children->Count(); ++i) DumpDevicesOf(*children->Item(i), out);
}

}  // namespace

// One line per component application: what a host offers for which objects, and whose it is.
void DumpComponentApps(const lns::ComponentApps& apps, const std::string& indent, std::ostream& out) {
    for (int i = 1; i <= apps.Count(); ++i) {
        auto app = apps.Item(i);
        out << indent << "Component application \"" << app->Name() << "\": " << app->ProgId() << ", command "
            << app->Command() << ", object class " << app->ObjectClass()
            << (app->Default() ? ", default" : "") << ", version " << app->Version() << "\n";
    }
}

void DumpNetwork(Session& session, std::ostream& out) {
    out << "Network \"" << session.Network().Name() << "\" (" << session.Network().DatabasePath().string()
        << ")\n";
    out << "  System \"" << session.System().Name() << "\", state " << session.System().State() << "\n";

    auto extensions = session.System().Extensions();
    for (int i = 1; i <= extensions->Count(); ++i) DumpExtension(*extensions->Item(i), "  ", out);

    auto templates = session.System().TemplateLibrary()->DeviceTemplates();
    for (int i = 1; i <= templates->Count(); ++i) {
        auto tmpl = templates->Item(i);
        out << "  Template \"" << tmpl->Name() << "\": program ID " << tmpl->ProgramId() << ", "
            << tmpl->ComponentApps()->Count() << " component application(s)\n";
        DumpComponentApps(*tmpl->ComponentApps(), "    ", out);
    }
    // The heading appears only when there is something to list under it; the templates' own
    // applications were printed with each template above.
    if (session.System().ComponentApps()->Count() > 0) {
        out << "  System component applications:\n";
        DumpComponentApps(*session.System().ComponentApps(), "    ", out);
    }

    // A rule with an empty path applies to every object. A negative remaining count means no
    // limit, 0 means spent, and 2 prints "(2 more time(s))". The session's server has stored
    // faults switched off, so dumping neither trips over these rules nor lowers their counts.
    for (const auto& rule : session.Network().StoredFaults()) {
        out << "  Fault: " << lns::FaultOperationName(rule.operation) << " on "
            << (rule.path.empty() ? "every object" : "\"" + rule.path + "\"") << " fails with "
            << Hex32(rule.number)
            << (rule.remaining < 0    ? " (always)"
                : rule.remaining == 0 ? " (used up)"
                                      : " (" + std::to_string(rule.remaining) + " more time(s))")
            << "\n";
    }

    auto subsystems = session.System().Subsystems();
    for (int i = 1; i <= subsystems->Count(); ++i) DumpDevicesOf(*subsystems->Item(i), out);
}

void DumpExtension(lns::ExtensionItem& item, const std::string& indent, std::ostream& out) {
    out << indent << "Extension \"" << item.Key() << "\":";
    // HasValue is asked first, so a value that was never set prints as (unset) and stays distinct
    // from a stored empty text, which prints as a pair of quotes.
    for (int which = 1; which <= 3; ++which)
        out << " " << which << "=" << (item.HasValue(which) ? "\"" + item.Value(which) + "\"" : "(unset)");
    out << "\n";
}

void DumpDevice(lns::AppDevice& device, std::ostream& out) {
    auto tmpl = device.DeviceTemplate();
    out << "Device \"" << DevicePath(device) << "\"\n"
        << "  program ID " << device.ProgramId() << ", template " << (tmpl ? tmpl->Name() : "(none)") << "\n"
        << "  state " << device.State() << " (" << StateName(device.State()) << "), "
        << (device.Commissioned() ? "commissioned" : "not commissioned") << ", "
        << (device.Reachable() ? "reachable" : "not reachable") << ", Neuron ID " << device.NeuronId()
        << "\n";
    DumpNodeFacts(device, "  ", out);
    auto extensions = device.Extensions();
    for (int i = 1; i <= extensions->Count(); ++i) DumpExtension(*extensions->Item(i), "  ", out);
    auto objects = device.Interface()->LonMarkObjects();
    // The numbers printed for objects and variables are their positions in the collections; a
    // variable's Index() is a separate number and is printed beside its position.
    for (int a = 1; a <= objects->Count(); ++a) {
        auto object = objects->Item(a);
        out << "  LonMark object " << a << " \"" << object->Name() << "\", type " << object->Type() << "\n";
        DumpProperties(*object->ConfigProperties(), "    ", out);
        auto variables = object->NetworkVariables();
        for (int n = 1; n <= variables->Count(); ++n) {
            auto variable = variables->Item(n);
            out << "    NV " << n << " \"" << variable->Name() << "\", index " << variable->Index()
                << ", SNVT " << variable->SnvtId() << " (" << variable->TypeSpec()->TypeName() << ")"
                << (variable->IsBound() ? ", bound" : "") << "\n";
            DumpProperties(*variable->ConfigProperties(), "      ", out);
        }
    }
}

}  // namespace lnsdb

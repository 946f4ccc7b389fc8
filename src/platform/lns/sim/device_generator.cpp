/*
 * Builds complete simulated devices by turning the layout tables into LonMark objects, properties
 * and network variables of an interface. GenerateDevice is the main path: it checks its input,
 * then inside one transaction finds or creates the subsystem, the template and the device, fills
 * the interface and sets identity and address. Steps that add something to the open network also
 * record how to remove it, and a failure runs those removals before the exception goes on.
 * FillInterface serves templates, devices and the import hook alike, so they get the same objects
 * for the same program ID and template name.
 */
#include "platform/lns/sim/device_generator.h"

// The network's database, for the addresses in use.
#include "platform/lns/node.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/lns/sim/device_layout.h"
#include "platform/lns/sim/write_batch.h"
#include "text/ascii_case.h"

namespace tavex::lns::sim {
namespace {

constexpr std::string_view kNodeObjectName = "NodeObject";
constexpr std::string_view kDeviceObjectName = "DeviceObject";

// Translates a layout shape into the network's property format. For the list shapes and raw bytes,
// items is the length of one value, whereas elements is how many such values an array holds.
lns::PropertyFormat FormatOf(const PropertySpec& spec) {
    lns::PropertyFormat format;
    switch (spec.shape) {
        case Shape::Number:
            format = lns::PropertyFormat::Number(spec.min, spec.max, spec.decimals);
            break;
        case Shape::SettingText:
            format = lns::PropertyFormat::Setting();
            break;
        case Shape::SwitchState:
            format = lns::PropertyFormat::Switch();
            break;
        case Shape::OccupancyWord:
            format = lns::PropertyFormat::Occupancy();
            break;
        case Shape::FlagList:
            format = lns::PropertyFormat::Flags(spec.items);
            break;
        case Shape::DigitList:
            format = lns::PropertyFormat::Digits(spec.items);
            break;
        case Shape::NvType:
            format = lns::PropertyFormat::NvType();
            break;
        case Shape::RawBytes:
            format = lns::PropertyFormat::Raw(spec.items);
            break;
    }
    // Zero elements marks a single value, not an array of length zero.
    return spec.elements > 0 ? format.Array(spec.elements) : format;
}

// Takes the digits in pairs, so "FE000000" becomes FE 00 00 00, and a lone last digit is dropped.
// The bound is written as i + 1 < size because size - 1 would wrap around for empty text. A pair
// that does not start with a hex digit makes stoi throw.
std::vector<std::uint8_t> BytesOfHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

void AddProperty(lns::ConfigProperties& properties, const ObjectSpec& object, const PropertySpec& spec,
                 int blockIndex) {
    const std::string text = DefaultText(object, spec, blockIndex);
    // Raw values are handed over as bytes rather than text, so they leave before the array and
    // format handling.
    if (spec.shape == Shape::RawBytes) {
        properties.AddRaw(std::string(spec.name), BytesOfHex(text));
        return;
    }
    std::string initial = text;
    // The elements of an array all start with the same default text.
    if (spec.elements > 0) initial = lns::JoinElements(std::vector<std::string>(spec.elements, text));
    properties.Add(std::string(spec.name), FormatOf(spec), initial);
}

// Adds one object with its own properties, then its variables with theirs. Table order becomes the
// order in the interface. The object name is appended to the variable name, as in
// "nviLamp_M1_LMA_3", so that blocks of one kind do not clash within a device.
void AddObject(lns::LonMarkObjects& objects, const ObjectSpec& spec, const std::string& name, int typeNumber,
               int blockIndex) {
    auto object = objects.Add(name, typeNumber);
    auto properties = object->ConfigProperties();
    for (const PropertySpec& property : spec.properties) AddProperty(*properties, spec, property, blockIndex);
    auto variables = object->NetworkVariables();
    for (const NetworkVariableSpec& nv : spec.networkVariables) {
        auto variable =
            variables->Add(std::string(nv.name) + "_" + name, static_cast<std::int16_t>(nv.snvtIndex),
                           std::string(SnvtName(nv.snvtIndex)));
        // The object's spec and block index are passed on here too, since DefaultText chooses some
        // values by object kind and block.
        auto nvProperties = variable->ConfigProperties();
        for (const PropertySpec& property : nv.properties)
            AddProperty(*nvProperties, spec, property, blockIndex);
    }
}

// Slot and block count from 0 in the layout and from 1 in the name: slot 0, kind LMA, block 2
// gives "M1_LMA_3".
std::string BlockObjectName(const BlockSlot& block) {
    return "M" + std::to_string(block.slot + 1) + "_" + std::string(block.kind) + "_" +
           std::to_string(block.block + 1);
}

// Program IDs are hexadecimal digits in upper case, as the load compares its module digits.
std::string UpperHex(const std::string& programId) {
    return text::ToUpperAscii(programId);
}

// Turns the empty result that marks a malformed ID into an LnsError, so callers past this point
// can rely on four digits.
std::string RequireDigits(const std::string& programId) {
    std::string digits = ModuleDigitsOf(programId);
    if (digits.empty())
        lns::ThrowLns(lns::err::kBadArgument,
                      "Program ID \"" + programId + "\" is not sixteen hexadecimal digits.");
    return digits;
}

// What a generation added, so that a failed one can be taken out of the open network again after
// its database transaction was rolled back.
class Undo {
  public:
    void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
    // Runs the steps newest first, because a later addition may sit inside an earlier one, such as
    // a device in a new subsystem. A step that throws is skipped so that the remaining ones still
    // run and the error that started the undo is not replaced. An Undo that is destroyed without
    // Run changes nothing.
    void Run() noexcept {
        for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
            try {
                (*it)();
            } catch (...) {
            }
        }
    }

  private:
    std::vector<std::function<void()>> steps_;
};

// Looks up by program ID first and by name second. An existing template is returned as it is and
// gets no undo step, so a failed generation cannot remove a template it did not create.
std::shared_ptr<lns::DeviceTemplate> EnsureTemplate(lns::System& system, const std::string& programId,
                                                    const DeviceOptions& options, Undo& undo) {
    auto templates = system.TemplateLibrary()->DeviceTemplates();
    // The template decides the layout, so a name that cannot be used is refused, never passed over.
    if (templates->ContainsProgramId(programId)) {
        auto existing = templates->ItemByProgramId(programId);
        if (!options.templateName.empty() && existing->Name() != options.templateName)
            lns::ThrowLns(lns::err::kBadArgument, "Program ID " + programId +
                                                      " already has the device template \"" +
                                                      existing->Name() + "\"; it cannot get the template \"" +
                                                      options.templateName + "\".");
        return existing;
    }
    const std::string name =
        options.templateName.empty() ? DefaultTemplateName(programId) : options.templateName;
    if (templates->Contains(name))
        lns::ThrowLns(lns::err::kDuplicateName, "The device template \"" + name +
                                                    "\" exists already, for program ID " +
                                                    templates->Item(name)->ProgramId() + ".");
    auto tmpl = templates->Add(name, programId);
    // Recorded right after the addition, so a failure while filling the interface also removes the
    // template. The captures are by value because the step runs after this function has returned.
    undo.Add([templates, name] { templates->Remove(name); });
    tmpl->SetXifPath((std::filesystem::path(system.ImportFolder()) / (name + ".XIF")).string());
    FillInterface(*tmpl->Interface(), programId, name);
    return tmpl;
}

// Walks the path one name at a time, descending into the child collection after each. Undo steps
// are recorded only for the subsystems created here, not for those found.
std::shared_ptr<lns::Subsystem> EnsureSubsystem(lns::System& system, std::string_view subsystemPath,
                                                Undo& undo) {
    if (subsystemPath.empty()) lns::ThrowLns(lns::err::kBadArgument, "A device needs a subsystem.");
    auto subsystems = system.Subsystems();
    std::shared_ptr<lns::Subsystem> current;
    std::size_t start = 0;
    // The <= lets a trailing slash produce one more, empty name, which is refused below. For
    // "Building/Floor 1" start goes 0, 9, 17 and the loop ends, as 17 is past the length of 16.
    while (start <= subsystemPath.size()) {
        // Without another slash find returns npos, and the minimum cuts that back to the end of
        // the path.
        const std::size_t end = std::min(subsystemPath.find('/', start), subsystemPath.size());
        const std::string name(subsystemPath.substr(start, end - start));
        if (name.empty())
            lns::ThrowLns(lns::err::kBadArgument,
                          "Subsystem path \"" + std::string(subsystemPath) + "\" has an empty name.");
        if (subsystems->Contains(name)) {
            current = subsystems->Item(name);
        } else {
            current = subsystems->Add(name);
            undo.Add([subsystems, name] { subsystems->Remove(name); });
        }
        subsystems = current->Subsystems();
        start = end + 1;
    }
    return current;
}

// The node addresses the devices of the system's network hold, read from the database's index of
// addresses (one pass over a small index) rather than device by device, so that finding a free one
// hardly grows with the network.
std::set<std::pair<int, int>> UsedAddresses(lns::System& system) {
    std::set<std::pair<int, int>> used;
    const auto& node = system.Node();
    // Without a database behind the node nothing counts as used, so FreeAddress would return
    // subnet 1, node 1.
    if (!node || !node->ctx || !node->ctx->db) return used;
    std::int64_t device = -1;
    std::optional<int> subnet, nodeId;
    // Closes the device read so far: the pair counts only if both values were seen, and both are
    // cleared so that half an address cannot mix with the next device's.
    const auto take = [&] {
        if (subnet && nodeId) used.emplace(*subnet, *nodeId);
        subnet.reset();
        nodeId.reset();
    };
    // Ordered by object, so a device's two values come together.
    for (const auto& row : node->ctx->db->Query(
             "SELECT id, key, value FROM attrs WHERE key IN ('subnet', 'nodeid') ORDER BY id")) {
        const std::int64_t id = lns::detail::AsInt(row[0]);
        // A new id means the previous device is complete. On the first row nothing has been
        // collected yet, so the call has no effect.
        if (id != device) take();
        device = id;
        const int value = static_cast<int>(lns::detail::AsInt(row[2]));
        (lns::detail::AsText(row[1]) == "subnet" ? subnet : nodeId) = value;
    }
    // The last device has no following row to close it.
    take();
    return used;
}

// Takes the lowest free node of the lowest subnet that has one: with 1/1, 1/2 and 1/4 in use the
// result is 1/3. The ranges allow 255 * 127 = 32385 addresses.
std::pair<int, int> FreeAddress(lns::System& system) {
    const std::set<std::pair<int, int>> used = UsedAddresses(system);
    for (int subnet = 1; subnet <= 255; ++subnet)
        for (int node = 1; node <= 127; ++node)
            if (!used.contains({subnet, node})) return {subnet, node};
    lns::ThrowLns(lns::err::kBadArgument, "The system has no free node address left.");
}

}  // namespace

// Does not throw on a malformed program ID; the text then simply ends after "modules ".
std::string SelfDocumentationFor(const std::string& programId) {
    return "tavex LON QZ-CPU, modules " + ModuleDigitsOf(UpperHex(programId));
}

void FillInterface(lns::Interface& iface, const std::string& programId, std::string_view templateName) {
    // The ID is checked before the count, so a malformed one throws even for an interface that is
    // already filled.
    const std::string digits = RequireDigits(UpperHex(programId));
    auto objects = iface.LonMarkObjects();
    if (objects->Count() > 0) return;
    AddObject(*objects, NodeObjectSpec(), std::string(kNodeObjectName), NodeObjectSpec().typeNumber, 0);
    AddObject(*objects, DeviceObjectSpec(), std::string(kDeviceObjectName), DeviceObjectSpec().typeNumber, 0);
    // The order of this loop is the device's layout. The type number comes from the slot rather
    // than the spec, because the second four switches of the four-switch layout share the SWI spec
    // under another number.
    for (const BlockSlot& block : BlockOrder(digits, TemplatePrefix(templateName)))
        AddObject(*objects, SpecOfKind(block.kind), BlockObjectName(block), block.typeNumber, block.block);
}

// Templates whose program ID has no module digits are skipped, as FillInterface would throw for
// them in the middle of an import.
void InstallImportHook(lns::ObjectServer& server) {
    server.SetImportHook([](const std::shared_ptr<lns::DeviceTemplate>& tmpl, const std::filesystem::path&) {
        if (!ModuleDigitsOf(tmpl->ProgramId()).empty())
            FillInterface(*tmpl->Interface(), tmpl->ProgramId(), tmpl->Name());
    });
}

std::shared_ptr<lns::Subsystem> EnsureSubsystem(lns::System& system, std::string_view subsystemPath) {
    // This Undo is never run, so the subsystems created stay in place.
    Undo kept;
    return EnsureSubsystem(system, subsystemPath, kept);
}

std::string NeuronIdFor(std::string_view deviceName) {
    // FNV-1a keeps the ID stable from run to run; the leading 04 marks the maker's chip range.
    std::uint64_t hash = 1469598103934665603ull;
    // Reading the name as unsigned char keeps bytes above 7F from being sign-extended into the
    // hash.
    for (unsigned char c : deviceName) hash = (hash ^ c) * 1099511628211ull;
    // The mask leaves 40 bits, exactly the ten digits printed below. Setting the lowest bit rules
    // out zero, and it also means that hashes differing only in that bit give the same ID.
    hash = (hash & 0xFFFFFFFFFFull) | 1;
    // Two fixed digits, ten from the hash and the terminating null.
    char text[13];
    std::snprintf(text, sizeof text, "04%010llX", static_cast<unsigned long long>(hash));
    return text;
}

std::shared_ptr<lns::AppDevice> GenerateDevice(lns::System& system, std::string_view subsystemPath,
                                               const std::string& deviceName,
                                               const std::string& givenProgramId,
                                               const DeviceOptions& options) {
    const std::string programId = UpperHex(givenProgramId);
    // Checked before the transaction starts, so bad input leaves nothing to roll back or undo.
    RequireDigits(programId);
    if (deviceName.empty()) lns::ThrowLns(lns::err::kBadArgument, "A device needs a name.");
    std::shared_ptr<lns::AppDevice> device;
    Undo undo;
    try {
        InOneTransaction(system, [&] {
            auto devices = EnsureSubsystem(system, subsystemPath, undo)->AppDevices();
            if (devices->Contains(deviceName))
                lns::ThrowLns(lns::err::kDuplicateName, "Device \"" + deviceName + "\" already exists.");
            auto tmpl = EnsureTemplate(system, programId, options, undo);
            device = devices->Add(deviceName, tmpl);
            // Registered after the template's step, so the device is removed before the template
            // it uses.
            undo.Add([devices, deviceName] { devices->Remove(deviceName); });
            // The name comes from the template in use rather than from the options, where it may
            // be empty, so device and template follow the same layout.
            FillInterface(*device->Interface(), programId, tmpl->Name());
            device->SetNeuronId(options.neuronId.empty() ? NeuronIdFor(deviceName) : options.neuronId);
            auto [subnet, node] = FreeAddress(system);
            device->SetSubnetId(options.subnetId ? options.subnetId : subnet);
            device->SetNodeId(options.nodeId ? options.nodeId : node);
            device->SetDescription(options.description);
            device->SetLocation(options.location);
            device->SetSelfDocumentation(options.selfDocumentation.empty() ? SelfDocumentationFor(programId)
                                                                           : options.selfDocumentation);
            device->SetCommissioned(options.commissioned);
            device->SetState(options.state);
            device->SetReachable(options.reachable);
        });
    } catch (...) {
        // Run swallows its own errors, so the rethrow passes on the original exception.
        undo.Run();
        throw;
    }
    return device;
}

}  // namespace tavex::lns::sim

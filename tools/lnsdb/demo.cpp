/*
 * Builds the demonstration network from a fixed table of devices and records the built-in
 * applications in an extension of its system. MakeDemoNetwork works in two stages: a bare server
 * first deals with an existing network of that name and creates the new one, then a Session opens
 * it and generates the devices. The application record is written last through
 * WriteBuiltInAppsExtension, which needs just a system and can therefore serve any network.
 */
#include <array>
#include <filesystem>
#include <ostream>

#include "commands.h"
#include "platform/lns/sim/device_generator.h"

namespace lnsdb {
namespace {

// The members after programId have defaults, so a row names only what differs. Initialisation goes
// by position: a row that sets reachable must also give templateName and state before it, as
// "Store" does.
struct DemoDevice {
    const char* subsystem;
    const char* name;
    const char* programId;
    const char* templateName = "";
    int state = lns::device_state::kConfiguredOnline;
    bool reachable = true;
    const char* description = "";
    const char* location = "";  // hex digits, two a byte
};

// Module mixes: every block kind appears, plus the variants the load treats apart ("2233", "248A",
// the four-switch template) and devices the plug-in must refuse or handle carefully.
const std::array<DemoDevice, 8> kDemoDevices{{
    {"Ground floor", "Office 1", "9FFB722345860400"},
    {"Ground floor", "Office 2", "9FFB722233860400"},
    {"Ground floor", "Meeting room", "9FFB72248A860400"},
    {"First floor", "Corridor", "9FFB723456860400", "", lns::device_state::kConfiguredOnline, true,
     "Corridor lights and blinds", "466C6F6F7231"},
    {"First floor", "Conference", "9FFB72789A860400"},
    {"First floor", "Reception", "9FFB722220860401", "FF222010"},
    {"Basement", "Workshop", "9FFB724444060400", "", lns::device_state::kSoftOffline},
    {"Basement", "Store", "9FFB723333060400", "", lns::device_state::kConfiguredOnline, false},
}};

// The plug-in's six built-in applications: template name and program ID.
struct BuiltInApp {
    const char* templateName;
    const char* programId;
};
const std::array<BuiltInApp, 6> kBuiltInApps{{
    {"HV222010", "9FFB722220860400"},
    {"HV234510", "9FFB722345860400"},
    {"HV245510", "9FFB722455860400"},
    {"HV333310", "9FFB723333060400"},
    {"HV334410", "9FFB723344060400"},
    {"HV444410", "9FFB724444060400"},
}};

// For a database x.db this deletes x.db, x.db-wal and x.db-shm, the last two being SQLite's
// write-ahead log and shared-memory file, which belong to the old contents. A file that does not
// exist is passed over; a deletion that fails throws.
void RemoveNetworkFiles(const std::filesystem::path& database) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(database.string() + suffix);
}

}  // namespace

// The record as the plug-in writes it for its built-in applications, so device commands are found.
void WriteBuiltInAppsExtension(lns::System& system) {
    std::string names;
    std::string programIds;
    for (const BuiltInApp& app : kBuiltInApps) {
        // The separator is added only once the list has text, so none leads or trails: after two
        // rows names is "HV222010;HV234510". Both lists grow in the same pass, which keeps the nth
        // name beside the nth program ID.
        names += (names.empty() ? "" : ";") + std::string(app.templateName);
        programIds += (programIds.empty() ? "" : ";") + std::string(app.programId);
    }
    auto extensions = system.Extensions();
    const char* key = kAppsExtensionKey;
    // An existing record is taken up again and its three values overwritten, so a repeated call
    // does not add a second one under the same key.
    auto item = extensions->Contains(key) ? extensions->Item(key) : extensions->Add(key);
    item->SetValue(1, std::to_string(kBuiltInApps.size()));
    item->SetValue(2, names);
    item->SetValue(3, programIds);
}

void MakeDemoNetwork(const std::string& networkName, bool replace, std::ostream& out) {
    {
        // This server is confined to the block and closed at its end, because the Session below
        // opens a server of its own.
        auto server = OpenServer();
        auto networks = server->Networks();
        if (networks->Contains(networkName)) {
            // The refusal comes before any file is deleted, so without replace the existing
            // network stays as it was.
            if (!replace)
                throw CommandError("Network \"" + networkName +
                                   "\" already exists (use --replace to make it anew).");
            RemoveNetworkFiles(networks->Item(networkName)->DatabasePath());
        }
        server->CreateNetwork(networkName);
        server->Close();
    }
    Session session(networkName);
    for (const DemoDevice& d : kDemoDevices) {
        tavex::lns::sim::DeviceOptions options;
        options.templateName = d.templateName;
        options.state = d.state;
        options.reachable = d.reachable;
        options.description = d.description;
        options.location = d.location;
        auto device =
            tavex::lns::sim::GenerateDevice(session.System(), d.subsystem, d.name, d.programId, options);
        out << "Added device \"" << DevicePath(*device) << "\" (template " << device->DeviceTemplate()->Name()
            << ").\n";
    }
    WriteBuiltInAppsExtension(session.System());
    out << "Demo network \"" << networkName << "\" is ready.\n";
}

}  // namespace lnsdb

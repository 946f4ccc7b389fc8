#include "plugin/registration/deregister_commands.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <vector>

#include "language/language_state.h"
#include "network/lns_helpers.h"
#include "network/network_state.h"
#include "platform/com/automation_error.h"
#include "platform/ui/ui_services.h"
#include "plugin/apps_extension.h"
#include "plugin/command_table.h"
#include "plugin/plugin_identity.h"
#include "plugin/registration/registration_texts.h"
#include "text/ascii_case.h"

namespace tavex::plugin::registration {

namespace {

constexpr std::int32_t kRegisterCommand = 50;

// Runs `call`; true when it did not fail.
bool Quietly(const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string Describe(const std::exception& e) {
    if (auto* lnsError = dynamic_cast<const lns::LnsError*>(&e)) return lnsError->Description();
    if (auto* automation = dynamic_cast<const com::AutomationError*>(&e)) return automation->Description();
    return e.what();
}

// One line: the failures joined by "; ", line breaks made blanks.
std::string JoinFailures(const std::vector<std::string>& failures) {
    std::string joined;
    for (const std::string& f : failures) {
        if (f.empty()) continue;
        if (!joined.empty()) joined += "; ";
        joined += f;
    }
    for (char& c : joined)
        if (c == '\r' || c == '\n') c = ' ';
    return joined;
}

void Status(const std::string& text) {
    ui::Ui().SetProgress(0, text);
    ui::Ui().PumpEvents();
}

// The program IDs of the families of every record: characters 1 to 14 followed by "00" to "07".
std::vector<std::string> CandidateProgramIds(const CommandTableData& table) {
    std::vector<std::string> ids;
    for (std::int32_t i = 0; i < table.Count; ++i) {
        const std::string stem = table.Records[static_cast<std::size_t>(i)].ProgramId.substr(0, 14);
        for (std::int32_t suffix = 0; suffix <= 7; ++suffix) {
            const std::string id = stem + network::ZeroPadHex(suffix, 2);
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
    }
    return ids;
}

// The collections of the level: for 3 and 4 those of every template with the program ID, so that a
// second template of one program ID (two hosts importing at once could leave one) is served too.
std::vector<std::shared_ptr<lns::ComponentApps>> CollectionsForRemoval(network::NetworkState& net,
                                                                       std::int32_t level,
                                                                       const std::string& templateKey,
                                                                       const std::string& lonMarkObjectName) {
    switch (level) {
        case 1:
            return {net.ObjectServer->ComponentApps()};
        case 2:
            return {net.CurrentSystem->ComponentApps()};
        case 3:
        case 4: {
            std::vector<std::shared_ptr<lns::ComponentApps>> collections;
            auto templates = net.CurrentSystem->TemplateLibrary()->DeviceTemplates();
            const int count = templates->Count();
            for (int i = 1; i <= count; ++i) {
                Quietly([&] {
                    auto tmpl = templates->Item(i);
                    if (!text::EqualNoCase(tmpl->ProgramId(), templateKey)) return;
                    collections.push_back(
                        level == 3
                            ? tmpl->ComponentApps()
                            : tmpl->Interface()->LonMarkObjects()->Item(lonMarkObjectName)->ComponentApps());
                });
            }
            return collections;
        }
        default:
            return {};
    }
}

void OfferTemplateRemoval(lns::DeviceTemplates& templates, const std::string& programId) {
    std::string name;
    bool unused = false;
    Quietly([&] {
        auto tmpl = templates.ItemByProgramId(programId);
        name = tmpl->Name();
        unused = tmpl->AppDevices()->Count() == 0;
    });
    if (name.empty() || !unused) return;
    ui::Ui().PumpEvents();
    const ui::Answer answer =
        ui::Ui().ShowMessage({"The device template '" + name + "' is no longer referenced by any device " +
                                  "in the current network. Do you want to remove the " +
                                  "device template from the template library?",
                              language::kApplicationTitle, ui::Buttons::YesNo, ui::Icon::Warning});
    if (answer != ui::Answer::Yes) return;
    if (!Quietly([&] { templates.Remove(name); }))
        ui::Ui().ShowMessage({"Unable to remove the device template: " + name, language::kApplicationTitle,
                              ui::Buttons::Ok, ui::Icon::Critical});
}

// The records of the system's registered applications, added to the table's, so that a template
// registered from an older application list is still served. When the record cannot be reached,
// the current table's records stand in for them.
void AddRegisteredRecords(const RegistrationContext& states, CommandTableData& table) {
    CommandTableData registered = states.CommandTable;
    Quietly([&] { LoadRegisteredApps(states.Network, registered, states.Language); });
    table.Records.resize(static_cast<std::size_t>(std::max(table.Count, 0)));
    for (std::int32_t i = 0; i < registered.Count; ++i)
        table.Records.push_back(registered.Records[static_cast<std::size_t>(i)]);
    table.Count = static_cast<std::int32_t>(table.Records.size());
    if (table.Records.empty()) table = CommandTableData::Empty();
}

}  // namespace

void RemoveComponentApps(network::NetworkState& net, const DeregistrationState& dereg, std::int32_t level,
                         const CommandRecord& record, const std::string& templateKey,
                         const std::string& lonMarkObjectName) {
    std::vector<std::shared_ptr<lns::ComponentApps>> collections;
    if (!Quietly([&] { collections = CollectionsForRemoval(net, level, templateKey, lonMarkObjectName); }))
        return;
    for (const auto& apps : collections) {
        int count = 0;
        if (!Quietly([&] { count = apps->Count(); })) continue;
        for (int position = count; position >= 1; --position) {
            Quietly([&] {
                auto app = apps->Item(position);
                if (app->ProgId() != kProgId || app->Command() != record.CommandId) return;
                if (dereg.ShowProgressUi)
                    Status(templateKey + "\r\nDeregister Command " + std::to_string(app->Command()) + "...");
                apps->Remove(position);
            });
        }
    }
}

void DeregisterCommands(network::NetworkState& net, const DeregistrationState& dereg,
                        const CommandTableData& commandTable, bool exhaustive, bool firstNetwork) {
    const CommandTableData table = commandTable;
    if (table.Count <= 0) return;
    ui::BusyGuard busy;
    auto templates = net.CurrentSystem->TemplateLibrary()->DeviceTemplates();
    std::vector<std::string> served;
    for (const std::string& id : CandidateProgramIds(table)) {
        bool known = false;
        Quietly([&] { known = templates->ContainsProgramId(id); });
        if (known) served.push_back(id);
    }
    for (const std::string& programId : served) {
        for (std::int32_t i = 0; i < table.Count; ++i) {
            const CommandRecord& record = table.Records[static_cast<std::size_t>(i)];
            if (firstNetwork || record.RegLevel != 1)
                RemoveComponentApps(net, dereg, record.RegLevel, record, programId, record.LonMarkObjectName);
        }
    }
    CommandRecord registerCommand;
    registerCommand.CommandId = kRegisterCommand;
    RemoveComponentApps(net, dereg, 2, registerCommand, "", "");
    if (exhaustive && dereg.ShowProgressUi)
        for (const std::string& programId : served) OfferTemplateRemoval(*templates, programId);
}

void DeregisterCommandsCommand(const RegistrationContext& states) {
    CommandTableData& table = states.CommandTable;
    if (table.Count <= 0) {
        LoadRegisteredApps(states.Network, table, states.Language);
        if (table.Count <= 0) LoadCommandTable(table, states.Language);
    }
    DeregisterCommands(states.Network, states.Deregistration, table, false, true);
}

int DeregisterFromNetworks(const RegistrationContext& states, bool exhaustive, std::string* failure) {
    network::NetworkState& net = states.Network;
    const DeregistrationState& dereg = states.Deregistration;
    const language::LanguageState& language = states.Language;
    const bool showUi = dereg.ShowProgressUi;
    std::vector<std::string> failures;
    CommandTableData baseTable;
    Quietly([&] {
        LoadCommandTable(states.CommandTable, language);
        baseTable = states.CommandTable;
    });
    if (showUi) {
        ui::Ui().ShowProgress(kPlugInName, 32);
        Status(RegistrationText(language, 9074));
    }
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Networks> networks;
    int count = 0;
    bool opened = false;
    try {
        server = dereg.ObjectServerSource ? dereg.ObjectServerSource() : lns::ObjectServer::Create();
        net.ObjectServer = server;
        server->SetRemote(false);
        if (!server->IsOpen()) server->Open();
        networks = server->Networks();
        count = networks->Count();
        opened = true;
    } catch (const std::exception& e) {
        failures.push_back("the object server could not be opened: " + Describe(e));
    }
    if (showUi && count > 0) ui::Ui().ShowProgress(kPlugInName, count);
    for (int i = 1; opened && i <= count; ++i) {
        std::string name;
        bool served = false;
        // The network interface the system used while it is opened without one; given back once
        // the system is served.
        std::shared_ptr<lns::NetworkInterface> takenInterface;
        try {
            net.CurrentNetwork = networks->Item(i);
            name = net.CurrentNetwork->Name();
            if (showUi) {
                ui::Ui().SetProgress(i, "");
                Status(RegistrationText(language, 9075) + " '" + name + "' . . .");
            }
            net.CurrentNetwork->Open();
            net.CurrentSystem = net.CurrentNetwork->Systems()->Item(1);
            auto ni = net.CurrentSystem->NetworkInterface();
            // A system without one keeps what it names, even a name the server does not know.
            if (ni) {
                net.CurrentSystem->SetNetworkInterface(nullptr);
                takenInterface = ni;
            }
            if (showUi)
                Status(RegistrationText(language, 9076) + " '" + net.CurrentSystem->Name() +
                       "'...\r\nEngineered system mode");
            if (!Quietly([&] { net.CurrentSystem->Open(); })) {
                if (takenInterface) net.CurrentSystem->SetNetworkInterface(takenInterface);
                takenInterface.reset();
                if (showUi)
                    Status("Opening " + net.CurrentSystem->Name() + "...\r\n" +
                           RegistrationText(language, 9078) + " '" + (ni ? ni->Name() : std::string()) + "'");
                net.CurrentSystem->Open();
            }
            if (showUi) Status(RegistrationText(language, 9079));
            CommandTableData table = baseTable;
            AddRegisteredRecords(states, table);
            states.CommandTable = table;
            DeregisterCommands(net, dereg, states.CommandTable, exhaustive, i == 1);
            // Every record of the key goes, should an older run have left more than one.
            auto extensions = net.CurrentSystem->Extensions();
            for (int k = extensions->Count(); k >= 1; --k)
                if (extensions->Item(k)->Key() == kAppsExtensionKey) extensions->Remove(k);
            served = true;
        } catch (const std::exception& e) {
            failures.push_back("the network \"" + name +
                               "\" could not be served (its commands may remain): " + Describe(e));
        }
        if (takenInterface && !Quietly([&] { net.CurrentSystem->SetNetworkInterface(takenInterface); })) {
            if (served)
                failures.push_back("the network \"" + name + "\" did not get its network interface \"" +
                                   takenInterface->Name() + "\" back");
        }
        if (net.CurrentSystem) Quietly([&] { net.CurrentSystem->Close(); });
        if (net.CurrentNetwork) Quietly([&] { net.CurrentNetwork->Close(); });
        net.CurrentSystem.reset();
        net.CurrentNetwork.reset();
    }
    states.CommandTable = baseTable;
    if (showUi) ui::Ui().CloseProgress();
    if (server) Quietly([&] { server->Close(); });
    net.ObjectServer.reset();
    if (failure) *failure = JoinFailures(failures);
    return static_cast<int>(failures.size());
}

RegistrationOutcome DeregisterPlugIn(const RegistrationContext& states, std::int32_t mode, bool showUi,
                                     std::string* failure) {
    states.Deregistration.ShowProgressUi = showUi;
    states.Deregistration.DeregMode = mode;
    std::string networksFailure;
    int skipped = 0;
    if (mode == 0 || mode == 1) skipped = DeregisterFromNetworks(states, mode == 1, &networksFailure);
    std::string registryFailure;
    const RegistrationOutcome outcome = UnregisterServer(states.Language, showUi, &registryFailure);
    const std::string why = JoinFailures({networksFailure, registryFailure});
    if (failure) {
        *failure = why;
    } else if (skipped > 0) {
        std::cerr << "KRB_TAVEX: " << networksFailure << '\n';
    }
    return skipped > 0 ? RegistrationOutcome::Failed : outcome;
}

}  // namespace tavex::plugin::registration

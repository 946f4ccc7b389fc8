#include "plugin/registration/deregister_commands.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <set>
#include <tuple>
#include <vector>

#include "language/language_state.h"
#include "network/network_state.h"
#include "platform/com/automation_error.h"
#include "platform/ui/ui_services.h"
#include "plugin/apps_extension.h"
#include "plugin/command_table.h"
#include "plugin/plugin_error.h"
#include "plugin/plugin_identity.h"
#include "plugin/registration/registration_texts.h"
#include "text/ascii_case.h"
#include "text/zero_pad_hex.h"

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
            const std::string id = stem + text::ZeroPadHex(suffix, 2);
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

// Where a collection of the level is, for naming what stayed in it.
std::string CollectionOwner(std::int32_t level, const std::string& templateKey,
                            const std::string& lonMarkObjectName) {
    switch (level) {
        case 1:
            return "of the object server";
        case 2:
            return "of the system";
        case 4:
            return "of the LonMark object \"" + lonMarkObjectName + "\" of the device template " +
                   templateKey;
        default:
            return "of the device template " + templateKey;
    }
}

// One line naming the network and what stayed in it.
std::string Remains(const std::string& network, const std::vector<std::string>& remaining) {
    std::string text = "the network \"" + network + "\" keeps ";
    for (std::size_t i = 0; i < remaining.size(); ++i) text += (i ? ", " : "") + remaining[i];
    return text;
}

std::string NetworkName(network::NetworkState& net) {
    std::string name = net.CurrentNetworkName;
    if (net.CurrentNetwork) Quietly([&] { name = net.CurrentNetwork->Name(); });
    return name;
}

// True when the template was removed, and with it what it held.
bool OfferTemplateRemoval(lns::DeviceTemplates& templates, const std::string& programId) {
    std::string name;
    bool unused = false;
    Quietly([&] {
        auto tmpl = templates.ItemByProgramId(programId);
        name = tmpl->Name();
        unused = tmpl->AppDevices()->Count() == 0;
    });
    if (name.empty() || !unused) return false;
    ui::Ui().PumpEvents();
    const ui::Answer answer =
        ui::Ui().ShowMessage({"The device template '" + name + "' is no longer referenced by any device " +
                                  "in the current network. Do you want to remove the " +
                                  "device template from the template library?",
                              language::kApplicationTitle, ui::Buttons::YesNo, ui::Icon::Warning});
    if (answer != ui::Answer::Yes) return false;
    if (Quietly([&] { templates.Remove(name); })) return true;
    ui::Ui().ShowMessage({"Unable to remove the device template: " + name, language::kApplicationTitle,
                          ui::Buttons::Ok, ui::Icon::Critical});
    return false;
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

// What a deregistration with the window left undone, in the box that stands in for its closing
// message: the account the command line prints, and that a next run removes the rest.
void ShowDeregistrationFailure(const language::LanguageState& language, const std::string& why) {
    ui::Ui().ShowMessage({RegistrationText(language, 9082) + " " + kPlugInName + " " +
                              RegistrationText(language, 9090) + ":\r\n" + why + "\r\n" +
                              RegistrationText(language, 9091),
                          kRegistrationTitle, ui::Buttons::Ok, ui::Icon::Critical});
}

}  // namespace

std::vector<std::string> RemoveComponentApps(network::NetworkState& net, const DeregistrationState& dereg,
                                             std::int32_t level, const CommandRecord& record,
                                             const std::string& templateKey,
                                             const std::string& lonMarkObjectName) {
    std::vector<std::string> remaining;
    std::vector<std::shared_ptr<lns::ComponentApps>> collections;
    if (!Quietly([&] { collections = CollectionsForRemoval(net, level, templateKey, lonMarkObjectName); }))
        return remaining;
    const std::string owner = CollectionOwner(level, templateKey, lonMarkObjectName);
    for (const auto& apps : collections) {
        int count = 0;
        try {
            count = apps->Count();
        } catch (const std::exception& e) {
            remaining.push_back("the component applications " + owner +
                                " (they could not be listed: " + Describe(e) + ")");
            continue;
        }
        for (int position = count; position >= 1; --position) {
            std::string name;
            try {
                auto app = apps->Item(position);
                if (app->ProgId() != kProgId || app->Command() != record.CommandId) continue;
                name = "(command " + std::to_string(record.CommandId) + ")";
                Quietly([&] { name = "\"" + app->Name() + "\" " + name; });
                if (dereg.ShowProgressUi)
                    Status(templateKey + "\r\nDeregister Command " + std::to_string(app->Command()) + "...");
                apps->Remove(position);
            } catch (const std::exception& e) {
                // Left alone, as the rest is still removed; but it may be one of ours, so it is named.
                remaining.push_back("the component application " +
                                    (name.empty() ? "at position " + std::to_string(position) : name) + " " +
                                    owner + " (" + Describe(e) + ")");
            }
        }
    }
    return remaining;
}

std::vector<std::string> DeregisterCommands(network::NetworkState& net, const DeregistrationState& dereg,
                                            const CommandTableData& commandTable, bool exhaustive,
                                            bool firstNetwork) {
    const CommandTableData table = commandTable;
    // What stayed, with the program ID of the template it stayed on ("" for the system's and the
    // server's).
    std::vector<std::pair<std::string, std::string>> kept;
    const auto keep = [&kept](const std::string& programId, const std::vector<std::string>& more) {
        for (const std::string& text : more) kept.emplace_back(programId, text);
    };
    if (table.Count <= 0) return {};
    ui::BusyGuard busy;
    auto templates = net.CurrentSystem->TemplateLibrary()->DeviceTemplates();
    std::vector<std::string> served;
    for (const std::string& id : CandidateProgramIds(table)) {
        bool known = false;
        Quietly([&] { known = templates->ContainsProgramId(id); });
        if (known) served.push_back(id);
    }
    // Records of one command and level serve the same collection; it is served once, so that an
    // application whose removal failed is not taken away by a later pass after it was named.
    std::set<std::tuple<std::int32_t, std::int32_t, std::string, std::string>> done;
    for (const std::string& programId : served) {
        for (std::int32_t i = 0; i < table.Count; ++i) {
            const CommandRecord& record = table.Records[static_cast<std::size_t>(i)];
            if (!firstNetwork && record.RegLevel == 1) continue;
            const bool onTemplate = record.RegLevel == 3 || record.RegLevel == 4;
            if (!done.emplace(record.RegLevel, record.CommandId, onTemplate ? programId : "",
                              record.RegLevel == 4 ? record.LonMarkObjectName : "")
                     .second)
                continue;
            keep(onTemplate ? programId : "", RemoveComponentApps(net, dereg, record.RegLevel, record,
                                                                  programId, record.LonMarkObjectName));
        }
    }
    CommandRecord registerCommand;
    registerCommand.CommandId = kRegisterCommand;
    keep("", RemoveComponentApps(net, dereg, 2, registerCommand, "", ""));
    if (exhaustive && dereg.ShowProgressUi)
        for (const std::string& programId : served)
            if (OfferTemplateRemoval(*templates, programId))
                std::erase_if(kept, [&](const auto& entry) { return entry.first == programId; });
    std::vector<std::string> remaining;
    for (auto& entry : kept) remaining.push_back(std::move(entry.second));
    return remaining;
}

void DeregisterCommandsCommand(const RegistrationContext& states) {
    CommandTableData& table = states.CommandTable;
    if (table.Count <= 0) {
        LoadRegisteredApps(states.Network, table, states.Language);
        if (table.Count <= 0) LoadCommandTable(table, states.Language);
    }
    const std::vector<std::string> remaining =
        DeregisterCommands(states.Network, states.Deregistration, table, false, true);
    if (!remaining.empty())
        RaisePlugInError(
            plugin_error::kDeregisterFailed,
            "Unable to remove supported commands: " + Remains(NetworkName(states.Network), remaining));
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
            const std::vector<std::string> remaining =
                DeregisterCommands(net, dereg, states.CommandTable, exhaustive, i == 1);
            // The record names what the next run removes, so it stays while anything of ours does.
            if (remaining.empty()) {
                // Every record of the key goes, should an older run have left more than one.
                auto extensions = net.CurrentSystem->Extensions();
                for (int k = extensions->Count(); k >= 1; --k)
                    if (extensions->Item(k)->Key() == kAppsExtensionKey) extensions->Remove(k);
            } else {
                failures.push_back(Remains(name, remaining) +
                                   "; its record of registered commands stays for the next run");
            }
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
    // After a network that could not be served, the closing message would call the plug-in
    // deregistered; one box naming everything that failed stands in for it.
    std::string registryFailure;
    const RegistrationOutcome outcome =
        UnregisterServer(states.Language, showUi && skipped == 0, &registryFailure);
    const std::string why = JoinFailures({networksFailure, registryFailure});
    if (showUi && skipped > 0) ShowDeregistrationFailure(states.Language, why);
    if (failure) {
        *failure = why;
    } else if (skipped > 0) {
        std::cerr << "KRB_TAVEX: " << networksFailure << '\n';
    }
    return skipped > 0 ? RegistrationOutcome::Failed : outcome;
}

}  // namespace tavex::plugin::registration

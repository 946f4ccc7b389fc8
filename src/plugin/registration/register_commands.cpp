/*
 * Enters the plug-in's commands as component applications in the open LNS network.
 * RegisterCommands runs three stages in a fixed order, and a stage that returns false ends the
 * run. ServeTemplates makes sure that each record's device template exists, importing it if need
 * be, and collects the program IDs. WriteComponentApps finds the templates again by these IDs and
 * writes the applications, and AddResources completes the catalog. Changes to the network are made
 * in small transactions, one per template or application, so a stop keeps what was finished before
 * it.
 */
#include "plugin/registration/register_commands.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "language/language_state.h"
#include "network/network_state.h"
#include "platform/com/automation_error.h"
#include "platform/ui/ui_services.h"
#include "plugin/catalog_resources.h"
#include "plugin/command_record.h"
#include "plugin/plugin_identity.h"
#include "plugin/registration/command_names.h"
#include "plugin/registration/registration_texts.h"
#include "plugin/registration/xif_files.h"

namespace tavex::plugin::registration {

namespace {

constexpr int kMaxNameLookups = 1000;

// The description of the last error seen while errors are ignored.
struct LastError {
    std::string description;
    std::uint32_t number = 0;

    // Runs `call`; an error is remembered and false returned.
    bool Try(const std::function<void()>& call) {
        // A success does not clear the description, so ShowStop shows the most recent failure even
        // when later calls went well. The two specific types are caught ahead of std::exception,
        // which would otherwise take them and lose their own description.
        try {
            call();
            return true;
        } catch (const lns::LnsError& e) {
            description = e.Description();
            number = e.Number();
        } catch (const com::AutomationError& e) {
            description = e.Description();
            number = e.Number();
        } catch (const std::exception& e) {
            description = e.what();
            number = 0;
        }
        return false;
    }
};

template <class Contains>
std::string FreeName(const std::string& base, Contains&& contains) {
    // With "A" and "A (1)" taken, the third look-up finds "A (2)" free and returns it. The limit
    // keeps the loop finite: after 1000 taken names the result is "A (1000)", which has not been
    // looked up.
    std::string name = base;
    for (int n = 1; n <= kMaxNameLookups; ++n) {
        if (!contains(name)) return name;
        name = base + " (" + std::to_string(n) + ")";
    }
    return name;
}

void ShowStop(const LastError& last, const std::string& text) {
    ui::Ui().ShowMessage(
        {last.description + "\r\n" + text, language::kApplicationTitle, ui::Buttons::Ok, ui::Icon::Critical});
}

// The status window's text and bar value as the registration last set them.
class Status {
  public:
    // SetProgress takes value and text together, so each setter sends the other part again
    // unchanged. Only the template pass moves the bar; the component pass changes the text and
    // leaves the bar at the last record.
    void Value(int value) {
        value_ = value;
        ui::Ui().SetProgress(value_, text_);
    }
    void Text(const std::string& text) {
        text_ = text;
        ui::Ui().SetProgress(value_, text_);
    }

  private:
    int value_ = 1;
    std::string text_;
};

std::shared_ptr<lns::ComponentApps> CollectionForLevel(network::NetworkState& net,
                                                       const CommandRecord& record,
                                                       lns::DeviceTemplate& tmpl) {
    // Levels 1 and 2 do not depend on the template, so the component pass meets the same
    // collection again for each template and finds the application it wrote before. Any other
    // level outside 3 and 4 gives null, which the caller must check.
    switch (record.RegLevel) {
        case 1:
            return net.ObjectServer->ComponentApps();
        case 2:
            return net.CurrentSystem->ComponentApps();
        case 3:
            return tmpl.ComponentApps();
        case 4:
            return tmpl.Interface()->LonMarkObjects()->Item(record.LonMarkObjectName)->ComponentApps();
        default:
            return nullptr;
    }
}

std::string DefaultQuestion(const CommandRecord& record, const std::string& templateName) {
    const std::string command = GetCommandName(record.CommandId, "EN");
    switch (record.RegLevel) {
        case 3:
            return "Do you wish to make " + command + " the default action for " + templateName + " devices?";
        case 4:
            return "Do you wish to make " + command + " the default action for the LonMark object " +
                   record.LonMarkObjectName + " on " + templateName + " devices?";
        default:
            return "Do you wish to make " + command + " the default action for " +
                   GetObjectClassName(record.ObjectClassId, "EN") + " objects?";
    }
}

// The application of this plug-in for the record's command and class, from position 1 up.
std::shared_ptr<lns::ComponentApp> FindOwnApp(const lns::ComponentApps& apps, const CommandRecord& record) {
    // Program ID, command and class must all match, since one collection can hold other plug-ins'
    // applications and several of this one. The name plays no part.
    const int count = apps.Count();
    for (int i = 1; i <= count; ++i) {
        auto app = apps.Item(i);
        if (app->ProgId() == kProgId && app->Command() == record.CommandId &&
            app->ObjectClass() == record.ObjectClassId)
            return app;
    }
    return nullptr;
}

// Adds the application of the table's record under a free name; a failure throws.
std::shared_ptr<lns::ComponentApp> AddOwnApp(const CommandTableData& table, lns::ComponentApps& apps,
                                             std::int16_t index) {
    // The index is not checked here: AddComponentApp tests it first, and the component pass takes
    // it from a loop over the table.
    const CommandRecord& record = table.Records[static_cast<std::size_t>(index)];
    const std::string name =
        FreeName(record.AppName, [&](const std::string& candidate) { return apps.Contains(candidate); });
    return apps.Add(name, kProgId, static_cast<std::int16_t>(record.ObjectClassId));
}

void ShowAddFailure(const lns::LnsError& e) {
    ui::Ui().ShowMessage(
        {std::to_string(e.Number()) + e.Description(), language::kApplicationTitle, ui::Buttons::Ok});
}

// The template pass: the program IDs of the templates to serve, one per record; false after a stop.
bool ServeTemplates(const RegistrationContext& states, const CommandTableData& table, Status& status,
                    std::vector<std::string>& programIds) {
    network::NetworkState& net = states.Network;
    const CatalogResourceState& catalog = states.CatalogResources;
    LastError last;
    for (std::int32_t i = 0; i < table.Count; ++i) {
        const CommandRecord& record = table.Records[static_cast<std::size_t>(i)];
        status.Value(i + 1);
        std::shared_ptr<lns::DeviceTemplates> templates;
        // For the first record, a failure to reach the templates leaves RegisterCommands as an
        // exception. For later records it is shown in a box and ends the run.
        if (i == 0) {
            templates = net.CurrentSystem->TemplateLibrary()->DeviceTemplates();
        } else if (!last.Try([&] { templates = net.CurrentSystem->TemplateLibrary()->DeviceTemplates(); })) {
            ShowStop(last, "Unable to find XIF file / create a template.");
            return false;
        }
        std::shared_ptr<lns::DeviceTemplate> found;
        // An error here counts as "not found" and does not stop the run. Its description stays in
        // last, and the stops below show it unless a later failure replaces it.
        last.Try([&] { found = templates->ItemByProgramId(record.ProgramId); });
        if (found) {
            // Records that share a program ID add it more than once. The component pass then
            // serves that template again, finding and rewriting the same applications.
            programIds.push_back(record.ProgramId);
            continue;
        }
        // Only a missing template stops a remote client; templates that already exist are served
        // as usual.
        if (catalog.RemoteClient) {
            ShowStop(last, "Remote client cannot add a template.");
            return false;
        }
        std::string xif = FindXifForProgramId(states.XifImport, net, catalog.RemoteClient, record.ProgramId);
        if (xif.empty()) AskForXifFile(states.XifImport, states.Language, xif, record.ProgramId);
        if (xif.empty()) {
            ShowStop(last, "Unable to find XIF file / create a template.");
            return false;
        }
        // Another host may have imported the template since the look-up: under the network's write
        // lock it is looked up again and only added when still missing. A failed import takes the
        // half-made template back with its transaction.
        std::string name, programId;
        bool noName = false;
        // Try stands outside the transaction, so an exception first leaves Transaction, which
        // takes the changes back, and is only then turned into false.
        const bool imported = last.Try([&] {
            net.CurrentSystem->Transaction([&] {
                if (templates->ContainsProgramId(record.ProgramId)) {
                    programId = record.ProgramId;
                    return;
                }
                try {
                    // Chosen inside the transaction, so that no other host can take the name
                    // between the look-up and the Add.
                    name = MakeUniqueTemplateName(record.DevTemplateName, *templates);
                } catch (...) {
                    noName = true;
                    throw;
                }
                if (name.empty()) {
                    // Returns without an exception, so imported becomes true although nothing was
                    // added; only noName tells this case apart.
                    noName = true;
                    return;
                }
                auto added = templates->Add(name, 1);
                added->Import(xif);
                // Read back from the imported template because the component pass looks it up by
                // this ID, which comes from the interface file and not from the record.
                programId = added->ProgramId();
            });
        });
        // Tested before imported: a missing name can come with either value of imported, and it
        // needs its own message.
        if (noName) {
            ShowStop(last, "Could not create a unique template name.");
            return false;
        }
        if (!imported) {
            ShowStop(last, "Could not import the external interface file " + xif + ".");
            return false;
        }
        programIds.push_back(programId);
    }
    return true;
}

// The component pass; false after an LNS error (shown).
bool WriteComponentApps(network::NetworkState& net, const CommandTableData& table, Status& status,
                        const std::vector<std::string>& programIds) {
    // Keyed by application name and kept for the whole pass, so each name is asked about at most
    // once. With two templates and one record that asks, the box names the first template and its
    // answer also holds for the second.
    std::map<std::string, bool> rememberedDefaults;
    // Does not fail the pass by itself; it only adds a sentence to the box if an exception ends
    // the pass later.
    bool someNotCreated = false;
    try {
        for (const std::string& programId : programIds) {
            auto tmpl = net.CurrentSystem->TemplateLibrary()->DeviceTemplates()->ItemByProgramId(programId);
            const std::string templateName = tmpl->Name();
            // The whole table is applied to each template, not just the record that brought it in:
            // 3 records yield 3 program IDs and so 9 rounds.
            for (std::int32_t i = 0; i < table.Count; ++i) {
                const CommandRecord& record = table.Records[static_cast<std::size_t>(i)];
                const std::string command = GetCommandName(record.CommandId, "EN");
                auto apps = CollectionForLevel(net, record, *tmpl);
                if (!apps) {
                    someNotCreated = true;
                    status.Text("Error adding command " + command + " for Device Template" + templateName +
                                ". \r\n" + "ComponentApp was not created.");
                    continue;
                }
                status.Text(templateName + "\r\nAdding command '" + command + "' for \"" +
                            GetObjectClassName(record.ObjectClassId, "EN") + "\" objects...");
                ui::Ui().PumpEvents();
                // Found or added, and written, under the network's write lock: two hosts at once add
                // one application, and a new one without its command (never found again) is not
                // left behind by a failed write.
                std::shared_ptr<lns::ComponentApp> app;
                // Keeps a copy of the error so that its box opens only after the transaction has
                // ended. Shown inside, it would hold the write lock until the user answers.
                std::optional<lns::LnsError> addFailure;
                try {
                    net.CurrentSystem->Transaction([&] {
                        app = FindOwnApp(*apps, record);
                        if (!app) {
                            try {
                                app = AddOwnApp(table, *apps, static_cast<std::int16_t>(i));
                            } catch (const lns::LnsError& e) {
                                addFailure = e;
                                throw;
                            }
                        }
                        // Written for a found application as well, which brings one from an
                        // earlier registration up to the current texts and version.
                        app->SetCommand(record.CommandId);
                        app->SetDescription(record.AppDescription);
                        app->SetName(record.AppName);
                        app->SetVersion(kComponentAppVersion);
                        app->SetManufacturerId(kManufacturerId);
                    });
                } catch (const lns::LnsError&) {
                    // The error is thrown on, so the outer handler ends the pass and shows its own
                    // box after this one.
                    if (addFailure) ShowAddFailure(*addFailure);
                    throw;
                }

                // The question too waits until the transaction is over, so the lock is not held
                // while the user decides.
                auto remembered = rememberedDefaults.find(record.AppName);
                if (remembered == rememberedDefaults.end()) {
                    bool makeDefault = false;
                    if (record.AskDefault == -1)
                        makeDefault =
                            ui::Ui().ShowMessage({DefaultQuestion(record, templateName), kRegistrationTitle,
                                                  ui::Buttons::YesNo, ui::Icon::Question}) == ui::Answer::Yes;
                    remembered = rememberedDefaults.emplace(record.AppName, makeDefault).first;
                }
                if (remembered->second) {
                    app->SetDefault(true);
                    // Withdraws the default from other plug-ins' applications in the same
                    // collection. This plug-in's own are skipped, as their own records decide
                    // about them.
                    for (int k = apps->Count(); k >= 1; --k) {
                        auto other = apps->Item(k);
                        if (other->ProgId() != kProgId) other->SetDefault(false);
                    }
                } else {
                    // Also takes back a default that an earlier run had set.
                    app->SetDefault(false);
                }
                ui::Ui().PumpEvents();
            }
        }
    } catch (const std::exception& e) {
        // Takes every std::exception, including a failed template look-up, so such an error ends
        // the pass with a box and does not reach the caller.
        std::string text;
        if (auto* lnsError = dynamic_cast<const lns::LnsError*>(&e))
            text = lnsError->Description();
        else if (auto* automation = dynamic_cast<const com::AutomationError*>(&e))
            text = automation->Description();
        else
            text = e.what();
        text += "\r\n";
        if (someNotCreated) text += "ComponentApp was not created.";
        ui::Ui().ShowMessage({text, language::kApplicationTitle, ui::Buttons::Ok, ui::Icon::Critical});
        return false;
    }
    return true;
}

bool AddResources(CatalogResourceState& catalog) {
    // Retry tries again without a limit, Ignore counts as success, and any other answer makes
    // RegisterCommands return false. The applications are already written by then and stay.
    while (!AddResourcesToCatalog(catalog)) {
        const ui::Answer answer = ui::Ui().ShowMessage(
            {std::string("Unable to add the resources listed ") + "in the ResourceTable to the catalog",
             language::kApplicationTitle, ui::Buttons::AbortRetryIgnore, ui::Icon::Information});
        if (answer == ui::Answer::Ignore) return true;
        if (answer != ui::Answer::Retry) return false;
    }
    return true;
}

}  // namespace

std::string MakeUniqueTemplateName(const std::string& name, const lns::DeviceTemplates& templates) {
    return FreeName(name, [&](const std::string& candidate) { return templates.Contains(candidate); });
}

std::shared_ptr<lns::ComponentApp> AddComponentApp(const CommandTableData& table, lns::ComponentApps& apps,
                                                   std::int16_t index) {
    // Null stands for an index outside the table or for an LNS error already shown; other
    // exceptions pass through. The component pass calls AddOwnApp directly because its transaction
    // needs the exception to undo the change.
    if (index < 0 || index >= table.Count) return nullptr;
    try {
        return AddOwnApp(table, apps, index);
    } catch (const lns::LnsError& e) {
        ShowAddFailure(e);
        return nullptr;
    }
}

bool RegisterCommands(const RegistrationContext& states) {
    network::NetworkState& net = states.Network;
    const CommandTableData table = states.CommandTable;
    // An empty table returns false before any window opens and even when no network is open.
    if (table.Count <= 0) return false;
    if (!net.ObjectServer || !net.CurrentSystem) lns::ThrowLns(lns::err::kNotOpen, "No network is open");
    ui::Ui().ShowProgress(kPlugInName, table.Count + 1);
    ui::BusyGuard busy;
    // Must be set before ServeTemplates, which reads it to decide whether a missing template may
    // be imported.
    states.CatalogResources.RemoteClient = net.ObjectServer->Remote();
    Status status;
    std::vector<std::string> programIds;
    if (!ServeTemplates(states, table, status, programIds)) return false;
    if (!WriteComponentApps(net, table, status, programIds)) return false;
    return AddResources(states.CatalogResources);
}

}  // namespace tavex::plugin::registration

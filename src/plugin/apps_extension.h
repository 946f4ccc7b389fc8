#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "language/language_state.h"
#include "network/network_state.h"
#include "platform/lns/lns.h"
#include "plugin/command_record.h"

namespace tavex::plugin {

// The extension record of the current LNS system that lists the applications whose commands are
// registered there: value 1 the count, value 2 the template names and value 3 the program IDs, the
// lists joined by ";".
inline constexpr const char* kAppsExtensionKey = "HALVORN_KRB_TAVEX";

struct AppsExtensionValues {
    std::string Count;
    std::string Names;
    std::string ProgramIds;
};

// The three values for the table's records 0 to Count - 1. A name or program ID that holds ";"
// could not be read back, so it throws com::AutomationError (invalid argument).
AppsExtensionValues FormatAppsExtension(const CommandTableData& table);

// Reads the three values back into a table: every record gets command 13, class 7, level 3 and UI
// texts 9072/9073. A count that is not a whole number, a negative count, or lists whose item count
// differs from the count throw com::AutomationError; nothing is ever shifted into a wrong record.
CommandTableData ParseAppsExtension(const language::LanguageState& language,
                                    const AppsExtensionValues& values);

// The extension collection of CurrentSystem, reached anew from the object server's networks.
std::shared_ptr<lns::Extensions> AppsExtensionCollection(const network::NetworkState& net);

// Stores the table in the record of the current system, creating the record when missing. Under
// the network's write lock the record is read again first: applications it lists that the table
// lacks (another host registered them meanwhile) stay, ahead of the table's new ones. A second
// record of the key, left by an older run, is merged in and removed.
void WriteAppsExtension(const network::NetworkState& net, const CommandTableData& table);

// Replaces the table from the record of the current system; creates an empty record when there is
// none. A malformed record leaves an empty table (count 0) and throws com::AutomationError; an LNS
// failure (a never-written value included) goes to the caller as lns::LnsError.
void ReadAppsExtension(const network::NetworkState& net, CommandTableData& table,
                       const language::LanguageState& language);

// What the application selection window lists as registered.
struct RegisteredApps {
    std::int32_t Count = 0;
    std::vector<std::string> Inserted;  // the registered DevTemplateName values, in record order
    bool InsertedEnabled = false;       // false when nothing is registered
};

// Replaces the table from the record like ReadAppsExtension but never creates the record and never
// fails once the record is found: an unreadable, unset or malformed record counts as nothing
// registered. Failures reaching the collection go to the caller.
RegisteredApps LoadRegisteredApps(network::NetworkState& net, CommandTableData& table,
                                  const language::LanguageState& language);

}  // namespace tavex::plugin

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/network_state.h"
#include "platform/lns/lns.h"
#include "plugin/command_record.h"
#include "plugin/registration/plugin_registration.h"
#include "plugin/registration/registration_context.h"

namespace tavex::plugin::registration {

struct DeregistrationState {
    // Whether the deregistration may show its status window and ask questions.
    bool ShowProgressUi = false;
    // -1 minimal, 0 complete, 1 exhaustive.
    std::int32_t DeregMode = 0;
    // Where the stand-alone deregistration gets its object server; unset: a new one.
    std::function<std::shared_ptr<lns::ObjectServer>()> ObjectServerSource;
};

// Removes the plug-in's component applications from the current system: on the templates of the
// program-ID families of every record of the table (the first 14 characters with "00" to "07"), the system's
// own register-command application, and with firstNetwork those of level-1 records from the object
// server. Applications of other plug-ins stay. With exhaustive and ShowProgressUi, offers to
// remove templates that no device uses. Failure to reach the templates goes to the caller. An
// application that could not be removed does not stop the rest; the result names each one that
// stayed (or may have stayed: one that could not be read), with the reason.
std::vector<std::string> DeregisterCommands(network::NetworkState& net, const DeregistrationState& dereg,
                                            const CommandTableData& table, bool exhaustive,
                                            bool firstNetwork);

// Removes every application of this plug-in with the record's command from the collection of the
// level (3 and 4 on the template of `templateKey`). A collection that cannot be reached is not
// served; what stays in one that is served is named in the result, as above.
std::vector<std::string> RemoveComponentApps(network::NetworkState& net, const DeregistrationState& dereg,
                                             std::int32_t level, const CommandRecord& record,
                                             const std::string& templateKey,
                                             const std::string& lonMarkObjectName);

// Command 51: the command table of a fresh process is rebuilt first, from the system's record
// (never created here), else from the application list; then DeregisterCommands(false, true).
// Raises the plug-in error 20001 naming the network and every application that stayed.
void DeregisterCommandsCommand(const RegistrationContext& states);

// Opens every network of the local object server in turn, deregisters the commands there and
// removes the system's records of registered applications (every one of the key); a network that
// keeps an application keeps its record, so that the next run finds what is left. A system opened
// without its network interface gets it back once it is served. Returns the number of failures: a
// network that could not be served (it is skipped), kept an application or did not get its
// interface back; `failure` gets them with their reasons, on one line.
int DeregisterFromNetworks(const RegistrationContext& states, bool exhaustive,
                           std::string* failure = nullptr);

// The stand-alone deregistration: modes 0 and 1 serve the networks first; every mode removes the
// class registration and the plug-in key. Failed when a network could not be served or the
// registry could not be changed; `failure` gets what failed and why on one line. Without it, networks
// that could not be served are named on standard error. With showUi, a network that could not be
// served takes the closing message's place: a box names what failed, and no box calls the plug-in
// deregistered.
RegistrationOutcome DeregisterPlugIn(const RegistrationContext& states, std::int32_t mode, bool showUi,
                                     std::string* failure = nullptr);

}  // namespace tavex::plugin::registration

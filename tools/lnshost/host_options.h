#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavex::lnshost {

struct HostOptions {
    std::string progId = "KRB_TAVEX.LNSPlugInAPI";
    std::string networkName;
    std::string interfaceName;
    bool remote = false;
    std::int64_t commandId = 0;
    std::int64_t objectClass = 0;
    std::string objectPath;
    bool show = false;
    std::optional<double> waitSeconds;  // with show: stop waiting after this long
    double callLimitSeconds = 300;      // every call into the plug-in ends after this long
    // With show: the window size in pixels the host asks for before it shows the window.
    std::optional<std::int64_t> width, height;
    // The answer to the application selection window of command 50 where nobody can click:
    // template names separated by "," (or "cancel"); passed to the plug-in as TAVEX_SELECT_APPS.
    std::optional<std::string> selectApps;
    // With show: the same command for further objects, each sent once its time after the window was
    // shown has come, while the host waits (as a host does when its user picks the next device).
    struct LaterCommand {
        double afterSeconds = 0;
        std::string objectPath;
    };
    std::vector<LaterCommand> later;
};

extern const char* const kUsage;

// The options from the arguments (without the program name); nullopt with a reason in `error`
// when they are not usable, or when help was asked for (error then empty).
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace tavex::lnshost

/*
 * Brings the object server into the mode the interface name asks for, then opens a network and its
 * first system and records them in the shared network state. OpenNetwork guards the sequence: it
 * skips a network that is already open and turns a failure at any step into one plug-in error. The
 * version read from the open server also decides how the device model reads its values.
 */
#include "plugin/open_network.h"

#include "model/model_state.h"

#include "network/network_state.h"
#include "plugin/plugin_error.h"
#include "plugin/plugin_identity.h"
#include "text/whole_number.h"

namespace tavex::plugin {

namespace {

constexpr std::uint32_t kRemoteInternet = 0x10;
constexpr std::uint32_t kRemoteInterface = 0x20;
// The "Internet" interface name is matched exactly, letter case included.
constexpr const char* kInternetInterface = "Internet";
constexpr std::int32_t kSystemMessageTimeout = 200;

void OpenNetworkSteps(network::NetworkState& net, model::ModelState& m, const std::string& name,
                      const std::string& interfaceName) {
    lns::ObjectServer& server = *net.ObjectServer;

    const bool remote = server.Remote();
    // True when mode and name disagree: remote without an interface name, or local with one. The
    // server is closed before the flag changes, and clearing ServerOpen makes the block below open
    // it again.
    if (interfaceName.empty() == remote) {
        if (server.IsOpen()) {
            server.Close();
            net.ServerOpen = false;
        }
        server.SetRemote(!interfaceName.empty());
    }

    bool internet = false;
    if (!net.ServerOpen) {
        if (server.IsOpen()) server.Close();
        server.SetStartupOption(false);
        if (remote) {
            internet = interfaceName == kInternetInterface;
            // Both bits are cleared before one is set, so they never stand together and the other
            // options survive: 0x11 with a named interface becomes 0x21.
            std::uint32_t options = server.RemoteOptions() & ~(kRemoteInternet | kRemoteInterface);
            server.SetRemoteOptions(options | (internet ? kRemoteInternet : kRemoteInterface));
        }
        server.Open();
        net.ServerOpen = true;
    }

    const std::string version = server.Version();
    std::optional<bool> useDataPoints = UseDataPointsForVersion(version);
    if (!useDataPoints)
        lns::ThrowLns(lns::err::kBadArgument,
                      "The object server's version \"" + version + "\" cannot be read");
    // The property readers of the device model take their path from here.
    m.UseDataPoints = *useDataPoints;

    if (!interfaceName.empty() && !internet)
        server.SetRemoteInterface(server.NetworkInterfaces()->Item(interfaceName));

    net.CurrentNetwork = server.Networks()->Item(name);
    net.CurrentNetwork->Open();
    // Taken from the opened network, not from the argument, and only after Open succeeded.
    // OpenNetwork compares later requests with this text.
    net.CurrentNetworkName = net.CurrentNetwork->Name();

    net.CurrentSystem = net.CurrentNetwork->Systems()->Item(1);
    net.CurrentSystem->Open();

    if (internet) {
        net.CurrentSystem->SetInternetConnected(true);
        net.CurrentSystem->SetInternetTimeout(0);
        net.CurrentSystem->SetInternetConnected(false);
    }

    net.NetworkOpen = true;
    net.CurrentSystem->SetMessageTimeout(kSystemMessageTimeout);
}

}  // namespace

std::optional<bool> UseDataPointsForVersion(const std::string& version) {
    // The first character as a digit, anything else reading as 0.
    const int major = !version.empty() && version[0] >= '0' && version[0] <= '9' ? version[0] - '0' : 0;
    if (major < 3) return false;
    // Takes the last two characters, or the whole text when it is shorter: "3.20" reads 20 and
    // gives true, "3" reads 3 and gives false. Versions below 3 have returned already, so
    // unreadable endings matter only from 3 on.
    std::optional<double> minor =
        text::ParseDecimalNumber(version.substr(version.size() >= 2 ? version.size() - 2 : 0));
    if (!minor) return std::nullopt;
    return *minor >= 20;
}

void OpenNetwork(network::NetworkState& net, model::ModelState& m, const language::LanguageState& language,
                 const std::string& name, const std::string& networkInterfaceName) {
    // Both tests are needed: after a failure NetworkOpen is false, so asking for the same name
    // tries again.
    if (name == net.CurrentNetworkName && net.NetworkOpen) return;
    try {
        if (!net.ObjectServer) lns::ThrowLns(lns::err::kNotOpen, "No object server");
        OpenNetworkSteps(net, m, name, networkInterfaceName);
    } catch (const std::exception&) {
        // ServerOpen is left as the steps set it, so a retry can use a server that did open. The
        // host gets the plug-in error in place of the original one.
        net.NetworkOpen = false;
        net.CurrentNetworkName.clear();
        RaisePlugInError(plugin_error::kNotPossibleNow, PlugInText(language, 1507) + " " + name);
    }
}

void SetRemote(network::NetworkState& net, bool remote) {
    lns::ObjectServer& server = *net.ObjectServer;
    // The state is remembered before closing, so a server that was closed stays closed and only
    // takes the new flag.
    const bool wasOpen = server.IsOpen();
    net.ServerOpen = wasOpen;
    if (wasOpen) server.Close();
    server.SetRemote(remote);
    if (wasOpen) server.Open();
}

}  // namespace tavex::plugin

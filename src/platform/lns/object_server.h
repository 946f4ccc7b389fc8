#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/lns/component_apps.h"
#include "platform/lns/fault_rules.h"
#include "platform/lns/lns_object.h"
#include "platform/lns/message_point.h"
#include "platform/lns/network.h"

namespace tavex::lns {

// The LNS object server of one installation root. Its own settings (version, stored remote flag,
// network interfaces, its component applications) live in InstallationRoot()/lns/server.sqlite; each
// network is InstallationRoot()/lns/<file name from the network name>.db.
class ObjectServer : public LnsObject {
  public:
    // A closed server over the installation root of the moment.
    static std::shared_ptr<ObjectServer> Create();
    explicit ObjectServer(detail::NodePtr node);

    void Open();
    void Close();
    bool IsOpen() const;

    // Version text ("3.20" unless stored otherwise). SetVersion stores it.
    std::string Version() const;
    void SetVersion(const std::string& text);

    // The remote flag; starts from the stored value (false unless stored).
    bool Remote() const;
    void SetRemote(bool value);
    void StoreRemoteDefault(bool value);
    // Remote option bits (the plug-in uses 0x10 and 0x20).
    std::uint32_t RemoteOptions() const;
    void SetRemoteOptions(std::uint32_t bits);
    std::shared_ptr<NetworkInterface> RemoteInterface() const;
    void SetRemoteInterface(const std::shared_ptr<NetworkInterface>& ni);
    // The option the plug-in sets false before every opening.
    bool StartupOption() const;
    void SetStartupOption(bool value);

    // These need an open server.
    std::shared_ptr<lns::Networks> Networks() const;
    std::shared_ptr<lns::NetworkInterfaces> NetworkInterfaces() const;
    std::shared_ptr<lns::ComponentApps> ComponentApps() const;

    // Creates the database of a new network with one system of the same name and returns the network
    // open. Works whether the server is open or not.
    // Names that are empty, already taken or whose file name would pass 240 characters are refused.
    std::shared_ptr<Network> CreateNetwork(const std::string& name);

    // Fault rules added at run time; they apply to every network of this server.
    void AddFault(const FaultRule& rule);
    void ClearFaults();

    // Records every write in call order while on.
    void StartRecording();
    void StopRecording();
    std::vector<RecordedWrite> Recorded() const;
    void ClearRecorded();

    void SetMessageResponder(std::shared_ptr<MessageResponder> responder);
    std::shared_ptr<MessageResponder> Responder() const;

    // Called after a device template imported an interface file (the device generator fills it).
    using ImportHook =
        std::function<void(const std::shared_ptr<DeviceTemplate>&, const std::filesystem::path&)>;
    void SetImportHook(ImportHook hook);

    // Whether reading a never-written extension value fails (true) or gives "" (false).
    void SetUnwrittenExtensionValuesFail(bool value);

    // The server's notification event, raised without arguments when another client (another
    // process, or another server of this one) has changed an open network: a device's values or
    // state. PollNotifications looks for such changes and raises the event once if it finds any;
    // the program calls it from its event loop. Returns whether it raised the event.
    void SetNotificationHandler(std::function<void()> handler);
    bool PollNotifications();

    // Whether the fault rules stored in the networks' databases apply to this server (true unless
    // set). The tool that keeps the rules works with them off, so it neither meets nor uses them.
    void SetStoredFaultsApply(bool value);
};

namespace detail {
struct ServerState;
}

// While one is alive, the objects of its server look for changes that other programs committed once
// per network database (at its first use), not before every read: the reads of one host call or one
// load see each database as it was at that look, at a fraction of the cost. A write still looks
// first. Scopes nest; the outermost one starts a new look.
class ChangeCheckScope {
  public:
    // Any object of the server (the server itself, a network, a device, ...).
    explicit ChangeCheckScope(const LnsObject& object);
    ~ChangeCheckScope();
    ChangeCheckScope(const ChangeCheckScope&) = delete;
    ChangeCheckScope& operator=(const ChangeCheckScope&) = delete;

  private:
    std::shared_ptr<detail::ServerState> server_;
};

// The file a network's database lives in: every character other than letters, digits, blank, "-"
// and "_" is written as "%XX", so no name can leave the folder.
std::string NetworkFileName(const std::string& networkName);

}  // namespace tavex::lns

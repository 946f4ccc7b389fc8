#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/lns/component_apps.h"
#include "platform/lns/devices.h"
#include "platform/lns/extensions.h"
#include "platform/lns/fault_rules.h"
#include "platform/lns/lns_object.h"
#include "platform/lns/templates.h"

namespace tavex::lns {

class NetworkInterface : public LnsObject {
  public:
    using LnsObject::LnsObject;
};

class NetworkInterfaces : public Collection<NetworkInterface> {
  public:
    using Collection::Collection;
    std::shared_ptr<NetworkInterface> Add(const std::string& name);
};

class System : public LnsObject {
  public:
    using LnsObject::LnsObject;
    void Open();
    void Close();
    bool IsOpen() const;

    std::shared_ptr<lns::Extensions> Extensions() const;
    std::shared_ptr<lns::TemplateLibrary> TemplateLibrary() const;
    std::shared_ptr<lns::ComponentApps> ComponentApps() const;
    std::shared_ptr<lns::Subsystems> Subsystems() const;
    std::shared_ptr<NamedObjects> Subnets() const;
    std::shared_ptr<NamedObjects> Connections() const;
    std::shared_ptr<NamedObject> ErrorObject() const;
    std::shared_ptr<NamedObject> RecoveryStatus() const;

    // Folder searched for interface files; InstallationRoot()/LonWorks/Import unless set.
    std::string ImportFolder() const;
    void SetImportFolder(const std::string& folder);
    // The network interface the system uses; nullptr for none.
    std::shared_ptr<lns::NetworkInterface> NetworkInterface() const;
    void SetNetworkInterface(const std::shared_ptr<lns::NetworkInterface>& ni);

    // Runs fn holding the network's write lock: no other program writes the network until it
    // returns, what fn reads is what the database holds, and fn's changes are committed together,
    // or not at all when it throws (the exception passes on). For a look-up that must not change
    // before the write that depends on it. A call inside fn joins the one under way.
    void Transaction(const std::function<void()>& fn);

    // "State" (4 when the system runs) and "MgmtMode" (1: off-net management).
    std::int32_t State() const;
    void SetState(std::int32_t state);
    std::int32_t MgmtMode() const;
    void SetMgmtMode(std::int32_t mode);
    // The numeric setting the plug-in gives 200 after every opening.
    std::int32_t MessageTimeout() const;
    void SetMessageTimeout(std::int32_t value);
    // The Boolean and numeric settings of the "Internet" path.
    bool InternetConnected() const;
    void SetInternetConnected(bool value);
    std::int32_t InternetTimeout() const;
    void SetInternetTimeout(std::int32_t value);
};

class Systems : public Collection<System> {
  public:
    using Collection::Collection;
    std::shared_ptr<System> Add(const std::string& name);
};

// One network: one database file below InstallationRoot()/lns. Its objects are there only while it
// is open; handles of a closed network's objects throw LnsError (err::kNotOpen).
class Network : public LnsObject {
  public:
    using LnsObject::LnsObject;
    // Readable while the network is closed.
    std::string Name() const override;
    // Opening refuses a file that is no network database or is damaged, naming the file. A file
    // that cannot be written opens read-only: it can be read, and every write fails.
    void Open();
    // Opens without ever writing the database.
    void OpenReadOnly();
    void Close();
    bool IsOpen() const;
    bool IsReadOnly() const;
    std::shared_ptr<lns::Systems> Systems() const;
    std::shared_ptr<NamedObjects> Channels() const;
    std::shared_ptr<NamedObjects> NetworkServiceDevices() const;
    std::filesystem::path DatabasePath() const;

    // Fault rules kept in the database (the lnsdb tool sets them); they apply while it is open.
    std::vector<FaultRule> StoredFaults() const;
    void AddStoredFault(const FaultRule& rule);
    void ClearStoredFaults();

  private:
    void OpenDatabase(bool readOnly);
};

class Networks : public Collection<Network> {
  public:
    using Collection::Collection;
};

}  // namespace tavex::lns

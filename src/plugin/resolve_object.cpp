/*
 * Turns a component path and an object class ID into the live LNS object. The class ID picks a
 * branch of Resolver, which takes the network or system from NetworkState and looks up named items
 * by counting back from the end of the path. A missing network, system or server is raised as an
 * exception, so the helpers can be chained without null checks; ResolveObject turns standard
 * exceptions into a null result.
 */
#include "plugin/resolve_object.h"

#include <functional>

#include "network/network_state.h"

namespace tavex::plugin {

namespace {

namespace oc = lns::object_class;

class Resolver {
  public:
    Resolver(const network::NetworkState& net, const PathComponents& components)
        : components_(components), n_(static_cast<int>(components.size())), net_(net) {}

    // The class ID decides what the last component, number n_, stands for: in a path of 5, an
    // application device is component 5 and its subsystem component 4. Earlier components are not
    // compared with the current network and system, so a path is resolved against those whatever
    // names it starts with.
    std::shared_ptr<lns::LnsObject> Resolve(int objectClassId) const {
        switch (objectClassId) {
            case oc::kNetwork:
                return Network_();
            case oc::kNetworks:
                return Server()->Networks();
            case oc::kSystem:
                return System();
            case oc::kSystems:
                return Network_()->Systems();
            case oc::kSubsystem:
                return S(n_);
            case oc::kSubsystems:
                // For a collection below a subsystem the last component names the subsystem
                // itself, so its index is n_ and not n_ - 1.
                return S(n_)->Subsystems();
            case oc::kAppDevice:
                return D(n_ - 1, n_);
            case oc::kAppDevices:
                return S(n_)->AppDevices();
            case oc::kRouter:
                return S(n_ - 1)->Routers()->Item(Name(n_));
            case oc::kRouters:
                return S(n_)->Routers();
            case oc::kChannel:
                return Network_()->Channels()->Item(Name(n_));
            case oc::kChannels:
                return Network_()->Channels();
            case oc::kSubnet:
                return System()->Subnets()->Item(Name(n_));
            case oc::kSubnets:
                return System()->Subnets();
            case oc::kConnections:
                return System()->Connections();
            case oc::kInterface:
                // The last component is not looked up here, because the interface comes from the
                // device; the subsystem and device stand at n_ - 2 and n_ - 1.
                return Interface(n_ - 2, n_ - 1);
            case oc::kTemplateLibrary:
                return Library();
            case oc::kLonMarkObject:
                return Interface(n_ - 2, n_ - 1)->LonMarkObjects()->Item(Name(n_));
            case oc::kLonMarkObjects:
                // One step later than for kLonMarkObject, because this path ends in the device:
                // with 4 components the subsystem is 3 and the device 4.
                return Interface(n_ - 1, n_)->LonMarkObjects();
            case oc::kHardwareTemplate:
                return Library()->HardwareTemplates()->Item(Name(n_));
            case oc::kHardwareTemplates:
                return Library()->HardwareTemplates();
            case oc::kBuildTemplate:
                return Library()->BuildTemplates()->Item(Name(n_));
            case oc::kBuildTemplates:
                return Library()->BuildTemplates();
            case oc::kDeviceTemplate:
                return Library()->DeviceTemplates()->Item(Name(n_));
            case oc::kDeviceTemplates:
                return Library()->DeviceTemplates();
            case oc::kProgramTemplate:
                return Library()->ProgramTemplates()->Item(Name(n_));
            case oc::kProgramTemplates:
                return Library()->ProgramTemplates();
            case oc::kNetworkServiceDevices:
                return Network_()->NetworkServiceDevices();
            case oc::kConnectionDescriptionTemplate:
                return Library()->ConnectionDescriptionTemplates()->Item(Name(n_));
            case oc::kConnectionDescriptionTemplates:
                return Library()->ConnectionDescriptionTemplates();
            case oc::kError:
                return System()->ErrorObject();
            case oc::kRecoveryStatus:
                return System()->RecoveryStatus();
            default:
                // An unlisted class ID gives null without an exception, which the caller sees just
                // as it sees a failed lookup.
                return nullptr;
        }
    }

  private:
    [[noreturn]] static void Missing(const char* what) { lns::ThrowLns(lns::err::kItemNotFound, what); }

    // k counts from 1, so Name(n_) is the last component.
    std::string Name(int k) const { return GetPathComponent(components_, k, true); }
    std::shared_ptr<lns::ObjectServer> Server() const {
        if (!net_.ObjectServer) Missing("no object server");
        return net_.ObjectServer;
    }
    std::shared_ptr<lns::Network> Network_() const {
        if (!net_.CurrentNetwork) Missing("no current network");
        return net_.CurrentNetwork;
    }
    std::shared_ptr<lns::System> System() const {
        if (!net_.CurrentSystem) Missing("no current system");
        return net_.CurrentSystem;
    }
    std::shared_ptr<lns::TemplateLibrary> Library() const { return System()->TemplateLibrary(); }
    std::shared_ptr<lns::Subsystem> S(int k) const { return System()->Subsystems()->Item(Name(k)); }
    std::shared_ptr<lns::AppDevice> D(int j, int k) const { return S(j)->AppDevices()->Item(Name(k)); }
    std::shared_ptr<lns::Interface> Interface(int j, int k) const { return D(j, k)->Interface(); }

    // This and net_ refer to the caller's objects, so a Resolver must not outlive them;
    // ResolveObject uses it within one expression.
    const PathComponents& components_;
    int n_;
    const network::NetworkState& net_;
};

}  // namespace

std::shared_ptr<lns::LnsObject> ResolveObject(const network::NetworkState& net,
                                              const PathComponents& components, int objectClassId) {
    try {
        return Resolver(net, components).Resolve(objectClassId);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace tavex::plugin

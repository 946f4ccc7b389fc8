#pragma once
#include <memory>

#include "network/network_state.h"
#include "platform/lns/lns.h"
#include "plugin/object_path.h"

namespace tavex::plugin {

// The LNS object of class `objectClassId` that the path names in the current network and system,
// or nullptr. An application device (class 7) is "subsystem/device": the last component names the
// device, the one before it its subsystem. Components of the form "type:name" are looked up by name.
// Never throws: a name the collection lacks, a closed network or an unknown class give nullptr.
std::shared_ptr<lns::LnsObject> ResolveObject(const network::NetworkState& net,
                                              const PathComponents& components, int objectClassId);

}  // namespace tavex::plugin

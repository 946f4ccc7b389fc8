#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/lns/lns.h"

namespace tavex::network {

// The LNS connection shared by every LNSPlugInAPI object of the process.
struct NetworkState {
    std::shared_ptr<lns::ObjectServer> ObjectServer;  // the main window's LcaOS, taken by the first object
    std::shared_ptr<lns::Network> CurrentNetwork;     // opened by the last successful NetworkName let
    std::shared_ptr<lns::System> CurrentSystem;       // system 1 of CurrentNetwork, opened
    bool NetworkOpen = false;
    bool ServerOpen = false;           // this process has opened the object server
    std::string CurrentNetworkName;    // as the network reports it; empty after a failed opening
    std::int16_t DirectorCount = 0;    // LNSPlugInAPI objects alive
    std::string DevelopmentProgramId;  // the last accepted DevelopmentProgramId (16 characters or "")
};

// What EndPlugIn does to the LNS connection, every step on its own with failures ignored: closes and
// drops CurrentSystem, CurrentNetwork, closes the object server, clears ServerOpen and NetworkOpen.
void CloseNetworkState(NetworkState& net);

}  // namespace tavex::network

#pragma once
#include <memory>
#include <string>
#include <tuple>

#include "platform/lns/lns.h"

namespace tavex::test {

// A new simulated object server, opened, with one open network of that name and the network's open
// first system; assign it with std::tie(server, network, system).
inline std::tuple<std::shared_ptr<lns::ObjectServer>, std::shared_ptr<lns::Network>,
                  std::shared_ptr<lns::System>>
OpenSimNetwork(const std::string& name) {
    auto server = lns::ObjectServer::Create();
    server->Open();
    auto network = server->CreateNetwork(name);
    network->Open();
    auto system = network->Systems()->Item(1);
    system->Open();
    return {server, network, system};
}

// A new object server, opened, with the existing network of that name opened and its open first
// system: a reader of its own, apart from the one the code under test holds.
inline std::tuple<std::shared_ptr<lns::ObjectServer>, std::shared_ptr<lns::Network>,
                  std::shared_ptr<lns::System>>
OpenExistingNetwork(const std::string& name) {
    auto server = lns::ObjectServer::Create();
    server->Open();
    auto network = server->Networks()->Item(name);
    network->Open();
    auto system = network->Systems()->Item(1);
    system->Open();
    return {server, network, system};
}

}  // namespace tavex::test

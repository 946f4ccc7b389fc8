/*
 * Gives each test its own opened network, generates devices in it and turns object names into the
 * kind codes the tests look up. Generate uses the system that SetUp opened, so it cannot be called
 * before SetUp.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "platform/lns/lns.h"
#include "platform/lns/sim/device_generator.h"
#include "support/open_sim_network.h"
#include "support/temp_home.h"

namespace tavex::lns::sim::test {

// A fresh installation root with one open network and its open system.
class SimNetwork : public ::testing::Test {
  protected:
    void SetUp() override { std::tie(server, network, system) = tavex::test::OpenSimNetwork("Test"); }

    std::shared_ptr<lns::AppDevice> Generate(const std::string& programId, const std::string& name = "Room",
                                             const DeviceOptions& options = {}) {
        return GenerateDevice(*system, "Floor", name, programId, options);
    }

    // Declared first and so destroyed last, after the server, network and system pointers are
    // released.
    tavex::test::TempHome home;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
};

inline DeviceOptions WithTemplate(const std::string& name) {
    DeviceOptions options;
    options.templateName = name;
    return options;
}

// The kind code of a generated block object ("M2_LMA_3" -> "LMA"; "DeviceObject" -> "DEV").
inline std::string KindOfObject(const std::string& name) {
    if (name == "NodeObject") return "NOD";
    if (name == "DeviceObject") return "DEV";
    const auto first = name.find('_');
    const auto last = name.rfind('_');
    // In M2_LMA_3 the underscores are at 2 and 6, so three characters from 3 are taken. Fewer than
    // two underscores give an empty string.
    return first == std::string::npos || first == last ? "" : name.substr(first + 1, last - first - 1);
}

}  // namespace tavex::lns::sim::test

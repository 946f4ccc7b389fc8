/*
 * Gives the model tests a clean shared model, one open simulated network and devices opened from
 * their module digits. SetUp resets the model before it opens the network, tests then call Open
 * and load or read, and TearDown resets the model again. The accessors reach into a device by
 * object and property name, so a test can prepare or compare a single value.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "model/change_count.h"
#include "model/model_state.h"
#include "platform/lns/lns.h"
#include "platform/lns/sim/device_generator.h"
#include "platform/lns/sim/device_layout.h"
#include "platform/ui/ui_services.h"
#include "support/open_sim_network.h"
#include "support/opened_device.h"
#include "support/program_states.h"
#include "support/state_reset.h"
#include "support/temp_home.h"
#include "support/test_texts.h"

namespace tavex::model::test {

// Records each count shown and whether the window was busy then.
class CountingView : public ChangeCountView {
  public:
    std::vector<std::int32_t> shown;
    // Overwritten by each call, so it tells about the last count shown.
    bool busyWhenShown = false;
    void ShowChangeCount(std::int32_t count) override {
        shown.push_back(count);
        busyWhenShown = ui::Ui().IsBusy();
    }
};

// A fresh installation root with one open network, an empty model and the texts the load shows.
class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tavex::test::ResetModelState();
        std::tie(server, network, system) = tavex::test::OpenSimNetwork("Net");
    }

    // The model outlives the fixture object, so it is reset here too and the next test does not
    // see this device.
    void TearDown() override { tavex::test::ResetModelState(); }

    // A device of the module digits ("2345") made current the way the main window does it.
    std::shared_ptr<lns::AppDevice> Open(const std::string& digits, const std::string& name = "Room",
                                         const lns::sim::DeviceOptions& options = {}) {
        return tavex::test::OpenDevice(tavex::test::Model(), *system, digits, name, options, false);
    }

    static std::shared_ptr<lns::LonMarkObject> Object(lns::AppDevice& device, const std::string& name) {
        return device.Interface()->LonMarkObjects()->Item(name);
    }
    static std::shared_ptr<lns::ConfigProperty> Property(lns::AppDevice& device, const std::string& object,
                                                         const std::string& property) {
        return Object(device, object)->ConfigProperties()->Item(property);
    }
    static std::shared_ptr<lns::ConfigProperty> NvProperty(lns::AppDevice& device, const std::string& object,
                                                           int variable, const std::string& property) {
        // Properties of a network variable hang below the variable, not directly below the object,
        // and the variable is chosen by position.
        return Object(device, object)->NetworkVariables()->Item(variable)->ConfigProperties()->Item(property);
    }

    // Declared first and so destroyed last, after the LNS pointers below.
    tavex::test::TempHome home;
    tavex::test::FixedTexts texts;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
};

}  // namespace tavex::model::test

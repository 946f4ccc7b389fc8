#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/lns/lns.h"
#include "support/temp_home.h"

namespace tavex::lns::test {

// A fresh installation root with one network "Net" holding one system, a subsystem "Sub" and a
// device "Dev" of template "TPL" with one LonMark object "SWI_1" and one network variable "nvoSwitch".
class LnsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server = ObjectServer::Create();
        network = server->CreateNetwork("Net");
        BuildContent();
        server->Open();
    }

    void BuildContent() {
        system = network->Systems()->Item(1);
        tmpl = system->TemplateLibrary()->DeviceTemplates()->Add("TPL", "9FFB722220860400");
        sub = system->Subsystems()->Add("Sub");
        device = sub->AppDevices()->Add("Dev", tmpl);
        device->SetNeuronId("04A1B2C3D4E5");
        block = device->Interface()->LonMarkObjects()->Add("SWI_1", 23200);
        nv = block->NetworkVariables()->Add("nvoSwitch", 95, "SNVT_switch");
    }

    // Closes the network and opens it again through a new server, as a new process would.
    void Reopen() {
        network->Close();
        server = ObjectServer::Create();
        server->Open();
        network = server->Networks()->Item("Net");
        network->Open();
        system = network->Systems()->Item(1);
        sub = system->Subsystems()->Item("Sub");
        device = sub->AppDevices()->Item("Dev");
        block = device->Interface()->LonMarkObjects()->Item("SWI_1");
        nv = device->Interface()->NetworkVariables()->Item(1);
    }

    std::shared_ptr<ConfigProperty> AddProperty(const std::string& name, const PropertyFormat& format,
                                                const std::string& value) {
        return block->ConfigProperties()->Add(name, format, value);
    }

    tavex::test::TempHome home;
    std::shared_ptr<ObjectServer> server;
    std::shared_ptr<Network> network;
    std::shared_ptr<System> system;
    std::shared_ptr<DeviceTemplate> tmpl;
    std::shared_ptr<Subsystem> sub;
    std::shared_ptr<AppDevice> device;
    std::shared_ptr<LonMarkObject> block;
    std::shared_ptr<NetworkVariable> nv;
};

// The low word of the LnsError that fn throws; 0 when it throws none.
inline std::uint16_t LowWordOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const LnsError& e) {
        return e.Code();
    }
    return 0;
}

inline std::uint32_t NumberOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const LnsError& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace tavex::lns::test

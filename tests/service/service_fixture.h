/*
 * Sets up the surroundings the service procedures run in: a simulated device, a panel that stores
 * what is written to it and a responder that logs requests. A request travels from the server to
 * RecordingResponder and on to the simulated base module. Message boxes end up in home.Ui(), which
 * takes its replies from a queue, so tests queue answers before they call a procedure. Faults and
 * module contents are stored with the device and can be changed between calls.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "language/language_state.h"
#include "language/message_texts.h"
#include "model/model_state.h"
#include "platform/lns/lns.h"
#include "platform/lns/sim/base_module_responder.h"
#include "platform/lns/sim/base_module_state.h"
#include "platform/lns/sim/device_generator.h"
#include "service/device_panel_view.h"
#include "service/service_state.h"
#include "support/library_texts.h"
#include "support/open_sim_network.h"
#include "support/opened_device.h"
#include "support/program_states.h"
#include "support/state_reset.h"
#include "support/temp_home.h"

namespace tavex::service::test {

// The device panel as the procedures leave it.
class RecordingPanel : public DevicePanelView {
  public:
    void ShowDetectedModules() override { detectedShown = true; }
    void SetDetectedEnabled(int index, bool enabled) override { this->enabled[index] = enabled; }
    void SetDetectedCaption(int index, const std::string& caption) override { captions[index] = caption; }
    void SetDetectedColour(int index, LabelColour colour) override { colours[index] = colour; }
    void MarkBaseModule(bool changed) override { baseMarked = changed ? 1 : 0; }
    void SetModuleInfoButton(const std::string& caption, const std::string& tag) override {
        buttonCaption = caption;
        this->tag = tag;
    }
    std::string ModuleInfoTag() const override { return tag; }

    bool detectedShown = false;
    // The maps keep the last value per index; an index without an entry was never written, which
    // find can tell apart from an empty caption.
    std::map<int, bool> enabled;
    std::map<int, std::string> captions;
    std::map<int, LabelColour> colours;
    int baseMarked = -1;  // -1: not marked
    std::string buttonCaption;
    std::string tag;
};

// Records every request ("20:00") before the simulated base module answers it.
class RecordingResponder : public lns::MessageResponder {
  public:
    lns::Message Respond(const std::shared_ptr<lns::AppDevice>& device,
                         const lns::Message& request) override {
        std::ostringstream code;
        code << std::hex << std::uppercase << request.Code();
        // Logged before the request is passed on, so that a request answered by an exception is in
        // the list too.
        requests.push_back(code.str() + ":" + request.DataText());
        return inner->Respond(device, request);
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind with start 0 matches at the beginning alone, so the prefix 20: counts 20:00 but no
        // request that merely contains it further on.
        for (const auto& r : requests) n += r.rfind(prefix, 0) == 0;
        return n;
    }
    std::shared_ptr<lns::MessageResponder> inner = lns::sim::MakeBaseModuleResponder();
    std::vector<std::string> requests;
};

// A simulated device "Room" (modules 2345) opened as the main window opens it, its base module
// answering through a recording responder, a recording device panel and the English texts.
class ServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tavex::test::UseEnglishLibraryTexts(language);
        tavex::test::ResetServiceState();
        std::tie(server, network, system) = tavex::test::OpenSimNetwork("Net");
        // The device is opened before the recording responder is installed, so requests holds none
        // of the messages the opening may send.
        device = tavex::test::OpenDevice(tavex::test::Model(), *system, "2345");
        responder = std::make_shared<RecordingResponder>();
        server->SetMessageResponder(responder);
        panel = std::make_shared<RecordingPanel>();
        tavex::test::Service().Panel = panel;
    }
    void TearDown() override { tavex::test::ResetServiceState(); }

    // Answers the next n message boxes with OK.
    void AnswerOk(int n = 30) {
        for (int i = 0; i < n; ++i) home.Ui().answers.push_back(ui::Answer::Ok);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& box : const_cast<ServiceTest*>(this)->home.Ui().shown) shown.push_back(box.text);
        return shown;
    }
    bool ShownContains(const std::string& part) const {
        for (const auto& text : Shown())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    // The code limits the fault to that request, such as 0x25, and times limits how many messages
    // it hits; a later call overwrites the fault.
    void Fail(lns::sim::BaseModuleFaultKind kind, int onCode = -1, int times = -1) {
        lns::sim::BaseModuleFault fault;
        fault.kind = kind;
        fault.onCode = onCode;
        fault.times = times;
        lns::sim::WriteBaseModuleFault(*device, fault);
    }
    void SetModule(const std::string& plugged, const std::string& orderBytes) {
        // Read first and then changed, so that other fields, such as MainVersion and BootOnly,
        // keep their values.
        auto state = lns::sim::ReadBaseModule(*device);
        state.Plugged = plugged;
        state.OrderBytes = orderBytes;
        lns::sim::WriteBaseModule(*device, state);
    }

    // Declared first, so it is built before the network and the device and destroyed after them;
    // likewise language stands before texts, which is built from it.
    tavex::test::TempHome home;
    language::LanguageState language;
    const language::LanguageTexts texts{language};
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
    std::shared_ptr<lns::AppDevice> device;
    std::shared_ptr<RecordingResponder> responder;
    std::shared_ptr<RecordingPanel> panel;
};

}  // namespace tavex::service::test

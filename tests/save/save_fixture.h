#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "language/language_state.h"
#include "language/message_texts.h"
#include "model/device_state.h"
#include "model/load_device_model.h"
#include "model/model_state.h"
#include "platform/lns/lns.h"
#include "platform/lns/sim/device_generator.h"
#include "platform/lns/sim/device_layout.h"
#include "save/recording_save_view.h"
#include "save/save_state.h"
#include "support/open_sim_network.h"
#include "support/opened_device.h"
#include "support/program_states.h"
#include "support/state_reset.h"
#include "support/temp_home.h"
#include "support/test_texts.h"

namespace tavex::save::test {

using model::BlockListKind;

// A fresh installation root with one open network, the texts the load and the save show, and a
// recording view; devices are generated and loaded the way the main window opens them.
class SaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tavex::test::ResetSaveState();
        tavex::test::UseTestTexts(tavex::test::Language());
        view = std::make_shared<RecordingSaveView>();
        InstallSaveView(tavex::test::Save(), tavex::test::Model(), view);
        std::tie(server, network, system) = tavex::test::OpenSimNetwork("Net");
    }

    void TearDown() override { tavex::test::ResetSaveState(); }

    // Generates the device of the module digits ("248A"), opens it and loads it.
    std::shared_ptr<lns::AppDevice> Load(const std::string& digits,
                                         const lns::sim::DeviceOptions& options = {}, bool dataPoints = true,
                                         const std::string& name = "Room") {
        device = tavex::test::OpenDevice(tavex::test::Model(), *system, digits, name, options, dataPoints);
        model::LoadDeviceModel(tavex::test::Model(), language::LanguageTexts{tavex::test::Language()});
        view->counts.clear();  // the load showed 0; a test sees what comes after it
        return device;
    }

    static model::ModuleRecord& Module(int slot) { return tavex::test::Model().Device.Modules.at(slot); }
    static model::BlockRecord& Block(int slot, BlockListKind kind, int block) {
        return Module(slot).List(kind).at(block);
    }
    static model::CpEntry& Entry(int slot, BlockListKind kind, int block, int k) {
        return Block(slot, kind, block).Entries.at(k);
    }

    // What an editor leaves behind for a changed text value.
    static model::CpEntry& Change(int slot, BlockListKind kind, int block, int k, const std::string& value) {
        model::CpEntry& entry = Entry(slot, kind, block, k);
        entry.Value = value;
        entry.Changed = -1;
        Module(slot).Unsaved = -1;
        return entry;
    }
    static model::CpEntry& ChangeRaw(int slot, BlockListKind kind, int block, int k,
                                     std::vector<std::uint8_t> bytes) {
        model::CpEntry& entry = Entry(slot, kind, block, k);
        entry.RawValue = std::move(bytes);
        entry.Changed = -1;
        Module(slot).Unsaved = -1;
        return entry;
    }

    // Every filled entry of the device marked changed with the value it has.
    static void MarkEverythingChanged() {
        model::DeviceRecord& d = tavex::test::Model().Device;
        for (auto& e : d.MapToScene)
            if (e.Property) e.Changed = -1;
        for (model::CpEntry* e : {&d.MaxRndmDly, &d.MinFbDly, &d.MaxFbDly}) e->Changed = -1;
        for (model::ModuleRecord& module : d.Modules) {
            module.Unsaved = -1;
            for (auto& list : module.Lists)
                for (auto& block : list)
                    for (auto& e : block.Entries)
                        if (e.Property) e.Changed = -1;
        }
    }

    // The recorded writes as "owner/name" (owner: the object or network variable written, name: the
    // property or member), with "#e" for element e counted from 1 and "=value" for states and types.
    std::vector<std::string> Writes() const {
        std::vector<std::string> out;
        for (const lns::RecordedWrite& w : server->Recorded()) {
            const std::string last = w.path.substr(w.path.rfind('/') + 1);
            const std::string rest = w.path.substr(0, w.path.rfind('/'));
            const std::string owner = rest.substr(rest.rfind('/') + 1);
            if (w.member == "SnvtId" || w.member == "TypeName" || w.member == "State")
                out.push_back(last + "/" + w.member + "=" + w.value);
            else
                out.push_back(owner + "/" + last +
                              (w.element >= 0 ? "#" + std::to_string(w.element + 1) : ""));
        }
        return out;
    }

    tavex::test::TempHome home;
    std::shared_ptr<RecordingSaveView> view;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
    std::shared_ptr<lns::AppDevice> device;
};

}  // namespace tavex::save::test

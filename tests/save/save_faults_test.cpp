#include <string>
#include <vector>

#include "model/change_count.h"
#include "save/save_device_model.h"
#include "save_fixture.h"
#include "support/program_states.h"

namespace tavex::save::test {
namespace {

constexpr std::uint32_t kFault = lns::MakeLnsErrorNumber(4712);

// The edits of every run: text values in four module slots, one element of the scene map and the
// type of a heating output.
struct Edit {
    int slot;
    BlockListKind kind;
    int block;
    int k;
    const char* value;
};
constexpr Edit kEdits[] = {
    {0, BlockListKind::LMA, 3, 2, "4"},    {0, BlockListKind::LMA, 1, 2, "33"},
    {1, BlockListKind::SBA, 0, 1, "12.5"}, {2, BlockListKind::LMD, 1, 12, "4.5"},
    {3, BlockListKind::HEA, 2, 7, "90"},
};
constexpr int kSceneRow = 2;
constexpr const char* kSceneValue = "7";
// The heating output's network variable type changed from the switch to a level (its "SCPTnvType").
constexpr int kHeaSlot = 3;
constexpr int kHeaNvType = 16;
constexpr int kNewType = 81;

// The recorded members each fault operation stands for.
struct FaultCase {
    lns::FaultOperation op;
    std::vector<std::string> members;
    const char* name;
    // Whether every call carries a change; the type step also writes the unchanged types of the
    // module's other blocks, and a failure there loses nothing and is not told.
    bool everyCallTells = true;
};

class SaveFaults : public SaveTest {
  protected:
    // A device of its own for each run, so that no run starts from what an earlier one wrote.
    void LoadAndEdit(const std::string& name) {
        Load("3456", {}, true, name);
        for (const Edit& e : kEdits) Change(e.slot, e.kind, e.block, e.k, e.value);
        model::CpEntry& scene = SceneEntry();
        scene.Value = kSceneValue;
        scene.Changed = -1;
        tavex::test::Model().Pairs.HeaNvType.Current(kHeaSlot, 0) = kNewType;
        Change(kHeaSlot, BlockListKind::HEA, 0, kHeaNvType, std::string(lns::sim::NvTypeText(kNewType)));
        tavex::test::Model().ChangeCount = model::CountChangedEntries(tavex::test::Model().Device);
        view->counts.clear();
    }

    static model::CpEntry& SceneEntry() { return tavex::test::Model().Device.MapToScene[kSceneRow]; }

    // What LNS holds for each edit, and whether the model shows it saved.
    struct Seen {
        std::string what;
        bool inLns;
        bool shownSaved;
    };
    std::vector<Seen> SeenNow() const {
        std::vector<Seen> out;
        for (const Edit& e : kEdits) {
            model::CpEntry& entry = Entry(e.slot, e.kind, e.block, e.k);
            out.push_back(
                {entry.Property->Name() + " of " + std::to_string(e.slot) + "/" + std::to_string(e.block),
                 entry.Property->Value() == e.value, entry.Changed == 0});
        }
        model::CpEntry& scene = SceneEntry();
        out.push_back({"UCPTmapToScene [3]", scene.Property->ElementValue(kSceneRow) == kSceneValue,
                       scene.Changed == 0});
        // The type counts as in LNS when the property, the variable's type and its type name hold it.
        model::BlockRecord& hea = Block(kHeaSlot, BlockListKind::HEA, 0);
        model::CpEntry& type = hea.Entries.at(kHeaNvType);
        const auto variable = hea.LonMarkObject->NetworkVariables()->Item(1);
        out.push_back({"SCPTnvType of the heating output",
                       type.Property->Value() == lns::sim::NvTypeText(kNewType) &&
                           variable->SnvtId() == kNewType &&
                           variable->TypeSpec()->TypeName() == "SNVT_lev_percent",
                       type.Changed == 0});
        return out;
    }

    // Nothing shown saved is missing from LNS, nothing still changed is claimed; what stays changed
    // is counted, flagged on its module and, when the writes ran, reported.
    void ExpectNothingLostNothingClaimed(const SaveSummary& summary) const {
        const model::ModelState& m = tavex::test::Model();
        for (const Seen& s : SeenNow()) {
            EXPECT_EQ(s.shownSaved, s.inLns)
                << s.what
                << (s.shownSaved ? " shown saved but not in LNS" : " in LNS but still shown changed");
        }
        const std::int32_t changed = model::CountChangedEntries(m.Device);
        EXPECT_EQ(m.ChangeCount, changed);
        if (!view->counts.empty()) {
            EXPECT_EQ(view->counts.back(), changed);
        }
        for (const model::ModuleRecord& module : m.Device.Modules)
            EXPECT_EQ(module.Unsaved == -1, model::HasChangedEntries(module));
        if (summary.Outcome == SaveOutcome::Saved) {
            std::size_t stillChanged = 0;
            for (const Seen& s : SeenNow()) stillChanged += s.shownSaved ? 0 : 1;
            EXPECT_EQ(summary.NotWritten.size(), stillChanged) << "every value left changed is reported once";
        }
    }

    // A save without faults afterwards writes what is left and ends with nothing changed.
    void ExpectTheNextSaveFinishes() {
        server->ClearFaults();
        home.Ui().answers.assign(4, ui::Answer::Ok);
        const SaveSummary again = SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                                  language::LanguageTexts{tavex::test::Language()});
        EXPECT_EQ(again.Outcome, SaveOutcome::Saved);
        EXPECT_TRUE(again.NotWritten.empty());
        for (const Seen& s : SeenNow()) EXPECT_TRUE(s.inLns && s.shownSaved) << s.what;
        EXPECT_EQ(tavex::test::Model().ChangeCount, 0);
    }

    // How many calls of the case's kind a save without faults makes.
    int CallsOfCleanSave(const FaultCase& c) {
        LoadAndEdit("Clean " + std::string(c.name));
        server->ClearRecorded();
        server->StartRecording();
        EXPECT_EQ(SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                  language::LanguageTexts{tavex::test::Language()})
                      .Outcome,
                  SaveOutcome::Saved);
        int calls = 0;
        for (const lns::RecordedWrite& w : server->Recorded())
            for (const std::string& member : c.members) calls += w.member == member ? 1 : 0;
        server->ClearRecorded();
        return calls;
    }
};

// The platform fails at the 1st, 2nd, ... k-th write (state switch, type change) of a full save,
// once for a single call and once for good from there on.
TEST_F(SaveFaults, AFailingCallAtAnyPointLosesNothingAndClaimsNothing) {
    const FaultCase cases[] = {
        {lns::FaultOperation::Write, {"Value", "ElementValue", "DataPoint.Value"}, "write"},
        {lns::FaultOperation::StateWrite, {"State"}, "state"},
        {lns::FaultOperation::TypeChange, {"SnvtId", "TypeName"}, "type change", false},
    };
    int run = 0;
    for (const FaultCase& c : cases) {
        const int calls = CallsOfCleanSave(c);
        ASSERT_GT(calls, 1) << c.name;
        int told = 0;
        for (const bool persists : {false, true})
            for (int k = 0; k < calls; ++k) {
                SCOPED_TRACE(std::string(c.name) + (persists ? " failing for good" : " failing once") +
                             " from call " + std::to_string(k + 1));
                LoadAndEdit("Room " + std::to_string(++run));
                server->AddFault({c.op, device->Path(), kFault, persists ? -1 : 1, k});
                home.Ui().answers.assign(6, ui::Answer::Ok);

                const SaveSummary summary = SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                                            language::LanguageTexts{tavex::test::Language()});
                told += home.Ui().answers.size() < 6 ? 1 : 0;

                EXPECT_NE(summary.Outcome, SaveOutcome::Refused);
                EXPECT_FALSE(tavex::test::Save().Running);
                EXPECT_FALSE(ui::Ui().IsBusy());
                ExpectNothingLostNothingClaimed(summary);
                ExpectTheNextSaveFinishes();
            }
        if (c.everyCallTells)
            EXPECT_EQ(told, 2 * calls) << c.name << ": every run met its fault and told the user";
        else
            EXPECT_GT(told, 0) << c.name;
    }
}

}  // namespace
}  // namespace tavex::save::test

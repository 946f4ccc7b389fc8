/*
 * Runs the whole SaveDeviceModel against a loaded simulated device and checks what reaches LNS,
 * what stays pending in the model and what the user sees. Tests mark entries changed, plant server
 * faults and queue the answers to expected message boxes before they start the save. The fixture
 * installs a probe view whose hook fires between the last write and the return online, which lets
 * a test sample the busy state, plant a late fault or start a second save there. Afterwards the
 * returned summary, the entries, the change count and the module flags have to tell the same
 * story.
 */
#include <functional>

#include "save/save_device_model.h"
#include "save_fixture.h"
#include "support/program_states.h"
#include "values/switch_setting.h"

namespace tavex::save::test {
namespace {

constexpr std::uint32_t kWriteError = lns::MakeLnsErrorNumber(4711);

// A recording view that runs a hook when the count is shown (after the writes, just before the
// device goes back online).
class ProbeView : public RecordingSaveView {
  public:
    std::function<void()> onCount;
    void ShowChangeCount(std::int32_t count) override {
        RecordingSaveView::ShowChangeCount(count);
        // Runs after the base class has recorded the count, so a hook already finds it in counts.
        // An empty hook is skipped, since calling an empty std::function throws.
        if (onCount) onCount();
    }
};

class SaveDriver : public SaveTest {
  protected:
    // The base fixture comes first, then its view is replaced. view and probe point to the same
    // object, so checks through either see what the save did.
    void SetUp() override {
        SaveTest::SetUp();
        probe = std::make_shared<ProbeView>();
        view = probe;
        InstallSaveView(tavex::test::Save(), tavex::test::Model(), probe);
    }
    std::shared_ptr<ProbeView> probe;
};

TEST_F(SaveDriver, EndsWithEverythingSavedAndTheShownPanelRefilled) {
    // Each digit picks the module of one slot: here 3 gives slot 0 LMA blocks, 4 gives slot 1 SBA,
    // 5 gives slot 2 LMD and 6 gives slot 3 HEA.
    Load("3456");
    model::ModelState& m = tavex::test::Model();
    // The shown block has to exist in the loaded device; slot 1 holds the SBA module.
    m.CurrentModule = 1;
    m.CurrentBlock = 1;
    m.CurrentBlockKind = model::block_kind::SBA;
    Change(0, BlockListKind::LMA, 3, 2, "4");
    Change(3, BlockListKind::HEA, 2, 7, "90");
    // The scene map belongs to the device and to no slot or block, so its row is marked changed by
    // hand.
    m.Device.MapToScene[2].Value = "7";
    m.Device.MapToScene[2].Changed = -1;
    // Two block entries plus the scene-map row.
    m.ChangeCount = 3;
    bool busyWhileWriting = false;
    // Sampled after the writes but before the save has ended, when the busy state must still hold.
    probe->onCount = [&] { busyWhileWriting = ui::Ui().IsBusy(); };

    SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                    language::LanguageTexts{tavex::test::Language()});

    EXPECT_EQ(m.ChangeCount, 0);
    // The count is shown exactly once, with its final value, and not counted down write by write.
    EXPECT_EQ(probe->counts, std::vector<std::int32_t>{0});
    for (const model::ModuleRecord& module : m.Device.Modules) EXPECT_EQ(module.Unsaved, 0);
    EXPECT_EQ(probe->waitCaption, "KRB_TAVEX - Saving to LNS");
    EXPECT_EQ(probe->waitTip, "Saving data to LNS. Please wait . . .");
    EXPECT_FALSE(probe->waitWindowOpen);
    EXPECT_FALSE(probe->indicatorVisible);
    EXPECT_EQ(probe->refills, 1);
    EXPECT_TRUE(busyWhileWriting);
    EXPECT_FALSE(ui::Ui().IsBusy());
    // The scene-map row 2 is no longer changed, so the refilled panel shows it unmarked; the shown
    // block is selected again.
    EXPECT_EQ(m.Device.MapToScene[2].Changed, 0);
    EXPECT_EQ(m.CurrentModule, 1);
    EXPECT_EQ(m.CurrentBlock, 1);
    EXPECT_EQ(m.CurrentBlockKind, model::block_kind::SBA);
    EXPECT_EQ(Entry(0, BlockListKind::LMA, 3, 2).Property->Value(), "4");
    EXPECT_EQ(Entry(3, BlockListKind::HEA, 2, 7).Property->Value(), "90");
    // Row 2 of the map is element 2 of the property; both count from 0.
    EXPECT_EQ(m.Device.MapToScene[2].Property->ElementValue(2), "7");
}

TEST_F(SaveDriver, NothingChangedWritesNothingButTheStateSwitches) {
    Load("248A");
    server->StartRecording();
    SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                    language::LanguageTexts{tavex::test::Language()});
    // State 12 is soft offline and 4 brings the device back. The exact list shows that an
    // unchanged model still goes through the switch but writes no property.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"Room/State=12", "Room/State=4"}));
}

// The device is soft offline before the save starts, so the user is asked about it. After No,
// neither state switch is written, but the changed value still is.
TEST_F(SaveDriver, SoftOfflineDeviceLeftAsItIsWhenTheUserSaysNo) {
    Load("3000", {.templateName = "", .neuronId = "", .reachable = true, .commissioned = true, .state = 12});
    Change(0, BlockListKind::LMA, 0, 2, "3");
    home.Ui().answers.push_back(ui::Answer::No);
    server->StartRecording();

    SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                    language::LanguageTexts{tavex::test::Language()});

    // An exact list again: any "Room/State" write would break it.
    EXPECT_EQ(Writes(), std::vector<std::string>{"M1_LMA_1/UCPTonDelay"});
    EXPECT_EQ(device->State(), lns::device_state::kSoftOffline);
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].buttons, ui::Buttons::YesNo);
}

// The device does not answer when it is to go back online: the user is asked, Cancel leaves it
// configured offline, and the save says so with its empty box titled with the device's name.
TEST_F(SaveDriver, SwitchingBackOnlineFails) {
    Load("3000");
    Change(0, BlockListKind::LMA, 0, 2, "3");
    // Planted from the hook because the save also writes the state at its start. A fault set
    // earlier would hit the switch to offline instead of the return.
    probe->onCount = [&] {
        server->AddFault({lns::FaultOperation::StateWrite, device->Path(),
                          lns::MakeLnsErrorNumber(lns::err::kDeviceNotReachable), 1});
    };
    // Answers are used in order: Cancel for the Retry/Cancel question, then Ok for the empty box.
    home.Ui().answers = {ui::Answer::Cancel, ui::Answer::Ok};

    SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                    language::LanguageTexts{tavex::test::Language()});

    ASSERT_EQ(home.Ui().shown.size(), 2u);
    EXPECT_EQ(home.Ui().shown[0].buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(home.Ui().shown[1].text, "");
    EXPECT_EQ(home.Ui().shown[1].title, "Room");
    EXPECT_EQ(home.Ui().shown[1].icon, ui::Icon::Critical);
    EXPECT_EQ(device->State(), lns::device_state::kConfiguredOffline);
    // The value was written before the switch failed and stays in LNS.
    EXPECT_EQ(Entry(0, BlockListKind::LMA, 0, 2).Property->Value(), "3");
}

// Without the device's state nothing is written: the user is told, and every change stays pending.
TEST_F(SaveDriver, UnreadableDeviceStateWritesNothing) {
    Load("3000");
    model::CpEntry& entry = Change(0, BlockListKind::LMA, 0, 2, "3");
    tavex::test::Model().ChangeCount = 1;
    // Only reading from the device's path fails. The save needs the state before it does anything
    // else, so it ends as NotStarted.
    server->AddFault({lns::FaultOperation::Read, device->Path(), kWriteError, -1});
    server->StartRecording();
    home.Ui().answers.push_back(ui::Answer::Ok);

    EXPECT_EQ(SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                              language::LanguageTexts{tavex::test::Language()})
                  .Outcome,
              SaveOutcome::NotStarted);

    // Not even a state switch may be recorded.
    EXPECT_TRUE(server->Recorded().empty());
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].icon, ui::Icon::Critical);
    EXPECT_EQ(entry.Changed, -1);
    EXPECT_EQ(tavex::test::Model().ChangeCount, 1);
    // This early end has to release the same things as a full save: the wait window, the busy
    // state and Running.
    EXPECT_FALSE(probe->waitWindowOpen);
    EXPECT_FALSE(ui::Ui().IsBusy());
    EXPECT_FALSE(tavex::test::Save().Running);
}

TEST_F(SaveDriver, SecondSaveWhileOneRunsIsRefused) {
    Load("3000");
    // Marks one row changed without a new value, which is enough to give the outer save something
    // to write.
    tavex::test::Model().Device.MapToScene[0].Changed = -1;
    std::optional<SaveOutcome> nested;
    probe->onCount = [&] {
        // Keeps the outcome of the first inner call should the count be shown more than once.
        if (!nested)
            nested = SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                     language::LanguageTexts{tavex::test::Language()})
                         .Outcome;
    };

    EXPECT_EQ(SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                              language::LanguageTexts{tavex::test::Language()})
                  .Outcome,
              SaveOutcome::Saved);
    // An empty optional never equals a value, so this also fails if the hook did not run.
    EXPECT_EQ(nested, SaveOutcome::Refused);
    // The refused save must return before it opens a wait window of its own.
    EXPECT_EQ(probe->waitWindowOpened, 1);
}

// One property that LNS does not take: exactly that entry stays changed, counted and reported once;
// every other value is in LNS, and the next save writes the rest.
TEST_F(SaveDriver, FailedWriteStaysChangedCountedAndReported) {
    // Five changes in three modules. The failing one sits in the middle, with another entry of the
    // same block and two further modules after it, so a save that stopped at the first error would
    // be noticed.
    Load("3456");
    Change(0, BlockListKind::LMA, 0, 3, "5");
    model::CpEntry& failing = Change(0, BlockListKind::LMA, 1, 2, "33");
    Change(0, BlockListKind::LMA, 1, 9, "SET_ON 0.0 0.00");
    Change(1, BlockListKind::SBA, 0, 1, "12.5");
    Change(2, BlockListKind::LMD, 1, 12, "4.5");
    const std::string before = failing.Property->Value();
    server->AddFault({lns::FaultOperation::Write, failing.Property->Path(), kWriteError, -1});
    home.Ui().answers.push_back(ui::Answer::Ok);

    const SaveSummary summary = SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                                language::LanguageTexts{tavex::test::Language()});

    ASSERT_EQ(summary.NotWritten.size(), 1u);
    // Object names count from 1: slot 0, block 1 of kind LMA is "M1_LMA_2".
    EXPECT_EQ(summary.NotWritten[0].Object, "M1_LMA_2");
    EXPECT_EQ(summary.NotWritten[0].Property, "UCPTonDelay");
    EXPECT_EQ(summary.NotWritten[0].Value, "33");
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].title, "(WriteParameter) Device 'Room'");
    // The message shows the error number as a signed 32-bit value, hence the cast.
    EXPECT_NE(home.Ui().shown[0].text.find("'33' auf M1_LMA_2 / UCPTonDelay (Err " +
                                           std::to_string(static_cast<std::int32_t>(kWriteError))),
              std::string::npos);
    EXPECT_EQ(failing.Changed, -1);
    EXPECT_EQ(failing.Value, "33");
    EXPECT_EQ(failing.DeviceValue, before);
    EXPECT_EQ(failing.Property->Value(), before);
    EXPECT_EQ(tavex::test::Model().ChangeCount, 1);
    EXPECT_EQ(probe->counts.back(), 1);
    // Only slot 0 still holds an unwritten entry. Slots 1 and 2 were written completely, and slot
    // 3 had no change.
    EXPECT_EQ((std::vector<int>{Module(0).Unsaved, Module(1).Unsaved, Module(2).Unsaved, Module(3).Unsaved}),
              (std::vector<int>{-1, 0, 0, 0}));
    EXPECT_EQ(Entry(0, BlockListKind::LMA, 0, 3).Property->Value(), "5");
    EXPECT_EQ(Entry(0, BlockListKind::LMA, 1, 9).Property->ElementValue(2), "SET_ON 0.0 0.00");
    EXPECT_EQ(Entry(1, BlockListKind::SBA, 0, 1).Property->Value(), "12.5");
    EXPECT_EQ(Entry(2, BlockListKind::LMD, 1, 12).Property->Value(), "4.5");

    // No new edit is made: the entry is still marked changed, and that alone must make the second
    // save write it.
    server->ClearFaults();
    EXPECT_TRUE(SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                language::LanguageTexts{tavex::test::Language()})
                    .NotWritten.empty());
    EXPECT_EQ(failing.Property->Value(), "33");
    EXPECT_EQ(tavex::test::Model().ChangeCount, 0);
}

// A network whose file cannot be written opens and loads; every value of the save fails with the
// database's error, which names the file, and stays changed.
TEST_F(SaveDriver, ReadOnlyNetworkReportsEveryWriteAsFailed) {
    Load("3456");
    // The path is taken while the network is still open, since the file is changed between Close
    // and Open.
    const auto file = network->DatabasePath();
    network->Close();
    // Without an option argument, permissions replaces the whole set, so the write bits are
    // dropped.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    network->Open();
    // The failures below mean something only if the network really opened read-only.
    ASSERT_TRUE(network->IsReadOnly());
    system = network->Systems()->Item(1);
    system->Open();
    // The objects fetched before Close belong to the earlier opening. System, device and model are
    // therefore fetched again, and only then are entries changed.
    tavex::test::Model().CurrentAppDevice = system->Subsystems()->Item("Floor")->AppDevices()->Item("Room");
    model::LoadDeviceModel(tavex::test::Model(), language::LanguageTexts{tavex::test::Language()});
    model::CpEntry& first = Change(0, BlockListKind::LMA, 0, 3, "5");
    model::CpEntry& second = Change(1, BlockListKind::SBA, 0, 1, "12.5");
    const std::string before = first.Property->Value();
    home.Ui().answers.assign({ui::Answer::Ok, ui::Answer::Ok});

    const SaveSummary summary = SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                                language::LanguageTexts{tavex::test::Language()});

    ASSERT_EQ(summary.NotWritten.size(), 2u);
    // Both failures have to carry the database's own description, which is recognised by the
    // file's path.
    for (const auto& failed : summary.NotWritten)
        EXPECT_NE(failed.ErrorDescription.find(file.string()), std::string::npos) << failed.ErrorDescription;
    EXPECT_EQ(first.Changed, -1);
    EXPECT_EQ(second.Changed, -1);
    EXPECT_EQ(first.Property->Value(), before);
    EXPECT_EQ(tavex::test::Model().ChangeCount, 2);
    network->Close();
    // Adds owner write to the present bits instead of replacing them, as the call above did, so
    // the file can be written again after the test.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

// The panel keeps showing a choice that LNS did not take, against the device's own value.
TEST_F(SaveDriver, FailedCodedValueKeepsThePanelsChoice) {
    Load("3000");
    model::CpEntry& state = Change(0, BlockListKind::LMA, 2, 0, "SET_ON 0.0 0.00");
    server->AddFault({lns::FaultOperation::Write, state.Property->Path(), kWriteError, -1});
    home.Ui().answers.push_back(ui::Answer::Ok);

    SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                    language::LanguageTexts{tavex::test::Language()});

    const auto& pair = tavex::test::Model().Pairs.LmaPwrUpState;
    // The pair is read at slot 0, block 2. Current must match the text the user chose, SET_ON, and
    // Device the text LNS still holds, SET_OFF.
    EXPECT_EQ(pair.Current(0, 2, 0), values::SwitchSettingToIndex("SET_ON 0.0 0.00"));
    EXPECT_EQ(pair.Device(0, 2, 0), values::SwitchSettingToIndex("SET_OFF 0.0 0.00"));
}

// An entry left changed in a module whose flag says nothing changed is still written, not dropped.
TEST_F(SaveDriver, ChangedEntryIsWrittenWhateverTheModuleFlag) {
    Load("3000");
    model::CpEntry& entry = Change(0, BlockListKind::LMA, 0, 4, "8");
    // Cleared after the change, so only the entry itself still tells that something is pending. A
    // save that skipped modules by this flag would lose the value.
    Module(0).Unsaved = 0;

    SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                    language::LanguageTexts{tavex::test::Language()});

    EXPECT_EQ(entry.Property->Value(), "8");
    EXPECT_EQ(entry.Changed, 0);
}

// What the save wrote is what a fresh load reads back.
TEST_F(SaveDriver, FreshLoadReadsBackEveryWrittenValue) {
    // One module can hold several block kinds: slot 0 has SWI, OCC and SCE blocks here, slot 1 has
    // SBA, SBC and WET, slot 2 SRC and slot 3 LDA.
    Load("248A");
    struct Edit {
        int slot;
        BlockListKind kind;
        int block, k;
        std::string value;
    };
    const std::vector<Edit> edits = {
        {0, BlockListKind::SWI, 5, 11, "1.5"},
        {0, BlockListKind::SWI, 2, 0, "0 0 1 0 0 0 0 0 0 0 1 0 0 0 0 0"},
        {0, BlockListKind::OCC, 0, 12, "OC_STANDBY"},
        {0, BlockListKind::SCE, 0, 4, "12"},
        {1, BlockListKind::SBA, 1, 0, "SET_STATE 30.0 0.00"},
        {1, BlockListKind::SBC, 0, 10, "SET_STOP 0.0 0.00"},
        {1, BlockListKind::WET, 0, 0, "120"},
        {2, BlockListKind::SRC, 3, 18, "ST_ON"},
        {3, BlockListKind::LDA, 1, 15, "SET_STATE 40.0 0.00"},
        {3, BlockListKind::LDA, 0, 22, std::string(lns::sim::NvTypeText(83))},
    };
    for (const Edit& e : edits) Change(e.slot, e.kind, e.block, e.k, e.value);
    // The k22 edit above carries the new type only as text. The panel's choice lives in the pair,
    // so both are set to type 83.
    tavex::test::Model().Pairs.LdaNvType.Current(3, 0) = 83;
    // Raw bytes do not fit the text edits, so this entry is changed and checked separately.
    ChangeRaw(2, BlockListKind::SRC, 1, 7, {0x05, 0x40, 0x01, 0x2C});
    tavex::test::Model().Device.MaxRndmDly.Value = "2.5";
    tavex::test::Model().Device.MaxRndmDly.Changed = -1;

    // A value that was not written would make the comparisons after the load meaningless, so the
    // test stops here.
    ASSERT_TRUE(SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                language::LanguageTexts{tavex::test::Language()})
                    .NotWritten.empty());
    // Fills the model from LNS again. What is compared below therefore comes from the device side
    // and not from the edits left in memory.
    model::LoadDeviceModel(tavex::test::Model(), language::LanguageTexts{tavex::test::Language()});

    for (const Edit& e : edits) {
        // Looked up again after the load instead of keeping references from before it.
        const model::CpEntry& entry = Entry(e.slot, e.kind, e.block, e.k);
        EXPECT_EQ(entry.DeviceValue, e.value) << entry.Property->Name();
        EXPECT_EQ(entry.Changed, 0);
    }
    EXPECT_EQ(Entry(2, BlockListKind::SRC, 1, 7).DeviceRawValue,
              (std::vector<std::uint8_t>{0x05, 0x40, 0x01, 0x2C}));
    EXPECT_EQ(tavex::test::Model().Device.MaxRndmDly.DeviceValue, "2.5");
    EXPECT_EQ(Block(3, BlockListKind::LDA, 0).NvSnvtId, 83);
    EXPECT_EQ(tavex::test::Model().Pairs.LdaNvType.Device(3, 0), 83);
    // Input C drives both commands of switch block 2.
    EXPECT_TRUE(tavex::test::Model().Pairs.SwiMapFirst.Device(0, 2, 2));
    // The edit for switch block 2 holds sixteen flags, eight for each command. The ones at
    // positions 2 and 10, counted from 0, are both input 2 of their half, because 10 - 8 = 2.
    EXPECT_TRUE(tavex::test::Model().Pairs.SwiMapSecond.Device(0, 2, 2));
}

}  // namespace
}  // namespace tavex::save::test

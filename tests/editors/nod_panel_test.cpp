/*
 * Selects a node in the main window, backed by a simulated LNS server, and checks the label texts,
 * message boxes and module reads that follow. The fixture gives the window a reader that counts
 * its calls, and the service state a panel that remembers a tag; together they show whether a fill
 * started reading modules. Device values and injected faults are arranged before the node is
 * shown, because the labels are compared after that fill. Two tests instead swap or remove the
 * current device after a first fill and then call the panel's fill directly.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "editors/nod/nod_panel.h"
#include "mainwindow/window_globals.h"
#include "panel_fixture.h"
#include "service/device_panel_view.h"
#include "service/module_detection.h"
#include "service/service_state.h"
#include "support/program_states.h"

namespace tavex::editors::test {
namespace {

using nod::NodPanel;

// A device panel whose module-info button tells whether a detection has ended.
class TaggedPanel : public service::DevicePanelView {
  public:
    explicit TaggedPanel(std::string tag) : tag_(std::move(tag)) {}
    void ShowDetectedModules() override {}
    void SetDetectedEnabled(int, bool) override {}
    void SetDetectedCaption(int, const std::string&) override {}
    void SetDetectedColour(int, service::LabelColour) override {}
    void MarkBaseModule(bool) override {}
    // Keeps the tag and drops the caption, so a test can pass in the done tag and whoever asks
    // ModuleInfoTag gets it back.
    void SetModuleInfoButton(const std::string&, const std::string& tag) override { tag_ = tag; }
    std::string ModuleInfoTag() const override { return tag_; }

  private:
    std::string tag_;
};

class NodPanelTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        auto& texts = tavex::test::Language().UiText;
        // The expected strings are joined from these pieces as they stand, so the blanks and the
        // quote mark inside them count.
        const std::pair<int, const char*> more[] = {
            {2107, "(no Neuron ID)"},
            {2110, "(no information)"},
            {3721, "(unknown)"},
            {5307, "Configured/online"},
            {5309, "Soft offline"},
            {9000, "State"},
            {3759, "Error (int): "},
            {3726, " - Communication error"},
            {3741, "(modTausch) The connection to the device is not possible. "},
            {3756, "' is interrupted.  "},
            {3725, "Please check power supply and bus connection."},
            {3757, " - connection interrupted"}};
        for (const auto& [number, text] : more) texts[number] = text;
        panel = NodPanel::Of(window.get());
        // A fatal failure in SetUp keeps the test body from running, so no test dereferences a
        // null panel.
        ASSERT_NE(panel, nullptr);
        // Set before the window gets the reader, since calling an empty std::function throws.
        moduleInfo.run = [this] { ++moduleReads; };
        window->SetModuleInfoReader(&moduleInfo);
        tavex::test::Service().Panel = std::make_shared<TaggedPanel>("");
    }
    void TearDown() override {
        // The service state is reached through a global accessor and would otherwise carry this
        // test's panel, with the tag set on it, past the end of the test.
        tavex::test::Service().Panel = nullptr;
        PanelTest::TearDown();
    }

    void ShowNode() { Click(QStringLiteral("NOD_0_0")); }
    QString Shown(int label) const { return panel->lblNOD.at(static_cast<std::size_t>(label))->text(); }
    std::string DevicePath() const { return device->Path(); }
    // One fault covers repeated reads of the path, so a test with several cases has to call
    // ClearFaults between them.
    void FailRead(const std::string& path, std::uint16_t code) {
        server->AddFault({lns::FaultOperation::Read, path, lns::MakeLnsErrorNumber(code)});
    }

    NodPanel* panel = nullptr;
    struct CountingReader : mainwindow::ModuleInfoReader {
        std::function<void()> run;
        void ReadModuleInfo() override { run(); }
    } moduleInfo;
    // Runs on over a whole test and is not reset by ShowNode, so a comparison covers every fill so
    // far.
    int moduleReads = 0;
};

TEST_F(NodPanelTest, AReachableDeviceShowsWhatLnsKeepsAndReadsItsModules) {
    device->SetSubnetId(3);
    device->SetNodeId(17);
    device->SetDescription("Office <i>east</i>");
    device->SetLocation("48656C6C6F");
    device->SetSelfDocumentation("<b>x</b>");
    device->DeviceTemplate()->SetXifPath("/lonworks/import/HV345610.XIF");
    const std::int32_t count = ChangeCount();
    ShowNode();

    EXPECT_EQ(Shown(20), "Room");
    EXPECT_EQ(Shown(23), "3");
    EXPECT_EQ(Shown(24), "17");
    EXPECT_EQ(Shown(13), QString::fromStdString(device->NeuronId()));
    EXPECT_EQ(Shown(25), QString::fromStdString(device->NeuronId()));
    // The sixteen digits of the program ID come in groups of 1, 5, 4, 2, 2 and 2.
    EXPECT_EQ(Shown(26), "9 FFB72 3456 86 04 00");
    EXPECT_EQ(Shown(27), "Office <i>east</i>");
    EXPECT_EQ(Shown(29), "48656C6C6F");
    // The system's name, then its state as a word from the language table and as a number: state 4
    // gives text 5307.
    EXPECT_EQ(Shown(21), QString::fromStdString(system->Name()) + "  (State 'Configured/online'  [4])");
    EXPECT_EQ(Shown(22), "Floor");
    EXPECT_EQ(Shown(30), QString::fromStdString(server->Version()));
    EXPECT_EQ(Shown(11), QString::fromStdString(device->DeviceTemplate()->Name()));
    EXPECT_EQ(Shown(15), "/lonworks/import/HV345610.XIF");
    EXPECT_TRUE(Shown(16).isEmpty());
    // Device texts are never read as markup.
    EXPECT_EQ(Shown(28), "<b>x</b>");
    // text() returns the same string whether or not Qt renders it as rich text, so comparing
    // strings cannot prove this; with the default AutoText format the tags in label 28 would turn
    // into formatting.
    for (int label : {27, 28, 20, 15}) EXPECT_EQ(panel->lblNOD[label]->textFormat(), Qt::PlainText) << label;
    EXPECT_TRUE(panel->chkNODcommissioned->isChecked());
    EXPECT_FALSE(panel->chkNODcommissioned->isEnabled());
    EXPECT_TRUE(panel->cmdNODdetailInfo->isEnabled());
    EXPECT_EQ(moduleReads, 1);
    EXPECT_EQ(ChangeCount(), count);
    EXPECT_TRUE(home.Ui().shown.empty());

    // Once a detection has ended, showing the node reads nothing more.
    tavex::test::Service().Panel->SetModuleInfoButton("&Refresh", service::kModuleInfoDoneTag);
    ShowNode();
    // The counter still holds the read from the first fill; another read would make it 2.
    EXPECT_EQ(moduleReads, 1);
}

TEST_F(NodPanelTest, TheFirstReachabilityTestThatHoldsDecidesTheLine) {
    struct Case {
        const char* name;
        std::function<void(lns::AppDevice&, lns::System&)> arrange;
        const char* line;
    };
    // The first case breaks the Neuron ID, the pending ID and the system state together, and its
    // line shows that the Neuron ID is tested ahead of the other two. Each later case breaks a
    // single condition.
    const Case cases[] = {
        {"no Neuron ID",
         [](lns::AppDevice& d, lns::System& s) {
             d.SetNeuronId("000000000000");
             d.SetPendingNeuronId("0123456789AB");  // not looked at
             s.SetState(12);
         },
         "  (no Neuron ID)"},
        {"pending Neuron ID", [](lns::AppDevice& d, lns::System& s) { d.SetPendingNeuronId("0123456789AB"); },
         "   (Pending NeuronID <> NeuronID) "},
        {"system state", [](lns::AppDevice& d, lns::System& s) { s.SetState(12); },
         "  ( System <> Configured/online)"},
        {"management mode", [](lns::AppDevice& d, lns::System& s) { s.SetMgmtMode(1); },
         "  ( System <> Online)"},
        {"device state", [](lns::AppDevice& d, lns::System& s) { d.SetState(6); },
         "  ( <> Configured/online)"},
    };
    const std::string neuron = device->NeuronId();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the conditions back to reachable, with the pending ID equal to the Neuron ID, so
        // that a case sees its own change and nothing left from the one before.
        device->SetNeuronId(neuron);
        device->SetPendingNeuronId(neuron);
        device->SetState(4);
        system->SetState(4);
        system->SetMgmtMode(0);
        c.arrange(*device, *system);
        ShowNode();
        // Label 28 shows the self-documentation of a reachable device and the reason for one that
        // is not.
        EXPECT_EQ(Shown(28), c.line);
        EXPECT_FALSE(panel->cmdNODdetailInfo->isEnabled());
        EXPECT_EQ(moduleReads, 0);
    }
    EXPECT_TRUE(home.Ui().shown.empty());
}

TEST_F(NodPanelTest, SystemLineNamesItsStateOrUnknown) {
    system->SetState(12);
    ShowNode();
    EXPECT_EQ(Shown(21), QString::fromStdString(system->Name()) + "  (State 'Soft offline'  [12])");
    // State 5 gets no word of its own, so the line falls back to text 3721 and still gives the
    // number.
    system->SetState(5);
    ShowNode();
    EXPECT_EQ(Shown(21), QString::fromStdString(system->Name()) + "  (State '(unknown)'  [5])");
}

// A subsystem inside another: the system is still the one above them all.
TEST_F(NodPanelTest, ANestedSubsystemNamesItsOwnNameAndTheSystemAboveIt) {
    ShowNode();
    tavex::test::Model().CurrentAppDevice =
        lns::sim::GenerateDevice(*system, "Building/Wing", "Lab", "9FFB723456860400");
    // Fills from the device just made current, without another click on the node.
    panel->ShowNodTab();
    EXPECT_EQ(Shown(20), "Lab");
    // For the path Building/Wing the label names the innermost subsystem, not the outermost.
    EXPECT_EQ(Shown(22), "Wing");
    EXPECT_EQ(Shown(21), QString::fromStdString(system->Name()) + "  (State 'Configured/online'  [4])");
    EXPECT_TRUE(home.Ui().shown.empty());
}

TEST_F(NodPanelTest, LocationViewsFollowTheSelectedOption) {
    struct Case {
        const char* hex;
        const char* characters;
    };
    // In 1E7B the byte 1E stays a raw control character, while 7B, the opening brace, becomes the
    // four characters \x7B.
    const Case cases[] = {
        {"48656C6C6F", "Hello"},
        {"5C", "\\x5C"},
        {"0A0B0C0D", "\\x0A\\x0B\\x0C\\x0D"},
        {"1E7B", "\x1E\\x7B"},
        {"48656", "48656"},  // odd length: left as it is
        {"4G", "4G"},        // no hex text: left as it is
        {"", "(no information)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        panel->optNODhexAscii[0]->click();
        device->SetLocation(c.hex);
        ShowNode();
        // An empty location shows the placeholder in both views, because the conversion leaves
        // text alone that is not hex.
        const QString hexView = *c.hex ? QString::fromLatin1(c.hex) : QStringLiteral("(no information)");
        EXPECT_EQ(Shown(29), hexView);
        // The click alone must convert the label; no fill comes between it and the check.
        panel->optNODhexAscii[1]->click();
        EXPECT_EQ(Shown(29), QString::fromLatin1(c.characters));
        // A fill while "Ascii" is selected shows the character view.
        ShowNode();
        EXPECT_EQ(Shown(29), QString::fromLatin1(c.characters));
        panel->optNODhexAscii[0]->click();
        // Going back must give the device's digits again: \x5C returns to 5C and is not encoded as
        // four separate characters.
        EXPECT_EQ(Shown(29), hexView);
    }
    EXPECT_EQ(ChangeCount(), 0);
}

TEST_F(NodPanelTest, NeuronIdOfZerosReadsNoModulesAndAnEmptyProgramIdShowsItsBlanks) {
    device->SetNeuronId("000000000000");
    ShowNode();
    EXPECT_EQ(Shown(28), "  (no Neuron ID)");
    EXPECT_EQ(moduleReads, 0);
    EXPECT_FALSE(panel->cmdNODdetailInfo->isEnabled());
    EXPECT_EQ(Shown(27), "(no information)");
    EXPECT_EQ(Shown(29), "(no information)");
}

// Each read that fails shows one message naming the device and leaves its own label as the
// failure rule says; the rest of the panel fills.
TEST_F(NodPanelTest, AFailingReadIsReportedOnceAndTheFillGoesOn) {
    // Both texts are filled so that "(no information)" below can come only from the failed read,
    // not from an empty value.
    device->SetDescription("Office");
    device->SetLocation("48656C6C6F");
    const std::string tmplPath = device->DeviceTemplate()->Path();
    struct Case {
        std::string path;
        int label;
        QString shown;
    };
    const Case cases[] = {
        {DevicePath() + "/SubnetId", 23, ""},
        {DevicePath() + "/NodeId", 24, ""},
        {DevicePath() + "/Description", 27, "(no information)"},
        {DevicePath() + "/Location", 29, "(no information)"},
        {DevicePath() + "/SelfDocumentation", 28, ""},
        {tmplPath + "/XifPath", 15, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Without this the fault of the previous case would still be active and raise a second
        // message.
        server->ClearFaults();
        FailRead(c.path, 4321);
        home.Ui().shown.clear();
        home.Ui().answers = {ui::Answer::Ok};
        ShowNode();
        ASSERT_EQ(home.Ui().shown.size(), 1u);
        const auto& box = home.Ui().shown[0];
        EXPECT_EQ(box.title, "Device 'Room'");
        // The number is printed as a signed 32-bit value, hence the cast, followed by the server's
        // own error text with the path.
        EXPECT_EQ(box.text, "Device 'Room'Error (int): " +
                                std::to_string(static_cast<std::int32_t>(lns::MakeLnsErrorNumber(4321))) +
                                " / Injected fault: read on " + c.path);
        EXPECT_EQ(box.icon, ui::Icon::Critical);
        EXPECT_EQ(Shown(c.label), c.shown);
        EXPECT_EQ(Shown(20), "Room");
        EXPECT_FALSE(Shown(11).isEmpty());
    }
}

TEST_F(NodPanelTest, AFailingPendingIdTestCountsAsHoldingAndAnUnreachableDeviceGetsTheConnectionText) {
    FailRead(DevicePath() + "/PendingNeuronId", lns::err::kDeviceNotReachable);
    home.Ui().answers = {ui::Answer::Ok, ui::Answer::Ok};
    ShowNode();
    // Once for the label, once for the test.
    ASSERT_EQ(home.Ui().shown.size(), 2u);
    EXPECT_EQ(home.Ui().shown[0].title, "Device 'Room - connection interrupted");
    // Joined from texts 3726, 3741, the quoted device name, 3756, a line break and 3725.
    EXPECT_EQ(
        home.Ui().shown[0].text,
        "(NOD)  - Communication error(modTausch) The connection to the device is not possible. 'Room' is "
        "interrupted.  \r\nPlease check power supply and bus connection.");
    // The unreadable pending ID is treated as different from the Neuron ID, so the device counts
    // as unreachable and its modules are not read.
    EXPECT_EQ(Shown(28), "   (Pending NeuronID <> NeuronID) ");
    EXPECT_EQ(moduleReads, 0);
}

// A device removed behind the panel's back: every read fails, each failure is reported once with
// the name that could not be read, and nothing fails twice.
TEST_F(NodPanelTest, ADeviceThatCannotBeReadAtAllStillFillsWithoutASecondFailure) {
    ShowNode();
    // The first fill may already have counted a read, so the end of the test compares with this
    // value instead of zero.
    const int reads = moduleReads;
    system->Subsystems()->Item("Floor")->AppDevices()->Remove("Room");
    // A generous supply of answers, as the exact number of failing reads is not fixed here; the
    // check below asks only for more than ten.
    home.Ui().answers.assign(40, ui::Answer::Ok);
    panel->ShowNodTab();
    EXPECT_GT(home.Ui().shown.size(), 10u);
    // rfind with position 0 is a starts-with test. The quotes are empty because reading the name
    // failed as well.
    for (const auto& box : home.Ui().shown) EXPECT_EQ(box.title.rfind("Device ''", 0), 0u) << box.title;
    EXPECT_TRUE(Shown(20).isEmpty());
    EXPECT_TRUE(Shown(11).isEmpty());
    EXPECT_EQ(Shown(27), "(no information)");
    EXPECT_TRUE(panel->chkNODcommissioned->isChecked());
    // An ID that cannot be read counts as none, so the first reachability test decides the line.
    EXPECT_EQ(Shown(28), "  (no Neuron ID)");
    EXPECT_EQ(moduleReads, reads);
}

}  // namespace
}  // namespace tavex::editors::test

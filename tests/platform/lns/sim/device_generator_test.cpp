/*
 * Generates devices in a simulated network and checks what each generation leaves there: template,
 * address, interface objects and subsystems. The program ID is the main input, deciding template
 * name and object layout, while DeviceOptions can replace the other settings. Refused or failed
 * generations are judged by the counts of subsystems and templates, which must not have grown.
 * Where a network is closed and opened again, the system has to be fetched and opened anew before
 * its devices can be reached. The last tests come in by other ways, through an imported interface
 * file and through direct calls of the naming functions.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/lns/sim/device_layout.h"
#include "sim_network.h"

namespace tavex::lns::sim::test {
namespace {

// The template name is built around the seventh to tenth digits of the program ID: 9FFB72 2345
// 860400 gives "HV", "2345" and "10". Two devices with one program ID must share a single
// template.
TEST_F(SimNetwork, TemplateIsNamedAsTheBuiltInApplicationsAndShared) {
    auto first = Generate("9FFB722345860400", "Room 1");
    auto second = Generate("9FFB722345860400", "Room 2");
    auto templates = system->TemplateLibrary()->DeviceTemplates();
    EXPECT_EQ(templates->Count(), 1);
    EXPECT_EQ(first->DeviceTemplate()->Name(), "HV234510");
    EXPECT_TRUE(second->DeviceTemplate()->SameObject(*first->DeviceTemplate()));
    EXPECT_EQ(second->ProgramId(), "9FFB722345860400");
}

TEST_F(SimNetwork, TemplateNameWithSuffixKeepsTheFourSwitchLayout) {
    auto device = Generate("9FFB722220860401", "Room", WithTemplate("FF222010[2]"));
    EXPECT_EQ(device->DeviceTemplate()->Name(), "FF222010[2]");
    auto objects = device->Interface()->LonMarkObjects();
    // Items are counted from one, so this is the fifteenth object. Its type shows that the "[2]"
    // in the template name did not disturb the layout.
    EXPECT_EQ(objects->Item(3 + 12)->Type(), kTypeSwitchSecond);
}

// The module digits decide the layout, so a program ID in lower case gives the device of its upper
// case: "248A" has six switch blocks per input module.
TEST_F(SimNetwork, ProgramIdIsTakenInUpperCase) {
    auto device = Generate("9ffb72248a860400");
    EXPECT_EQ(device->ProgramId(), "9FFB72248A860400");
    EXPECT_EQ(device->DeviceTemplate()->Name(), "HV248A10");
    auto objects = device->Interface()->LonMarkObjects();
    // The sum is 25 objects. The checks below it pin the end of two of the numbered groups, which
    // must stop at six.
    EXPECT_EQ(objects->Count(), 2 + 8 + 5 + 8 + 2);
    EXPECT_FALSE(objects->Contains("M1_SWI_7"));
    EXPECT_TRUE(objects->Contains("M3_SRC_6"));
    EXPECT_FALSE(objects->Contains("M3_SRC_7"));
    // The upper-case ID must find the template made from the lower-case one, so the conversion has
    // to happen before existing templates are searched.
    auto again = Generate("9FFB72248A860400", "Room 2");
    EXPECT_TRUE(again->DeviceTemplate()->SameObject(*device->DeviceTemplate()));
}

// A template name is never passed over: a program ID keeps the template it has, and a name taken by
// another program ID is refused, each with a message that says so.
TEST_F(SimNetwork, TemplateNameThatCannotBeUsedIsRefused) {
    // This device provides the template HV222010 that both cases collide with. The first case asks
    // for a second name for the same program ID, the second asks for the same name for another
    // program ID, and the two give different error codes.
    Generate("9FFB722220860401", "Room 1");
    struct Case {
        const char* programId;
        const char* templateName;
        std::uint32_t code;
        const char* message;
    };
    const Case cases[] = {
        {"9FFB722220860401", "FF222010", lns::err::kBadArgument,
         "already has the device template \"HV222010\""},
        {"9FFB722345860400", "HV222010", lns::err::kDuplicateName, "for program ID 9FFB722220860401"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        try {
            Generate(c.programId, "Room 2", WithTemplate(c.templateName));
            FAIL() << "accepted";
        } catch (const lns::LnsError& e) {
            EXPECT_EQ(e.Code(), c.code);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // "Floor" can be looked up here because Room 1 already created it.
    EXPECT_FALSE(system->Subsystems()->Item("Floor")->AppDevices()->Contains("Room 2"));
    EXPECT_EQ(system->TemplateLibrary()->DeviceTemplates()->Count(), 1);
    // Naming the template that the program ID already has is no conflict and is accepted.
    EXPECT_EQ(Generate("9FFB722220860401", "Room 3", WithTemplate("HV222010"))->DeviceTemplate()->Name(),
              "HV222010");
}

// Reachable, commissioned, state and subnet are given values other than the defaults checked in
// the next test, so an option that was ignored would show up.
TEST_F(SimNetwork, OptionsAreApplied) {
    DeviceOptions options;
    options.neuronId = "0400AB12CD34";
    options.reachable = false;
    options.commissioned = false;
    options.state = lns::device_state::kConfiguredOffline;
    options.subnetId = 7;
    options.nodeId = 99;
    options.description = "Store room";
    options.location = "466C6F6F7231";
    options.selfDocumentation = "doc";
    auto device = Generate("9FFB723333060400", "Room", options);
    EXPECT_EQ(device->NeuronId(), "0400AB12CD34");
    EXPECT_EQ(device->SubnetId(), 7);
    EXPECT_EQ(device->NodeId(), 99);
    EXPECT_EQ(device->Description(), "Store room");
    EXPECT_EQ(device->Location(), "466C6F6F7231");
    EXPECT_EQ(device->SelfDocumentation(), "doc");
    EXPECT_FALSE(device->Reachable());
    EXPECT_FALSE(device->Commissioned());
    EXPECT_EQ(device->State(), lns::device_state::kConfiguredOffline);
}

TEST_F(SimNetwork, DefaultsGiveAnOnlineDeviceWithItsOwnNeuronId) {
    auto a = Generate("9FFB723333060400", "Room A");
    auto b = Generate("9FFB723333060400", "Room B");
    EXPECT_EQ(a->State(), lns::device_state::kConfiguredOnline);
    EXPECT_TRUE(a->Reachable());
    EXPECT_TRUE(a->Commissioned());
    EXPECT_EQ(a->NeuronId().size(), 12u);
    EXPECT_NE(a->NeuronId(), "000000000000");
    EXPECT_NE(a->NeuronId(), b->NeuronId());
    EXPECT_EQ(a->PendingNeuronId(), a->NeuronId());
    // Each device gets its own address; the template names its interface file.
    EXPECT_EQ(a->SubnetId(), 1);
    EXPECT_EQ(b->SubnetId(), 1);
    // Both devices are in subnet 1, so the node ID alone has to tell them apart.
    EXPECT_NE(a->NodeId(), b->NodeId());
    EXPECT_EQ(a->SelfDocumentation(), SelfDocumentationFor("9FFB723333060400"));
    EXPECT_TRUE(a->DeviceTemplate()->XifPath().ends_with("HV333310.XIF")) << a->DeviceTemplate()->XifPath();
}

// A slash in the path separates levels. The second call must reuse "Building" and "Floor 1",
// leaving one subsystem at the top and both devices in the inner one.
TEST_F(SimNetwork, NestedSubsystemsAreCreatedOnce) {
    GenerateDevice(*system, "Building/Floor 1", "Room 1", "9FFB723333060400");
    GenerateDevice(*system, "Building/Floor 1", "Room 2", "9FFB723333060400");
    auto building = system->Subsystems()->Item("Building");
    EXPECT_EQ(system->Subsystems()->Count(), 1);
    EXPECT_EQ(building->Subsystems()->Item("Floor 1")->AppDevices()->Count(), 2);
}

class BadProgramId : public SimNetwork, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadProgramId, IsRefusedAndAddsNothing) {
    try {
        Generate(GetParam());
        FAIL() << "accepted " << GetParam();
    } catch (const lns::LnsError& e) {
        EXPECT_EQ(e.Code(), lns::err::kBadArgument);
        EXPECT_NE(std::string(e.what()).find("sixteen hexadecimal digits"), std::string::npos);
    }
    // Both counts are zero only if the program ID is checked before anything is created, or if
    // whatever was created is removed again.
    EXPECT_EQ(system->TemplateLibrary()->DeviceTemplates()->Count(), 0);
    EXPECT_EQ(system->Subsystems()->Count(), 0);
}

// Wrong lengths are covered by fifteen and seventeen digits. The last two texts are sixteen
// characters long, so only a check of the characters themselves refuses their "G" and their space.
INSTANTIATE_TEST_SUITE_P(Texts, BadProgramId,
                         ::testing::Values("", "9FFB72234586040", "9FFB7223458604000", "9FFB72234586040G",
                                           "9FFB 72234586040"));

TEST_F(SimNetwork, DeviceNameTakenIsRefused) {
    Generate("9FFB723333060400", "Room");
    try {
        Generate("9FFB724444060400", "Room");
        FAIL();
    } catch (const lns::LnsError& e) {
        EXPECT_EQ(e.Code(), lns::err::kDuplicateName);
    }
    // The second program ID differs from the first, so a template left over from the refused
    // device would make this count two.
    EXPECT_EQ(system->TemplateLibrary()->DeviceTemplates()->Count(), 1);
}

// A generation that fails half-way leaves nothing behind, in the open network nor in its database.
TEST_F(SimNetwork, FailedGenerationLeavesNothing) {
    // The fault strikes when the interface is added beneath the device "Room". It is armed for one
    // firing, which lets the same path succeed at the end of the test.
    server->AddFault(
        {lns::FaultOperation::Add, "Test/Test/Floor/Room/Interface", lns::MakeLnsErrorNumber(4711), 1});
    EXPECT_THROW(Generate("9FFB722345860400", "Room"), lns::LnsError);
    EXPECT_EQ(system->Subsystems()->Count(), 0);
    EXPECT_EQ(system->TemplateLibrary()->DeviceTemplates()->Count(), 0);

    network->Close();
    network->Open();
    // The member is replaced because Generate is called again below and has to work on the
    // reopened system.
    system = network->Systems()->Item(1);
    system->Open();
    EXPECT_EQ(system->Subsystems()->Count(), 0);
    EXPECT_EQ(system->TemplateLibrary()->DeviceTemplates()->Count(), 0);

    auto device = Generate("9FFB722345860400", "Room");
    // The 23 objects are the full layout for this program ID, the same as 2 + 10 + 4 + 5 + 2 in
    // the reopening test, so the retry left no gaps.
    EXPECT_EQ(device->Interface()->LonMarkObjects()->Count(), 23);
}

TEST_F(SimNetwork, GeneratedDeviceSurvivesReopening) {
    Generate("9FFB722345860400", "Room");
    network->Close();
    network->Open();
    auto reopened = network->Systems()->Item(1);
    reopened->Open();
    auto device = reopened->Subsystems()->Item("Floor")->AppDevices()->Item("Room");
    auto objects = device->Interface()->LonMarkObjects();
    EXPECT_EQ(objects->Count(), 2 + 10 + 4 + 5 + 2);
    // For the third switch object the ones stand at places 3 and 11, the third place in each half
    // of the sixteen.
    EXPECT_EQ(objects->Item("M1_SWI_3")->ConfigProperties()->Item("UCPTmapInput")->Value(),
              "0 0 1 0 0 0 0 0 0 0 1 0 0 0 0 0");
}

TEST_F(SimNetwork, ImportedTemplateGetsTheInterfaceOfItsProgramId) {
    // The hook has to be in place before Import is called further down.
    InstallImportHook(*server);
    const auto file = home.Root() / "room.xif";
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before it is imported. The program ID stands in the fourth line as pairs divided by colons,
    // and is expected back as sixteen digits without them.
    std::ofstream(file) << "File: room.xif\nCopyright\nRun on\n9F:FB:72:24:8A:86:04:00\n";
    auto tmpl = system->TemplateLibrary()->DeviceTemplates()->Add("HV248A10");
    tmpl->Import(file);
    EXPECT_EQ(tmpl->ProgramId(), "9FFB72248A860400");
    // The same 25 objects as for a device generated from this program ID.
    EXPECT_EQ(tmpl->Interface()->LonMarkObjects()->Count(), 2 + 8 + 5 + 8 + 2);
}

// Needs no network, since both functions work on text alone. TemplatePrefix drops the bracketed
// suffix, so "FF222010[1]" becomes "FF222010", and a name without a bracket comes back whole.
TEST(DeviceLayout, TemplateNamesAndPrefixes) {
    EXPECT_EQ(DefaultTemplateName("9FFB722345860400"), "HV234510");
    EXPECT_EQ(DefaultTemplateName("9FFB72248A860400"), "HV248A10");
    EXPECT_EQ(DefaultTemplateName("9FFB7223"), "");
    EXPECT_EQ(TemplatePrefix("FF222010[1]"), "FF222010");
    EXPECT_EQ(TemplatePrefix("HV234510"), "HV234510");
    EXPECT_EQ(TemplatePrefix("[x]"), "");
}

}  // namespace
}  // namespace tavex::lns::sim::test

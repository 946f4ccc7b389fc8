/*
 * Calls RegisterCommands directly on a command table filled by hand and checks the templates,
 * component applications and message boxes that result. Each test writes the interface files or
 * templates it needs, sets the table, scripts the answers to the boxes and then runs the
 * registration, so the answers must be in place before the call. The failure tests use a remote
 * server, a missing interface file or an injected fault, and look at both the message and what is
 * left in the network.
 */
#include <gtest/gtest.h>

#include "plugin/plugin_identity.h"
#include "plugin/registration/register_commands.h"
#include "plugin/registration/registration_texts.h"
#include "registration_fixture.h"

namespace tavex::plugin::registration::test::register_commands {
namespace {

// The program ID that goes with HV222010 throughout these tests.
constexpr const char* kId = "9FFB722220860400";

// Name and description are the same for every record, so two records differ only in program ID,
// device name, command and object class. The defaults 13 and 7 are the usual pair here.
CommandRecord Record(const std::string& programId, const std::string& name, std::int32_t command = 13,
                     std::int32_t objectClass = 7) {
    CommandRecord r = MakeCommandRecord(programId, name, "Configure Halvorn tavex QZ device",
                                        "Plug-in used to configure tavex QZ device");
    r.CommandId = command;
    r.ObjectClassId = objectClass;
    return r;
}

// Selects by ProgId and not by name, because another plug-in's application may carry exactly the
// same name.
std::vector<std::shared_ptr<lns::ComponentApp>> OwnApps(const lns::ComponentApps& apps) {
    std::vector<std::shared_ptr<lns::ComponentApp>> own;
    for (const auto& app : apps.Items())
        if (app->ProgId() == kProgId) own.push_back(app);
    return own;
}

class RegisterCommandsTest : public RegistrationTest {};

TEST_F(RegisterCommandsTest, OneProgramIdImportsItsTemplateOnceAndAddsOneAppPerCommandAndClass) {
    WriteXif(importDir / "HV222010.XIF", kId);
    // The first two records are equal, as 13 and 7 are the defaults. Three records therefore give
    // two applications, one for command 13 and one for command 14.
    SetTable({Record(kId, "HV222010"), Record(kId, "HV222010", 13, 7), Record(kId, "HV222010", 14, 7)});
    ASSERT_TRUE(RegisterCommands(States()));
    ASSERT_EQ(Templates()->Count(), 1);
    auto tmpl = Templates()->ItemByProgramId(kId);
    EXPECT_EQ(tmpl->Name(), "HV222010");
    // The .XFB beside the .XIF shows that the interface file was converted on the way to the
    // import.
    EXPECT_TRUE(std::filesystem::exists(importDir / "HV222010.XFB"));
    auto apps = tmpl->ComponentApps();
    ASSERT_EQ(apps->Count(), 2);
    for (const auto& app : apps->Items()) {
        EXPECT_EQ(app->ProgId(), kProgId);
        EXPECT_EQ(app->Name(), "Configure Halvorn tavex QZ device");
        EXPECT_EQ(app->Description(), "Plug-in used to configure tavex QZ device");
        EXPECT_EQ(app->Version(), "1.1.13");
        EXPECT_EQ(app->ManufacturerId(), "1047410");
        EXPECT_EQ(app->ObjectClass(), 7);
        EXPECT_FALSE(app->Default());
    }
    // Items count from 1 and follow the order of the table.
    EXPECT_EQ(apps->Item(1)->Command(), 13);
    EXPECT_EQ(apps->Item(2)->Command(), 14);
    EXPECT_TRUE(home.Ui().shown.empty()) << home.Ui().shown.front().text;

    // A second run updates in place.
    ASSERT_TRUE(RegisterCommands(States()));
    // The template is found by its program ID and the applications by command and class, so the
    // counts stay at 1 and 2.
    EXPECT_EQ(Templates()->Count(), 1);
    EXPECT_EQ(tmpl->ComponentApps()->Count(), 2);
}

TEST_F(RegisterCommandsTest, AnotherPlugInsAppOfTheSameNameIsLeftAlone) {
    lns::sim::GenerateDevice(*system, "Sub", "Dev", kId);
    auto tmpl = Templates()->ItemByProgramId(kId);
    // Agrees with our record in name, command and object class and differs only in the ProgId, so
    // an update that searched by name would overwrite it.
    auto foreign = tmpl->ComponentApps()->Add("Configure Halvorn tavex QZ device", "Other.PlugIn", 7);
    foreign->SetCommand(13);
    foreign->SetDefault(true);
    auto record = Record(kId, "HV222010");
    // Set on the first record only; the second keeps what MakeCommandRecord gives it.
    record.AskDefault = -1;
    SetTable({record, Record("9FFB722345860400", "HV234510")});
    lns::sim::GenerateDevice(*system, "Sub", "Dev2", "9FFB722345860400");
    // One answer for two records: the second template must take over the Yes without showing
    // another box.
    home.Ui().answers = {tavex::ui::Answer::Yes};
    ASSERT_TRUE(RegisterCommands(States()));

    ASSERT_EQ(home.Ui().shown.size(), 1u) << "one question per AppName, on every template";
    EXPECT_EQ(home.Ui().shown[0].text,
              "Do you wish to make Configure the default action for HV222010 devices?");
    EXPECT_EQ(home.Ui().shown[0].title, "KRB_TAVEX");
    auto apps = tmpl->ComponentApps();
    // The two are the other plug-in's application and ours.
    ASSERT_EQ(apps->Count(), 2) << "both records share one command and class: one application";
    EXPECT_EQ(foreign->ProgId(), "Other.PlugIn");
    EXPECT_EQ(foreign->Name(), "Configure Halvorn tavex QZ device");
    EXPECT_FALSE(foreign->Default()) << "our default clears the other plug-in's";
    for (const auto& own : OwnApps(*apps)) {
        EXPECT_EQ(own->Name(), "Configure Halvorn tavex QZ device");
        EXPECT_TRUE(own->Default());
    }
    for (const auto& own : OwnApps(*Templates()->ItemByProgramId("9FFB722345860400")->ComponentApps()))
        EXPECT_TRUE(own->Default()) << "the remembered answer";
}

TEST_F(RegisterCommandsTest, ARemoteClientCannotAddATemplate) {
    WriteXif(importDir / "HV222010.XIF", kId);
    server->SetRemote(true);
    SetTable({Record(kId, "HV222010")});
    home.Ui().answers = {tavex::ui::Answer::Ok};
    EXPECT_FALSE(RegisterCommands(States()));
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    const std::string& text = home.Ui().shown[0].text;
    // The expected ending is 38 characters long: the line break counts 2 and the sentence 36. Only
    // the end is compared, as other text comes before it.
    EXPECT_EQ(text.substr(text.size() - 38), "\r\nRemote client cannot add a template.");
    EXPECT_EQ(home.Ui().shown[0].title, "KRB_TAVEX - LNS-Plug-In");
    EXPECT_EQ(Templates()->Count(), 0);
    EXPECT_TRUE(catalogResources.RemoteClient);
}

// With no interface file in the import folder the run opens one file dialog. No file comes back
// from it, so the run ends with a message and adds no template.
TEST_F(RegisterCommandsTest, StopsWhenNoInterfaceFileIsFoundOrChosen) {
    SetTable({Record(kId, "HV222010")});
    home.Ui().answers = {tavex::ui::Answer::Ok};
    EXPECT_FALSE(RegisterCommands(States()));
    ASSERT_EQ(home.Ui().fileDialogs.size(), 1u);
    const std::string& text = home.Ui().shown.back().text;
    EXPECT_NE(text.find("\r\nUnable to find XIF file / create a template."), std::string::npos);
    EXPECT_EQ(Templates()->Count(), 0);
}

TEST_F(RegisterCommandsTest, ATakenTemplateNameGetsANumber) {
    // Both names are taken by templates with other program IDs, so the registration finds none for
    // kId and has to add one under a free name.
    Templates()->Add("HV222010", std::string("9FFB720000000000"));
    Templates()->Add("HV222010 (1)", std::string("9FFB720000000001"));
    // The plain name and "(1)" are in use, which makes "(2)" the first free one. The call only
    // works out the name and reserves nothing, so the registration below arrives at "(2)" again.
    EXPECT_EQ(MakeUniqueTemplateName("HV222010", *Templates()), "HV222010 (2)");
    EXPECT_EQ(MakeUniqueTemplateName("HV999910", *Templates()), "HV999910");
    WriteXif(importDir / "HV222010.XIF", kId);
    SetTable({Record(kId, "HV222010")});
    ASSERT_TRUE(RegisterCommands(States()));
    EXPECT_EQ(Templates()->ItemByProgramId(kId)->Name(), "HV222010 (2)");
}

// Each kind of platform write fails once, with the template missing (its add and import come first)
// and present (the application's add and field writes come first): the run reports the failure,
// leaves no half-made template, and a run afterwards registers everything exactly once.
TEST_F(RegisterCommandsTest, AFailedWriteIsReportedAndARunAfterwardsCompletesIt) {
    WriteXif(importDir / "HV222010.XIF", kId);
    for (const bool templatePresent : {false, true}) {
        for (lns::FaultOperation op :
             {lns::FaultOperation::Add, lns::FaultOperation::Import, lns::FaultOperation::Write}) {
            SCOPED_TRACE(std::string(lns::FaultOperationName(op)) +
                         (templatePresent ? ", template present" : ""));
            // Clears what the previous of the six cases left, so each one starts from a known set
            // of templates.
            for (const auto& t : Templates()->Items()) Templates()->Remove(t->Name());
            if (templatePresent) Templates()->Add("HV222010", std::string(kId));
            SetTable({Record(kId, "HV222010"), Record(kId, "HV222010", 14, 7)});
            home.Ui().shown.clear();
            // Three answers are enough for the boxes a failed run may show; those not used are
            // cleared before the second run.
            home.Ui().answers.assign(3, tavex::ui::Answer::Ok);
            server->AddFault({op, "", lns::MakeLnsErrorNumber(4242), 1});
            const bool ok = RegisterCommands(States());
            // With the template present nothing is imported, so the Import fault never fires and
            // the run must succeed. In the other five cases it must report failure.
            const bool fired = !(templatePresent && op == lns::FaultOperation::Import);
            EXPECT_EQ(ok, !fired);
            if (fired) {
                EXPECT_FALSE(home.Ui().shown.empty()) << "a failure is shown";
            }
            for (const auto& t : Templates()->Items())
                EXPECT_EQ(t->ProgramId(), kId) << "no template is left without its interface";
            // In the case without an import the fault is still waiting and would otherwise stay in
            // place for the runs that follow.
            server->ClearFaults();
            home.Ui().answers.clear();
            ASSERT_TRUE(RegisterCommands(States()));
            ASSERT_EQ(Templates()->Count(), 1);
            auto apps = Templates()->ItemByProgramId(kId)->ComponentApps();
            ASSERT_EQ(apps->Count(), 2);
            EXPECT_EQ(apps->Item(1)->Command(), 13);
            EXPECT_EQ(apps->Item(2)->Command(), 14);
            for (const auto& app : apps->Items()) EXPECT_EQ(app->Version(), "1.1.13");
        }
    }
}

TEST_F(RegisterCommandsTest, AFailedApplicationAddEndsWithABoxNamingTheFailure) {
    // With the template already there, the first Add the fault can hit is that of the application.
    Templates()->Add("HV222010", std::string(kId));
    SetTable({Record(kId, "HV222010")});
    server->AddFault({lns::FaultOperation::Add, "", lns::MakeLnsErrorNumber(4242), 1});
    // Two boxes are expected, one from the failed add and one that ends the run.
    home.Ui().answers.assign(2, tavex::ui::Answer::Ok);
    EXPECT_FALSE(RegisterCommands(States()));
    ASSERT_EQ(home.Ui().shown.size(), 2u);
    // The add's own box: the error number directly followed by its description.
    const std::string number = std::to_string(lns::MakeLnsErrorNumber(4242));
    // rfind with position 0 matches only at the start, so this tests for a prefix.
    ASSERT_EQ(home.Ui().shown[0].text.rfind(number + "Injected fault: add on ", 0), 0u)
        << home.Ui().shown[0].text;
    // Without the number only the description is left, and the closing box must begin with that
    // same text.
    const std::string description = home.Ui().shown[0].text.substr(number.size());
    const tavex::ui::MessageBoxRequest& last = home.Ui().shown[1];
    EXPECT_EQ(last.icon, tavex::ui::Icon::Critical);
    EXPECT_EQ(last.text.rfind(description, 0), 0u) << last.text;
    EXPECT_EQ(OwnApps(*Templates()->ItemByProgramId(kId)->ComponentApps()).size(), 0u);
}

}  // namespace
}  // namespace tavex::plugin::registration::test::register_commands

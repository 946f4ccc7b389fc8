/*
 * Exercises rule-driven failures, explicit messages and template import on the object tree that
 * LnsTest builds. A fault rule holds an operation, a path, an error number and an optional count;
 * the tests add one, make a call and read the thrown error through LowWordOf or NumberOf, where 0
 * means that nothing was thrown. Rules sit either on one server, where ClearFaults() drops them,
 * or in the network's database, where other servers over the same network meet them too. The
 * message and import tests install a responder or a hook on the server before the calls that use
 * it.
 */
#include <fstream>

#include "lns_fixture.h"

namespace tavex::lns::test {
namespace {

TEST_F(LnsTest, RuntimeFaultRuleFailsMatchingCallsOnly) {
    auto first = AddProperty("UCPTa", PropertyFormat::Text(), "a");
    auto second = AddProperty("UCPTb", PropertyFormat::Text(), "b");
    server->AddFault({FaultOperation::Write, first->Path(), 0x80040123u});
    // NumberOf compares all 32 bits; LowWordOf would see only 0x0123 of this number.
    EXPECT_EQ(NumberOf([&] { first->SetValue("x"); }), 0x80040123u);
    // Writing through the data point meets the rule as well, although the rule names only the
    // property's path.
    EXPECT_EQ(NumberOf([&] { first->DataPoint(0)->SetValue("x"); }), 0x80040123u);
    // Value() is a read, so the Write rule lets it through and it can show that both refused
    // writes left "a" in place.
    EXPECT_EQ(first->Value(), "a");
    second->SetValue("y");
    EXPECT_EQ(second->Value(), "y");
    server->ClearFaults();
    first->SetValue("x");
    EXPECT_EQ(first->Value(), "x");
}

TEST_F(LnsTest, FaultRuleOnADeviceCoversItsObjectsAndCanFireOnce) {
    auto property = AddProperty("UCPTa", PropertyFormat::Text(), "a");
    // The path is the device's, yet it covers a property of an object below it. The last field is
    // the count: with 1, the first Value() throws 77 and the second returns "a".
    server->AddFault({FaultOperation::Read, device->Path(), MakeLnsErrorNumber(77), 1});
    EXPECT_EQ(LowWordOf([&] { property->Value(); }), 77);
    EXPECT_EQ(property->Value(), "a");
}

TEST_F(LnsTest, EveryOperationCanBeMadeToFail) {
    auto property = AddProperty("UCPTa", PropertyFormat::Text(), "a");
    auto raw = block->ConfigProperties()->AddRaw("UCPTraw", {1, 2});
    // Each operation is paired with a call that meets it. Two of the calls would fail anyway: this
    // test never creates none.xif, and no responder is set for the message. Getting 999 from them
    // shows that the rule is applied before those causes are looked at.
    const std::vector<std::pair<FaultOperation, std::function<void()>>> calls{
        {FaultOperation::Read, [&] { property->Value(); }},
        {FaultOperation::Write, [&] { property->SetValue("b"); }},
        {FaultOperation::RawWrite,
         [&] {
             raw->SetRawValue({3, 4});
         }},
        {FaultOperation::StateWrite, [&] { device->SetState(6); }},
        {FaultOperation::DataPoint, [&] { property->DataPoint(0); }},
        {FaultOperation::TypeChange, [&] { nv->SetSnvtId(81); }},
        {FaultOperation::Add, [&] { device->Extensions()->Add("X"); }},
        {FaultOperation::Remove, [&] { system->Subsystems()->Remove("Sub"); }},
        {FaultOperation::Import, [&] { tmpl->Import(home.Root() / "none.xif"); }},
        {FaultOperation::ExplicitMessage,
         [&] { device->MsgMonitorPoint(0)->SendAndWait(Message(0x20, {0})); }},
        {FaultOperation::Open, [&] { system->Open(); }},
    };
    for (const auto& [operation, call] : calls) {
        server->ClearFaults();
        // An empty path matches whatever object the call is made on. Clearing first leaves one
        // rule at a time, so a 999 can come only from the operation under test, and without a
        // count the rule stays until it is cleared.
        server->AddFault({operation, "", MakeLnsErrorNumber(999)});
        EXPECT_EQ(LowWordOf(call), 999) << FaultOperationName(operation);
    }
    server->ClearFaults();
    // The failed calls must not have done half their work: "Sub" was not removed and the property
    // was not written.
    EXPECT_EQ(system->Subsystems()->Count(), 1);
    EXPECT_EQ(property->Value(), "a");
}

TEST_F(LnsTest, FaultRulesStoredInTheDatabaseApplyAfterReopening) {
    AddProperty("UCPTa", PropertyFormat::Text(), "a");
    // The path is in lower case on purpose, since rules match paths without regard to case.
    network->AddStoredFault({FaultOperation::StateWrite, "net/net/sub/dev", MakeLnsErrorNumber(1026)});
    // This names the system, one level below the network. The network->Open() inside Reopen()
    // therefore does not meet it, and its single firing is left for system->Open().
    network->AddStoredFault({FaultOperation::Open, "Net/Net", MakeLnsErrorNumber(55), 1});
    Reopen();
    EXPECT_EQ(network->StoredFaults().size(), 2u);
    EXPECT_EQ(LowWordOf([&] { device->SetState(12); }), err::kDeviceNotReachable);
    EXPECT_EQ(LowWordOf([&] { system->Open(); }), 55);
    system->Open();
    EXPECT_TRUE(system->IsOpen());
    // The state rule has no count and would go on failing SetState(). Clearing the stored rules
    // works on the open network at once, with no reopening.
    network->ClearStoredFaults();
    device->SetState(12);
    EXPECT_EQ(device->State(), 12);
}

// The device "Dev" as a second server over the same database sees it, the way another process does.
std::shared_ptr<AppDevice> DeviceOfSecondServer(const std::shared_ptr<ObjectServer>& second) {
    second->Open();
    auto network = second->Networks()->Item("Net");
    // Systems() fails with kNotOpen on a closed network, so this has to come before the walk down
    // to the device.
    network->Open();
    return network->Systems()->Item(1)->Subsystems()->Item("Sub")->AppDevices()->Item("Dev");
}

// A stored rule with a count fires that often in all, whichever server meets it, and every later
// opening sees it used up.
TEST_F(LnsTest, StoredRuleFiresItsCountAcrossServers) {
    network->AddStoredFault({FaultOperation::StateWrite, "Net/Net/Sub/Dev", MakeLnsErrorNumber(1026), 2});
    auto second = ObjectServer::Create();
    auto otherDevice = DeviceOfSecondServer(second);

    // Both servers draw on one count: this call takes it from 2 to 1, the next from 1 to 0, and
    // after that writes succeed on either server.
    EXPECT_EQ(LowWordOf([&] { otherDevice->SetState(12); }), err::kDeviceNotReachable);
    EXPECT_EQ(LowWordOf([&] { device->SetState(12); }), err::kDeviceNotReachable);
    EXPECT_EQ(LowWordOf([&] { otherDevice->SetState(12); }), 0);
    EXPECT_EQ(LowWordOf([&] { device->SetState(12); }), 0);

    Reopen();
    // A spent rule is kept in the database with 0 remaining, not deleted, so 0 means used up and
    // not unlimited.
    ASSERT_EQ(network->StoredFaults().size(), 1u);
    EXPECT_EQ(network->StoredFaults()[0].remaining, 0);
    EXPECT_EQ(LowWordOf([&] { device->SetState(4); }), 0);
}

// The tool that keeps the rules works on a server that neither fails on them nor uses them up.
TEST_F(LnsTest, ServerWithStoredRulesOffNeitherMeetsNorUsesThem) {
    network->AddStoredFault({FaultOperation::StateWrite, "", MakeLnsErrorNumber(1026), 1});
    auto tool = ObjectServer::Create();
    // Set before DeviceOfSecondServer() opens the network, so this server works without the stored
    // rules from the start.
    tool->SetStoredFaultsApply(false);
    auto toolDevice = DeviceOfSecondServer(tool);
    EXPECT_EQ(LowWordOf([&] { toolDevice->SetState(12); }), 0);
    EXPECT_EQ(LowWordOf([&] { toolDevice->SetState(12); }), 0);
    // The count was 1. Had either write of the tool used it up, this one would succeed.
    EXPECT_EQ(LowWordOf([&] { device->SetState(12); }), err::kDeviceNotReachable);
    EXPECT_EQ(LowWordOf([&] { device->SetState(12); }), 0);
}

TEST_F(LnsTest, NetworkOpenCanFail) {
    // CreateNetwork() in SetUp() leaves the network open, so it is closed first to give Open()
    // something to do.
    network->Close();
    server->AddFault({FaultOperation::Open, "Net", MakeLnsErrorNumber(42)});
    EXPECT_EQ(LowWordOf([&] { network->Open(); }), 42);
    EXPECT_FALSE(network->IsOpen());
}

TEST(FaultOperationNames, RoundTrip) {
    for (auto op : {FaultOperation::Read, FaultOperation::RawWrite, FaultOperation::ExplicitMessage,
                    FaultOperation::Open})
        EXPECT_EQ(ParseFaultOperation(FaultOperationName(op)), op);
    EXPECT_EQ(ParseFaultOperation("STATE WRITE"), FaultOperation::StateWrite);
    EXPECT_FALSE(ParseFaultOperation("explode").has_value());
    // A rule path covers whole path parts, not leading letters: "Net/Sys" reaches "net/sys/Dev"
    // below it but not its neighbour "Net/System".
    EXPECT_TRUE(FaultPathMatches("Net/Sys", "net/sys/Dev"));
    EXPECT_FALSE(FaultPathMatches("Net/Sys", "Net/System"));
}

// Answers with the request's code plus one and its data behind an extra 0x42 byte, so a reply
// shows that it was made from the request: 0x20 with A501 gives 0x21 with 42A501. The fields
// record how often it was asked and for which device.
class EchoResponder : public MessageResponder {
  public:
    Message Respond(const std::shared_ptr<AppDevice>& device, const Message& request) override {
        ++calls;
        last = device->Name();
        auto data = request.Data();
        data.insert(data.begin(), 0x42);
        return Message(static_cast<std::int16_t>(request.Code() + 1), data);
    }
    int calls = 0;
    std::string last;
};

TEST_F(LnsTest, MessageMonitorPointSendsRequestsToTheResponder) {
    auto point = device->MsgMonitorPoint(0);
    auto request = point->RequestMessage();
    // The point hands out the same request message each time, not a new one per call.
    EXPECT_EQ(request, point->RequestMessage());
    request->SetCode(0x20);
    request->SetDataText("a501");
    EXPECT_EQ(request->DataText(), "A501");
    // No responder is set yet, so nobody can answer.
    EXPECT_EQ(LowWordOf([&] { point->SendAndWait(*request); }), err::kNotReachableByMessage);

    auto responder = std::make_shared<EchoResponder>();
    server->SetMessageResponder(responder);
    auto reply = point->SendAndWait(*request);
    EXPECT_EQ(reply->Code(), 0x21);
    EXPECT_EQ(reply->DataText(), "42A501");
    EXPECT_EQ(responder->last, "Dev");

    device->SetReachable(false);
    EXPECT_EQ(LowWordOf([&] { point->SendAndWait(*request); }), err::kNotReachableByMessage);
    // Still the one call from the successful send: for an unreachable device the responder is not
    // even asked.
    EXPECT_EQ(responder->calls, 1);
    EXPECT_EQ(LowWordOf([&] { device->MsgMonitorPoint(1); }), err::kItemNotFound);
    // "Z" is no hex digit. The text is refused as a whole, so the earlier data stays, including
    // its valid first byte.
    EXPECT_EQ(LowWordOf([&] { request->SetDataText("A5Z1"); }), err::kBadArgument);
    EXPECT_EQ(request->DataText(), "A501");
}

TEST_F(LnsTest, TemplateImportTakesTheProgramIdOfTheInterfaceFile) {
    const auto xif = home.Root() / "dev.xif";
    {
        // The inner block closes the stream, so the text is in the file before Import() reads it.
        std::ofstream out(xif);
        out << "File: dev.xif\nGenerated\n\n9F:FB:72:22:20:86:04:00\n";
    }
    std::shared_ptr<DeviceTemplate> seen;
    server->SetImportHook(
        [&](const std::shared_ptr<DeviceTemplate>& t, const std::filesystem::path&) { seen = t; });
    auto added = system->TemplateLibrary()->DeviceTemplates()->Add("HV222010", 1);
    // Only dev.xif exists. Import() is given the .XFB name, takes the program ID from the .xif
    // file beside it, without the colons, and keeps the path as it was given.
    added->Import(home.Root() / "dev.XFB");
    EXPECT_EQ(added->ProgramId(), "9FFB722220860400");
    EXPECT_EQ(added->XifPath(), (home.Root() / "dev.XFB").string());
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->SameObject(*added));

    {
        std::ofstream out(home.Root() / "bad.xif");
        out << "only\ntwo lines\n";
    }
    // This file ends after two lines, before the fourth line where dev.xif has its program ID.
    // Neither failed import may disturb the ID taken earlier.
    EXPECT_EQ(LowWordOf([&] { added->Import(home.Root() / "bad.xif"); }), err::kImportFailed);
    EXPECT_EQ(LowWordOf([&] { added->Import(home.Root() / "missing.xif"); }), err::kImportFailed);
    EXPECT_EQ(added->ProgramId(), "9FFB722220860400");
}

}  // namespace
}  // namespace tavex::lns::test

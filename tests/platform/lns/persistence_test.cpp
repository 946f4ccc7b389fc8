/*
 * Writes through the fixture's object tree, then checks what the database gives back after a close
 * and reopen, after a writing process is killed, and after rows were damaged with plain SQL.
 * Reopen() is the turning point of those tests: a property is looked up again after it, so its
 * value comes from the file. The last test does not reopen; it checks which writes a server
 * records between StartRecording() and StopRecording().
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <map>

#include "lns_fixture.h"

namespace tavex::lns::test {
namespace {

TEST_F(LnsTest, ChangesSurviveCloseAndReopen) {
    auto property = AddProperty("UCPTpwrUpState", PropertyFormat::Setting(), "SET_OFF 0.0 0.00");
    property->SetValue("SET_STATE 50,0 0,00");
    device->SetState(device_state::kSoftOffline);
    device->SetReachable(false);
    device->SetAttribute("firmware", "2.07");
    block->SetResourceScope(6);
    system->Extensions()->Add("HALVORN_KRB_TAVEX")->SetValue(2, "HV222010");
    nv->NVHubs()->Add("hub");
    Reopen();
    // The lower-case name finds the property added as UCPTpwrUpState, and the value keeps the
    // decimal commas it was written with.
    EXPECT_EQ(block->ConfigProperties()->Item("ucptpwrupstate")->Value(), "SET_STATE 50,0 0,00");
    EXPECT_EQ(device->State(), device_state::kSoftOffline);
    EXPECT_FALSE(device->Reachable());
    EXPECT_EQ(device->Attribute("firmware"), "2.07");
    EXPECT_EQ(device->NeuronId(), "04A1B2C3D4E5");
    EXPECT_EQ(block->ResourceScope(), 6);
    EXPECT_EQ(block->Type(), 23200);
    EXPECT_EQ(system->Extensions()->Item(1)->Value(2), "HV222010");
    EXPECT_TRUE(nv->IsBound());
    EXPECT_TRUE(block->NetworkVariables()->Item(1)->SameObject(*nv));
    EXPECT_TRUE(
        device->DeviceTemplate()->SameObject(*system->TemplateLibrary()->DeviceTemplates()->Item("TPL")));
}

// A child process writes values and reports each success on a pipe; it is killed mid-stream. Every
// reported write must be in the database afterwards.
TEST_F(LnsTest, ReportedWritesSurviveAKilledProcess) {
    constexpr int kProperties = 20;
    for (int i = 0; i < kProperties; ++i)
        AddProperty("P" + std::to_string(i), PropertyFormat::Number(0, 1e8, 0), "0");
    // An SQLite connection must not be carried across fork(), so the network is closed here and
    // the child opens its own server.
    network->Close();

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // No exception may leave this block, or the child would run on as a second copy of the
        // test program.
        try {
            auto ownServer = ObjectServer::Create();
            ownServer->Open();
            auto net = ownServer->Networks()->Item("Net");
            net->Open();
            auto properties = net->Systems()
                                  ->Item(1)
                                  ->Subsystems()
                                  ->Item("Sub")
                                  ->AppDevices()
                                  ->Item("Dev")
                                  ->Interface()
                                  ->LonMarkObjects()
                                  ->Item(1)
                                  ->ConfigProperties();
            for (int i = 1;; ++i) {
                // Cycles through positions 1 to 20: i = 19 goes to position 20, i = 20 to 1, i =
                // 21 to 2.
                properties->Item(i % kProperties + 1)->SetValue(std::to_string(i));
                // The report follows SetValue(), so a number in the pipe stands for a write that
                // had returned.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
            }
        } catch (...) {
            _exit(3);
        }
    }
    // If the parent kept this end open, the read loop after the kill would never see end of file.
    close(fds[1]);
    std::map<int, int> lastReported;  // property position -> last value reported written
    int value = 0;
    int reports = 0;
    while (reports < 200 && read(fds[0], &value, sizeof value) == sizeof value) {
        lastReported[value % kProperties + 1] = value;
        ++reports;
    }
    // Reports still buffered in the pipe count too, so it is drained after the kill. A child that
    // had already exited is not yet reaped, so kill() still succeeds and the status shows its exit
    // code.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    while (read(fds[0], &value, sizeof value) == sizeof value) lastReported[value % kProperties + 1] = value;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);
    ASSERT_GE(reports, 200);

    Reopen();
    auto properties = block->ConfigProperties();
    // The child can die between a write and its report, so a newer value is allowed: position 6,
    // last reported as 205, may hold 225 but nothing lower than 205.
    for (const auto& [position, reported] : lastReported)
        EXPECT_GE(std::stoi(properties->Item(position)->Value()), reported) << "property " << position;
}

// The database may have been edited by other tools: rows that make no sense are left out.
TEST_F(LnsTest, DamagedDatabaseRowsAreLeftOutWhenOpening) {
    auto property = AddProperty("UCPTa", PropertyFormat::Number(0, 10, 0), "5");
    const auto file = network->DatabasePath();
    network->Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // One kind of damage per statement: a parent id without an object, an unknown kind, a number
    // format with reversed bounds and a letter for its decimals, a link to a missing target, and
    // an unknown fault operation.
    const char* damage =
        "INSERT INTO objects(parent, coll, kind, name) VALUES(999999, 'AppDevices', 'device', 'Orphan');"
        "INSERT INTO objects(parent, coll, kind, name) VALUES(0, 'Systems', 'gizmo', 'Odd');"
        "UPDATE attrs SET value = 'number 9 1 x' WHERE key = 'format';"
        "INSERT INTO links(owner, coll, target, pos) VALUES(1, 'NetworkVariables', 424242, 0);"
        "INSERT INTO faults(operation, path, number) VALUES('explode', '', 1);";
    ASSERT_EQ(sqlite3_exec(db, damage, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    Reopen();
    EXPECT_EQ(network->Systems()->Count(), 2);
    EXPECT_EQ(sub->AppDevices()->Count(), 1);
    EXPECT_TRUE(network->StoredFaults().empty());
    // A format that cannot be read shows the stored value as plain text and refuses every write.
    property = block->ConfigProperties()->Item("UCPTa");
    EXPECT_EQ(property->Value(), "5");
    EXPECT_EQ(property->Format().kind, FormatKind::PlainText);
    EXPECT_EQ(LowWordOf([&] { property->SetValue("anything"); }), err::kValueRejected);
    EXPECT_EQ(LowWordOf([&] { property->DataPoint(0)->SetValue("6"); }), err::kValueRejected);
    EXPECT_EQ(property->Value(), "5");
}

TEST_F(LnsTest, RecordingKeepsEveryWriteInOrder) {
    auto a = AddProperty("UCPTa", PropertyFormat::Number(0, 10, 1), "0");
    auto b = AddProperty("UCPTb", PropertyFormat::Setting().Array(2), "");
    auto raw = block->ConfigProperties()->AddRaw("UCPTc", {0, 0, 0, 0});
    server->StartRecording();
    a->SetValue("1,5");
    // Element 1 can be written while the array's value is still empty.
    b->SetElementValue(1, "SET_ON 0.0 0.00");
    raw->SetRawValue({1, 2, 3, 4});
    EXPECT_THROW(a->SetValue("99"), LnsError);  // refused writes are not recorded
    a->DataPoint(0)->SetValue("2");
    device->SetState(device_state::kSoftOffline);
    nv->SetSnvtId(95);
    server->StopRecording();
    a->SetValue("3");

    const auto writes = server->Recorded();
    // Six writes succeeded while recording was on; the refused "99" and the "3" written after the
    // stop are not among them.
    ASSERT_EQ(writes.size(), 6u);
    EXPECT_EQ(writes[0].path, "Net/Net/Sub/Dev/Interface/SWI_1/UCPTa");
    EXPECT_EQ(writes[0].member, "Value");
    EXPECT_EQ(writes[0].value, "1,5");
    EXPECT_EQ(writes[1].member, "ElementValue");
    EXPECT_EQ(writes[1].element, 1);
    // Raw bytes are recorded as their hex text, and the state further down as its number in
    // decimal.
    EXPECT_EQ(writes[2].value, "01 02 03 04");
    EXPECT_EQ(writes[3].member, "DataPoint.Value");
    EXPECT_EQ(writes[4].member, "State");
    EXPECT_EQ(writes[4].value, "12");
    EXPECT_EQ(writes[5].member, "SnvtId");
}

}  // namespace
}  // namespace tavex::lns::test

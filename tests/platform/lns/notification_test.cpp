// The object server's notification event: raised for changes that another client made.
#include "lns_fixture.h"

namespace tavex::lns::test {
namespace {

// Adds a second open server on the same network and counts how often the first server's handler
// runs.
class Notification : public LnsTest {
  protected:
    void SetUp() override {
        LnsTest::SetUp();
        // Added before the second server opens the network, so that the test can find the property
        // there as well.
        AddProperty("UCPTa", PropertyFormat::Number(0, 10, 1), "0");
        server->SetNotificationHandler([this] { ++raised; });
        other = ObjectServer::Create();
        other->Open();
        auto otherNetwork = other->Networks()->Item("Net");
        otherNetwork->Open();
        otherDevice = otherNetwork->Systems()->Item(1)->Subsystems()->Item("Sub")->AppDevices()->Item("Dev");
    }

    int raised = 0;
    std::shared_ptr<ObjectServer> other;  // a second client of the same network
    std::shared_ptr<AppDevice> otherDevice;
};

TEST_F(Notification, IsRaisedOnceForEachLookThatFindsAnotherClientsChanges) {
    // Neither the set-up's own changes nor the other client's opening counts as news.
    EXPECT_FALSE(server->PollNotifications());
    otherDevice->SetState(device_state::kSoftOffline);
    otherDevice->Interface()->LonMarkObjects()->Item("SWI_1")->ConfigProperties()->Item("UCPTa")->SetValue(
        "5");
    // Two changes lie waiting, yet one look runs the handler once. The look also uses them up, so
    // the next one finds nothing.
    EXPECT_TRUE(server->PollNotifications());
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(server->PollNotifications());
    EXPECT_EQ(raised, 1);
}

TEST_F(Notification, OwnChangesRaiseNothing) {
    device->SetState(device_state::kSoftOffline);
    block->ConfigProperties()->Item("UCPTa")->SetValue("5");
    EXPECT_FALSE(server->PollNotifications());
    EXPECT_EQ(raised, 0);
}

TEST_F(Notification, ChangesOfAnotherProgramAreSeenToo) {
    // The second server stands for the other process; the change reaches this one through the file.
    other->Close();
    // This replaces the server, and the handler set in SetUp() stays with the old one. Without the
    // next line raised would remain 0.
    Reopen();
    server->SetNotificationHandler([this] { ++raised; });
    auto writer = ObjectServer::Create();
    writer->Open();
    auto writerNetwork = writer->Networks()->Item("Net");
    writerNetwork->Open();
    writerNetwork->Systems()->Item(1)->Subsystems()->Item("Sub")->AppDevices()->Item("Dev")->SetCommissioned(
        false);
    // The writer is closed before the look, so the change has to be found in the database and not
    // in a live client.
    writerNetwork->Close();
    EXPECT_TRUE(server->PollNotifications());
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace tavex::lns::test

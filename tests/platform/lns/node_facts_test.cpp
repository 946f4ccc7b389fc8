// What LNS keeps of a device as a node, as the node panel reads it.
#include <functional>
#include <iterator>

#include "lns_fixture.h"

namespace tavex::lns::test {
namespace {

TEST_F(LnsTest, NodeFactsAreStoredAndReadBackAfterReopening) {
    // 0 is what a device without an address reports; SetSubnetId() itself refuses it.
    EXPECT_EQ(device->SubnetId(), 0);
    EXPECT_EQ(device->PendingNeuronId(), "04A1B2C3D4E5");  // follows the Neuron ID until set
    device->SetSubnetId(2);
    device->SetNodeId(9);
    // Differs from the Neuron ID in its last digit, so the value read back cannot be the fallback.
    device->SetPendingNeuronId("04A1B2C3D4E6");
    device->SetDescription("East <wing>");
    device->SetLocation("48656C6C6F");
    device->SetSelfDocumentation("&3.4@0;x");
    tmpl->SetXifPath("/import/TPL.XIF");
    Reopen();
    EXPECT_EQ(device->SubnetId(), 2);
    EXPECT_EQ(device->NodeId(), 9);
    EXPECT_EQ(device->PendingNeuronId(), "04A1B2C3D4E6");
    EXPECT_EQ(device->Description(), "East <wing>");
    EXPECT_EQ(device->Location(), "48656C6C6F");
    EXPECT_EQ(device->SelfDocumentation(), "&3.4@0;x");
    // Reopen() does not renew tmpl, so the template is reached through the new device.
    EXPECT_EQ(device->DeviceTemplate()->XifPath(), "/import/TPL.XIF");
}

TEST_F(LnsTest, AddressOutsideItsRangeIsRefused) {
    // A valid value first, so the end of the test can show that the refused 0 and 256 left it
    // alone.
    device->SetSubnetId(4);
    EXPECT_THROW(device->SetSubnetId(0), LnsError);
    EXPECT_THROW(device->SetSubnetId(256), LnsError);
    EXPECT_THROW(device->SetNodeId(128), LnsError);
    EXPECT_EQ(device->SubnetId(), 4);
}

// A read fault on one member fails that member only; one on the device fails all of them.
TEST_F(LnsTest, EveryNodeFactCanBeMadeToFailOnItsOwn) {
    const std::string path = device->Path();
    // The first six reads stand in the same order as members below, since the loop pairs them by
    // index. The seventh belongs to the template.
    const std::function<void()> reads[] = {
        [&] { device->SubnetId(); },
        [&] { device->NodeId(); },
        [&] { device->PendingNeuronId(); },
        [&] { device->Description(); },
        [&] { device->Location(); },
        [&] { device->SelfDocumentation(); },
        [&] { device->DeviceTemplate()->XifPath(); },
    };
    const std::string members[] = {"SubnetId",    "NodeId",   "PendingNeuronId",
                                   "Description", "Location", "SelfDocumentation"};
    for (std::size_t i = 0; i < std::size(reads); ++i) {
        // Index 6 lies past the six members and selects the template's XifPath.
        const std::string target =
            i < std::size(members) ? path + "/" + members[i] : tmpl->Path() + "/XifPath";
        SCOPED_TRACE(target);
        server->ClearFaults();
        server->AddFault({FaultOperation::Read, target, MakeLnsErrorNumber(1026)});
        // Caught by hand instead of with EXPECT_THROW, so that the error code can be checked too.
        try {
            reads[i]();
            ADD_FAILURE() << "no failure";
        } catch (const LnsError& e) {
            EXPECT_EQ(e.Code(), 1026);
        }
        // With the rule still in force, the six other reads must succeed.
        for (std::size_t j = 0; j < std::size(reads); ++j)
            if (j != i) {
                EXPECT_NO_THROW(reads[j]()) << j;
            }
    }
    server->ClearFaults();
    server->AddFault({FaultOperation::Read, path, MakeLnsErrorNumber(4321)});
    // Only the six members are tried: the template's path does not lie under the device's, so the
    // rule does not cover XifPath.
    for (std::size_t i = 0; i < std::size(members); ++i) EXPECT_THROW(reads[i](), LnsError) << i;
}

}  // namespace
}  // namespace tavex::lns::test

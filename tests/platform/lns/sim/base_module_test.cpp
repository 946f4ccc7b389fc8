// The simulated base module answers the device service protocol from the state kept with the device.
#include <gtest/gtest.h>

#include "platform/lns/sim/base_module_responder.h"
#include "platform/lns/sim/base_module_state.h"
#include "sim_network.h"

namespace tavex::lns::sim::test {
namespace {

class BaseModule : public SimNetwork {
  protected:
    // The base SetUp has to run first, since server is used on the very next line. The responder
    // is installed before the device is generated, so the requests sent by Ask meet it from the
    // start.
    void SetUp() override {
        SimNetwork::SetUp();
        server->SetMessageResponder(MakeBaseModuleResponder());
        device = Generate("9FFB722345860400");
    }
    // "code:data" of the reply, or "error <low word>".
    std::string Ask(int code, const std::string& data) {
        auto point = device->MsgMonitorPoint(0);
        auto request = point->RequestMessage();
        request->SetCode(static_cast<std::int16_t>(code));
        request->SetDataText(data);
        // A failed send is turned into text too, so one table of expected strings can hold replies
        // and failures side by side.
        try {
            auto reply = point->SendAndWait(*request);
            char head[8];
            // The mask keeps the low byte of the code, so the head is two hexadecimal digits and a
            // colon: 0x3F gives "3F:".
            std::snprintf(head, sizeof head, "%02X:", reply->Code() & 0xFF);
            return head + reply->DataText();
        } catch (const lns::LnsError& e) {
            return "error " + std::to_string(e.Code());
        }
    }
    std::shared_ptr<lns::AppDevice> device;
};

// The order of the requests matters. The first "A500" read ends in FFFFFFFF, the "A502" request
// writes 01000203, and the second read has to end in those four bytes.
TEST_F(BaseModule, AnswersEveryRequestOfAChannel) {
    EXPECT_EQ(Ask(0x20, "00"), "20:A501");
    EXPECT_EQ(Ask(0x24, "A5"), "24:A51203");
    EXPECT_EQ(Ask(0x25, "A500"), "25:A52345FFFFFFFF");
    EXPECT_EQ(Ask(0x25, "A501"), "25:A5");
    EXPECT_EQ(Ask(0x25, "A50201000203"), "25:A501000203");
    EXPECT_EQ(Ask(0x25, "A500"), "25:A5234501000203");
    EXPECT_EQ(Ask(0x27, "A5"), "27:A5");
    // Kept with the device, so a reopened network answers the same.
    EXPECT_EQ(ReadBaseModule(*device).OrderBytes, "01000203");

    auto state = ReadBaseModule(*device);
    // The state is read, changed and written back whole, so its other fields stay as they were.
    // With BootOnly set, the reply to 0x24 shrinks from A51203 to A503.
    state.BootOnly = true;
    WriteBaseModule(*device, state);
    EXPECT_EQ(Ask(0x24, "A5"), "24:A503");
}

TEST_F(BaseModule, FailsAsItIsToldForAsOftenAsItIsTold) {
    struct Case {
        BaseModuleFaultKind kind;
        int code;
        const char* data;
        const char* reply;
    } cases[] = {
        {BaseModuleFaultKind::Unreachable, 0x20, "00", "error 18415"},
        {BaseModuleFaultKind::Error, 0x24, "A5", "error 4000"},
        {BaseModuleFaultKind::NoData, 0x24, "A5", "24:"},
        {BaseModuleFaultKind::Short, 0x25, "A500", "25:A5"},
        {BaseModuleFaultKind::WrongCode, 0x20, "00", "30:A501"},
        {BaseModuleFaultKind::WrongEcho, 0x27, "A5", "27:5A"},
        {BaseModuleFaultKind::WrongEcho, 0x25, "A50203020100", "25:A5FFFFFFFF"},
        {BaseModuleFaultKind::StateRefused, 0x20, "00", "3F:"},
        {BaseModuleFaultKind::StaleChannel, 0x20, "00", "26:5A"},
        {BaseModuleFaultKind::NotOpened, 0x20, "00", "20:A500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(FaultKindName(c.kind)));
        BaseModuleFault fault;
        fault.kind = c.kind;
        fault.onCode = c.code;
        fault.times = 1;
        WriteBaseModuleFault(*device, fault);
        // A request of another code is answered normally, and the fault keeps its one firing.
        if (c.code != 0x24) {
            // Code 0x24 is left out because this extra request would then use up the firing
            // itself.
            EXPECT_EQ(Ask(0x24, "A5"), "24:A51203");
        }
        EXPECT_EQ(Ask(c.code, c.data), c.reply);
        EXPECT_EQ(ReadBaseModuleFault(*device).kind, BaseModuleFaultKind::None);
        // The same request sent again must differ from the faulty reply, which shows that a fault
        // with times = 1 is spent after one answer.
        EXPECT_NE(Ask(c.code, c.data), c.reply);
    }
    // The write refused once was stored the second time.
    EXPECT_EQ(ReadBaseModule(*device).OrderBytes, "03020100");
}

}  // namespace
}  // namespace tavex::lns::sim::test

#include "service/download/service_message_exchange.h"
#include "service/message_fields.h"
#include "support/program_states.h"

#include "service_fixture.h"

namespace tavex::service::test {
namespace {

class DownloadPort : public ServiceTest {};

// The firmware download speaks to the device through the same transaction as the other procedures.
TEST_F(DownloadPort, CarriesTheDownloadsRequestsOverTheSharedTransaction) {
    download::ServiceMessageExchange port(tavex::test::Service(), device);
    std::int32_t number = -1;
    std::string description = "x";
    ASSERT_TRUE(port.SetUpMessagePoint(number, description));
    EXPECT_EQ(number, 0);
    std::int16_t code = 0;
    std::string data;
    ASSERT_TRUE(port.ExchangeMessage(0x20, "00", code, data, number, description));
    EXPECT_EQ(code, 0x20);
    EXPECT_EQ(data, "A501");
    EXPECT_EQ(tavex::test::Service().ReplyMessage->DataText(), "A501");

    Fail(lns::sim::BaseModuleFaultKind::Unreachable);
    EXPECT_FALSE(port.ExchangeMessage(0x21, "A500", code, data, number, description));
    EXPECT_EQ(LowWord(number), kNotReachableByMessage);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(data, "");

    download::ServiceMessageExchange none(tavex::test::Service(), nullptr);
    EXPECT_FALSE(none.SetUpMessagePoint(number, description));
    EXPECT_FALSE(port.ExchangeMessage(0x20, "00", code, data, number, description))
        << "no message point is left";
}

}  // namespace
}  // namespace tavex::service::test

#include <gtest/gtest.h>

#include "service/exchange_message.h"
#include "service/message_fields.h"
#include "service/service_state.h"

namespace tavex::service {
namespace {

TEST(MessageFields, NumbersAndBytesAreWrittenAsTheDeviceReadsThem) {
    struct Case {
        std::int32_t value;
        int width;
        const char* text;
    } cases[] = {{7, 4, "0007"}, {12345, 4, "2345"}, {0, 4, "0000"}, {10007, 4, "0007"}, {5, 0, ""}};
    for (const auto& c : cases) EXPECT_EQ(ZeroPadNumber(c.value, c.width), c.text) << c.value;

    EXPECT_EQ(FirstByteText("A51203"), "A5");
    EXPECT_EQ(RestAfterFirstByte("A51203"), "1203");
    EXPECT_EQ(RestAfterFirstByte("A5"), "");
    EXPECT_EQ(RestAfterFirstByte(""), "");
    EXPECT_EQ(ByteValue("A5"), 0xA5);
    EXPECT_EQ(ByteValue(""), 0);
    EXPECT_EQ(ByteValue("Z1"), 0);
    EXPECT_EQ(VersionText("12"), "V1.2");
    EXPECT_EQ(VersionText(""), "V.");
}

TEST(MessageFields, OrdersTravelAsFourBytes) {
    struct Case {
        const char* order;
        const char* bytes;
    } cases[] = {{"1023", "01000203"},
                 {"0123", "FFFFFFFF"},
                 {"FFFF", "FFFFFFFF"},
                 {"ffff", "FFFFFFFF"},
                 {"3210", "03020100"}};
    for (const auto& c : cases) EXPECT_EQ(OrderBytes(c.order), c.bytes) << c.order;

    EXPECT_EQ(OrderFromBytes("01000203"), "1023");
    EXPECT_EQ(OrderFromBytes("FFFFFFFF"), "FFFF");
    EXPECT_EQ(OrderFromBytes("010002"), "102");

    for (const char* readable : {"0123", "FFFF", "ffff", "1023", "3333"})
        EXPECT_TRUE(IsReadableOrder(readable));
    for (const char* unreadable : {"", "012", "01234", "0124", "5012", "F123", "01 2"})
        EXPECT_FALSE(IsReadableOrder(unreadable)) << unreadable;
}

TEST(MessageFields, TheTraceOfAnOpenRunsCodesAndDataTogether) {
    Service().TelegramTrace.clear();
    Exchange open;
    open.code = 0x20;
    open.data = "00";
    open.replyCode = 0x20;
    open.replyData = "A501";
    TraceExchange(open);
    EXPECT_EQ(Service().TelegramTrace, "320032A501\r\n");
    AppendTelegramTrace("36", "A5", "36", "A51203", false);
    EXPECT_EQ(Service().TelegramTrace, "320032A501\r\n36A536A51203");
    Service().TelegramTrace.clear();
}

}  // namespace
}  // namespace tavex::service

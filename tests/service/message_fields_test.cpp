/*
 * Tests the helpers that turn program values into the hex text of device messages and replies back
 * into values: padded numbers, single bytes, module orders, the telegram trace and firmware
 * versions. Most work on their arguments alone. The trace test writes to the shared service state
 * and clears it before and after, while the version test makes a new state for each case.
 */
#include <gtest/gtest.h>

#include <optional>

#include "service/exchange_message.h"
#include "service/message_fields.h"
#include "service/service_state.h"
#include "support/program_states.h"

namespace tavex::service {
namespace {

TEST(MessageFields, NumbersAndBytesAreWrittenAsTheDeviceReadsThem) {
    struct Case {
        std::int32_t value;
        int width;
        const char* text;
    } cases[] = {{7, 4, "0007"}, {12345, 4, "2345"}, {0, 4, "0000"}, {10007, 4, "0007"}, {5, 0, ""}};
    for (const auto& c : cases) EXPECT_EQ(firmware::ZeroPadNumber(c.value, c.width), c.text) << c.value;

    EXPECT_EQ(FirstByteText("A51203"), "A5");
    EXPECT_EQ(RestAfterFirstByte("A51203"), "1203");
    EXPECT_EQ(RestAfterFirstByte("A5"), "");
    EXPECT_EQ(RestAfterFirstByte(""), "");
}

// A reply byte is read whole or not at all: a byte with a character that is no hex digit has no
// value, so that no guessed number goes on as the channel's random number.
TEST(MessageFields, AReplyByteIsReadWholeOrNotAtAll) {
    // An empty text counts as 0 and a single digit as its own value; neither is refused. A blank
    // or a sign is refused, though common number parsers would skip or accept it.
    struct Case {
        const char* digits;
        std::optional<int> value;
    } cases[] = {{"A5", 0xA5}, {"a5", 0xA5}, {"00", 0},  {"", 0},    {"7", 7},
                 {"1G", {}},   {"G1", {}},   {"Z1", {}}, {" 1", {}}, {"-1", {}}};
    for (const auto& c : cases) EXPECT_EQ(ByteValue(c.digits), c.value) << c.digits;
}

// Each digit becomes a byte, so "1023" is sent as 01 00 02 03. The plain order 0123 is sent as
// four FF bytes and comes back as "FFFF", not as "0123". Three bytes give three digits without
// padding, which IsReadableOrder then refuses for the length; repeated digits such as "3333" pass.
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
    tavex::test::Service().TelegramTrace.clear();
    Exchange open;
    open.code = 0x20;
    open.data = "00";
    open.replyCode = 0x20;
    open.replyData = "A501";
    TraceExchange(tavex::test::Service(), open);
    // Codes are written in decimal: 0x20 gives "32", so 32, 00, 32 and A501 run together. The call
    // below passes false and its entry gets no line end.
    EXPECT_EQ(tavex::test::Service().TelegramTrace, "320032A501\r\n");
    AppendTelegramTrace(tavex::test::Service(), "36", "A5", "36", "A51203", false);
    EXPECT_EQ(tavex::test::Service().TelegramTrace, "320032A501\r\n36A536A51203");
    tavex::test::Service().TelegramTrace.clear();
}

// The versions a firmware-information reply carries after its first byte, as every procedure reads them.
TEST(MessageFields, FirmwareVersionsComeFromTheReplysLength) {
    struct Case {
        const char* versions;
        FirmwareReply reply;
        const char* main;
        const char* boot;
    } cases[] = {{"1203", FirmwareReply::Versions, "12", "03"},
                 {"03", FirmwareReply::BootOnly, "00", "03"},
                 {"120", FirmwareReply::Versions, "00", "00"},
                 {"120304", FirmwareReply::Versions, "00", "00"},
                 {"", FirmwareReply::Empty, "AA", "BB"}};
    for (const auto& c : cases) {
        // AA and BB mark values left alone: an empty reply keeps them, while an unexpected length
        // of 3 or 6 digits sets both versions to "00".
        ServiceState state;
        state.MainFirmwareVersion = "AA";
        state.BootFirmwareVersion = "BB";
        EXPECT_EQ(TakeFirmwareVersions(c.versions, state), c.reply) << c.versions;
        EXPECT_EQ(state.MainFirmwareVersion, c.main) << c.versions;
        EXPECT_EQ(state.BootFirmwareVersion, c.boot) << c.versions;
    }
}

}  // namespace
}  // namespace tavex::service

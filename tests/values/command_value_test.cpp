/*
 * Checks the four-byte command value in both directions, plus the helpers that number command
 * entries and split a rotation into bytes. The first byte selects the command, the second holds
 * the setting in half percent, and the last two hold the rotation as a signed big-endian number of
 * fiftieths of a degree. Encoding rounds to whole percent and degrees before scaling; reading
 * scales down and then rounds. Values that do not fit their field give no result instead of
 * wrapping.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "values/command_value.h"
#include "values/rotation_byte.h"

using namespace tavex::values;

TEST(DecodeCommand, ByteTable) {
    struct Case {
        CommandValue bytes;
        CommandCode expected;
    };
    // Codes other than 7 need all four bytes to match, so one changed bit, as in 02 C8 23 29,
    // gives 10. First byte 05 accepts any setting and rotation as 7 except FF 7F FF, which is code
    // 8. The same tail after 02 is code 6, but after 03 it is unknown.
    const Case cases[] = {
        {{0xFE, 0x00, 0x00, 0x00}, 0},  {{0x00, 0x00, 0x00, 0x00}, 1},  {{0x01, 0x00, 0x00, 0x00}, 2},
        {{0x02, 0xC8, 0x23, 0x28}, 3},  {{0x03, 0xC8, 0x23, 0x28}, 4},  {{0x04, 0x00, 0x00, 0x00}, 5},
        {{0x02, 0xFF, 0x7F, 0xFF}, 6},  {{0x05, 0x64, 0x00, 0x00}, 7},  {{0x05, 0x00, 0x00, 0x00}, 7},
        {{0x05, 0xFF, 0x7F, 0xFE}, 7},  {{0x05, 0xFF, 0x7F, 0xFF}, 8},  {{0xFF, 0x00, 0x00, 0x00}, 9},
        {{0x00, 0x00, 0x00, 0x01}, 10}, {{0x02, 0xC8, 0x23, 0x29}, 10}, {{0x03, 0xFF, 0x7F, 0xFF}, 10},
        {{0x06, 0x00, 0x00, 0x00}, 10}, {{0xFD, 0x00, 0x00, 0x00}, 10}, {{0xFE, 0x00, 0x00, 0x01}, 10},
        {{0x04, 0x01, 0x00, 0x00}, 10}, {{0xFF, 0x00, 0x01, 0x00}, 10}, {{0x01, 0xC8, 0x23, 0x28}, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeCommand(c.bytes), c.expected) << std::hex << int(c.bytes[0]) << " " << int(c.bytes[1])
                                                      << " " << int(c.bytes[2]) << " " << int(c.bytes[3]);
    }
}

// Four bytes are the minimum, and a fifth does not disturb the decoding.
TEST(DecodeRawCommand, ShortRawValueGivesNoCodeAndExtraBytesAreIgnored) {
    std::vector<std::uint8_t> shortRaw{0x02, 0xC8, 0x23};
    EXPECT_EQ(DecodeRawCommand(shortRaw), std::nullopt);
    EXPECT_EQ(DecodeRawCommand({}), std::nullopt);
    std::vector<std::uint8_t> longRaw{0x02, 0xC8, 0x23, 0x28, 0x99};
    EXPECT_EQ(DecodeRawCommand(longRaw), kCommandDown);
}

TEST(EncodeCommand, ValueCommandBytes) {
    // First byte 06 matches no known command, so device bytes leaking into a value command would
    // show up in the result.
    const CommandValue device{0x06, 0x00, 0x00, 0x00};
    struct Case {
        const char* setting;
        const char* rotation;
        char separator;
        std::optional<CommandValue> expected;
    };
    // "50" becomes 100 = 0x64, and "-90" becomes -4500 = 0xEE6C. The setting stops at 127 because
    // 128 would need 256 in one byte; the rotation stops at 655 because 656 * 50 = 32800 exceeds
    // 32767.
    const Case cases[] = {
        {"50", "-90", '.', CommandValue{0x05, 0x64, 0xEE, 0x6C}},
        {"100", "180", '.', CommandValue{0x05, 0xC8, 0x23, 0x28}},
        {"100", "-180", '.', CommandValue{0x05, 0xC8, 0xDC, 0xD8}},
        {"50", "-1", '.', CommandValue{0x05, 0x64, 0xFF, 0xCE}},
        {"0", "90", '.', CommandValue{0x05, 0x00, 0x11, 0x94}},
        {"0", "0", '.', CommandValue{0x05, 0x00, 0x00, 0x00}},
        {"12.5", "0", '.', CommandValue{0x05, 24, 0x00, 0x00}},  // half to even
        {"13.5", "0", '.', CommandValue{0x05, 28, 0x00, 0x00}},
        {"12,5", "0", ',', CommandValue{0x05, 24, 0x00, 0x00}},
        {"127", "0", '.', CommandValue{0x05, 254, 0x00, 0x00}},
        {"128", "0", '.', std::nullopt},
        {"-1", "0", '.', std::nullopt},
        {"", "0", '.', std::nullopt},
        {"50", "", '.', std::nullopt},
        {"abc", "0", '.', std::nullopt},
        {"12,5", "0", '.', std::nullopt},  // not a number with "." as separator
        {"50", "656", '.', std::nullopt},  // the rotation field cannot hold it
        {"50", "-656", '.', std::nullopt},
        {"50", "655", '.', CommandValue{0x05, 0x64, 0x7F, 0xEE}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeCommand(kCommandValue, c.setting, c.rotation, c.separator, device), c.expected)
            << c.setting << " / " << c.rotation;
    }
}

TEST(EncodeCommand, FixedCodesIgnoreTheTextsAndDecodeBackToThemselves) {
    // One off from the bytes of kCommandDown and decoded as 10, so only the user defined code can
    // produce them.
    const CommandValue device{0x02, 0xC8, 0x23, 0x29};
    for (CommandCode code = 0; code <= 9; ++code) {
        // The value command needs readable numbers and would return nothing for these texts,
        // failing the assertion below.
        if (code == kCommandValue) continue;
        auto bytes = EncodeCommand(code, "", "junk", '.', device);
        ASSERT_TRUE(bytes) << code;
        EXPECT_EQ(DecodeCommand(*bytes), code);
    }
    EXPECT_EQ(EncodeCommand(kCommandDown, "", "", '.', device), (CommandValue{0x02, 0xC8, 0x23, 0x28}));
    // "user defined" puts back exactly the device's bytes.
    EXPECT_EQ(EncodeCommand(kCommandUserDefined, "", "", '.', device), device);
    // Codes outside the known range give four zero bytes, which themselves decode as code 1.
    EXPECT_EQ(EncodeCommand(11, "", "", '.', device), (CommandValue{0, 0, 0, 0}));
    EXPECT_EQ(EncodeCommand(-1, "", "", '.', device), (CommandValue{0, 0, 0, 0}));
}

// The largest setting byte is 254 and the largest rotation 0x7FEE, so the pattern 05 FF 7F FF,
// which decodes as code 8, is out of reach. Whole percents and degrees must also come back
// unchanged.
TEST(EncodeCommand, ValueCommandNeverReadsBackAsReferenceDrive) {
    const CommandValue device{};
    for (int percent = 0; percent <= 127; ++percent) {
        for (int degrees : {-655, -180, -1, 0, 1, 180, 655}) {
            auto bytes =
                EncodeCommand(kCommandValue, std::to_string(percent), std::to_string(degrees), '.', device);
            ASSERT_TRUE(bytes);
            EXPECT_EQ(DecodeCommand(*bytes), kCommandValue);
            EXPECT_EQ(GetCommandSetting(*bytes), percent);
            EXPECT_EQ(GetCommandRotation(*bytes), degrees);
        }
    }
}

TEST(CommandEntry, SetsAndEvents) {
    struct Case {
        int set;
        int event;
        std::optional<int> entry;
    };
    // Set 0 starts at entry 1 and set 1 at entry 6, so set 1 with event 4 gives 10. Set 2 has the
    // single entry 19 and ignores the event, even -1. Event 5 is refused for set 1, as it would
    // run past its five entries.
    const Case cases[] = {{0, 0, 1},   {0, 4, 5},  {1, 0, 6},   {1, 4, 10}, {2, 3, 19}, {2, 7, 19},
                          {2, -1, 19}, {1, 5, {}}, {0, -1, {}}, {3, 0, {}}, {-1, 0, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(CommandEntryForSet(c.set, c.event), c.entry) << c.set << "/" << c.event;

    EXPECT_EQ(CommandEntryForSetText("ST", 0), 1);
    EXPECT_EQ(CommandEntryForSetText("ND", 4), 10);
    EXPECT_EQ(CommandEntryForSetText("", 5), 19);
    EXPECT_EQ(CommandEntryForSetText("XX", 5), 19);
    // The set text is case-sensitive: "st" does not count as "ST", which gives entry 1 for the
    // same event.
    EXPECT_EQ(CommandEntryForSetText("st", 0), std::nullopt);
    EXPECT_EQ(CommandEntryForSetText("ST", 6), std::nullopt);
}

TEST(CommandReaders, SettingAndRotation) {
    // Halves go to the even percent: byte 3 is 1.5 and gives 2, byte 5 is 2.5 and also gives 2.
    // Byte 255 reads as 128, a percent the encoder refuses.
    const std::pair<std::uint8_t, int> settings[] = {{0, 0},     {1, 0},     {3, 2},    {5, 2},
                                                     {199, 100}, {201, 100}, {255, 128}};
    for (auto [byte, percent] : settings) {
        CommandValue value{0x05, byte, 0, 0};
        EXPECT_EQ(GetCommandSetting(value), percent) << int(byte);
    }
    struct Rotation {
        std::uint8_t high;
        std::uint8_t low;
        int degrees;
    };
    // 0x004B is 75 fiftieths, or 1.5 degrees, and gives 2; 0xFFB5 mirrors it to -2. The extremes
    // 0x7FFF and 0x8000 are 655.34 and -655.36, so both round to 655 in size.
    const Rotation rotations[] = {{0x23, 0x28, 180}, {0xDC, 0xD8, -180}, {0x00, 0x19, 0},
                                  {0x00, 0x4B, 2},   {0xFF, 0xE7, 0},    {0xFF, 0xB5, -2},
                                  {0x7F, 0xFF, 655}, {0x80, 0x00, -655}, {0xFF, 0xFF, 0}};
    for (const auto& r : rotations) {
        CommandValue value{0x02, 0xC8, r.high, r.low};
        EXPECT_EQ(GetCommandRotation(value), r.degrees) << std::hex << int(r.high) << int(r.low);
    }
    // Each reader asks only for the bytes it uses: the setting needs two, the rotation needs four.
    std::vector<std::uint8_t> one{0x05};
    std::vector<std::uint8_t> three{0x05, 0x64, 0x23};
    EXPECT_EQ(GetCommandSetting(one), std::nullopt);
    EXPECT_EQ(GetCommandSetting(three), 50);
    EXPECT_EQ(GetCommandRotation(three), std::nullopt);
}

TEST(RotationByte, BytesOfTheDegreesText) {
    struct Case {
        const char* degrees;
        const char* part;
        std::optional<std::uint8_t> expected;
    };
    // Unlike the encoder, unreadable text, including "1e9", gives 1 here, and an unknown part name
    // gives 0. Only a readable number that is out of range gives no result. "179.5" is rounded to
    // 180 before scaling: its low byte is 0x28, where 8975 unrounded would give 0x0F.
    const Case cases[] = {
        {"655", "HI", 0x7F},   {"655", "LO", 0xEE}, {"-655", "HI", 0x80}, {"-655", "LO", 0x12},
        {"-1", "HI", 0xFF},    {"-1", "LO", 0xCE},  {"0", "HI", 0x00},    {"0", "LO", 0x00},
        {"", "HI", 1},         {"abc", "LO", 1},    {"90", "hi", 0},      {"90", "", 0},
        {"656", "HI", {}},     {"-700", "LO", {}},  {"1e9", "HI", 1},     {"179.5", "HI", 0x23},
        {"179.5", "LO", 0x28},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RotationByte(c.degrees, c.part, '.'), c.expected) << c.degrees << " " << c.part;
    }
    // Rounding first turns -0.4 into 0; scaled directly it would be -20, with a high byte of 0xFF.
    EXPECT_EQ(RotationByte("-0,4", "HI", ','), 0);
}

/*
 * Tests the way from a firmware hex file to a list of telegrams: the check of a line, the cutting
 * of its record, the reading of a whole text or file, and the checks before a download.
 * ReadHexRecords or ReadHexFile fills an image with records, BuildSendList turns them into the
 * send list, and CheckSendList judges that list and stores the firmware version, so the tests call
 * them in this order. CheckFailedLines judges the number of line errors on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "service/firmware/firmware_file.h"
#include "service/firmware/hex_text.h"
#include "support/hex_file.h"
#include "support/temp_home.h"

namespace tavex::service::firmware {
namespace {

using test::HexBytes;
using test::HexLine;

std::vector<std::string> Texts(const std::vector<Telegram>& list) {
    std::vector<std::string> texts;
    for (const auto& telegram : list) texts.push_back(telegram.Text());
    return texts;
}

// Runs the two steps one after the other: a line that passes loses its first character and its two
// checksum digits, and the rest is cut into telegrams. A line that fails gives an empty list, just
// as a record outside the ranges does, so an empty result does not tell the two apart.
std::vector<std::string> Telegrams(const std::string& line) {
    std::vector<Telegram> list;
    if (CheckHexRecord(line)) AddHexRecord(line.substr(1, line.size() - 3), list);
    return Texts(list);
}

// A telegram from its text: 4 hex digits of address, then the data digits.
Telegram FromText(const std::string& text) {
    Telegram telegram;
    telegram.Address = static_cast<std::uint16_t>(*HexValue(text.substr(0, 4)));
    // Two digits make one byte: "4A00AA" has 6 characters, so (6 - 4) / 2 gives 1. The text needs
    // at least four characters, or the unsigned subtraction would wrap.
    telegram.Bytes = static_cast<std::uint8_t>((text.size() - 4) / 2);
    text.copy(telegram.Digits.data(), text.size() - 4, 4);
    return telegram;
}

std::vector<Telegram> FromTexts(const std::vector<std::string>& texts) {
    std::vector<Telegram> list;
    for (const auto& text : texts) list.push_back(FromText(text));
    return list;
}

TEST(CheckHexRecord, JudgesEveryLine) {
    const std::string good = HexLine(0x4A00, "0A1B2C3D");     // :044A00000A1B2C3D3A
    std::string lowerChecksum = HexLine(0x4A00, "00000001");  // checksum with letters
    // One checksum digit has to be a letter, or the lower-casing below would change nothing and
    // the line would still pass.
    ASSERT_TRUE(std::any_of(lowerChecksum.end() - 2, lowerChecksum.end(), [](char c) { return c >= 'A'; }));
    std::transform(lowerChecksum.end() - 2, lowerChecksum.end(), lowerChecksum.end() - 2, ::tolower);
    std::string lowerData = good;
    // Index 9 is the first data digit, after the colon, two digits of count, four of address and
    // two of type. The two checksum digits at the end stay unchanged.
    std::transform(lowerData.begin() + 9, lowerData.end() - 2, lowerData.begin() + 9, ::tolower);
    struct Case {
        std::string line;
        bool passes;
    };
    // Letter case matters in the checksum but not in the data. The spliced lines replace one byte
    // by position: characters 9 and 10 are the first data byte, 11 and 12 the second.
    const Case cases[] = {
        {":00000001FF", true},
        {good, true},
        {lowerData, true},
        {lowerChecksum, false},
        {good.substr(0, 9) + "0G" + good.substr(11), false},     // a data byte that is no hex
        {good.substr(0, 11) + " A" + good.substr(13), false},    // a blank in the data
        {good.substr(0, good.size() - 2) + "3G", false},         // a checksum that is no hex
        {good.substr(0, good.size() - 2) + "3B", false},         // a wrong checksum
        {HexLine(0x4A00, "0A1B2C").replace(1, 2, "04"), false},  // count 4, three bytes
        {"X" + good.substr(1), true},                            // the first character is not looked at
        {":0", false},
        {"", false},
        {":000000G1FF", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckHexRecord(c.line), c.passes) << c.line;
}

// The boundary cases fix two address ranges, 4A00 to F3FF and FFE0 to FFFF, and at most 8 data
// bytes for a telegram. Eight bytes from 49FC lose the four below 4A00, so the telegram starts at
// 4A00 with the fifth byte. Sixteen bytes from FFF8 keep the first 8; the rest do not wrap round
// to 0000.
TEST(AddHexRecord, CutsRecordsIntoTelegramsInsideTheRanges) {
    struct Case {
        std::string line;
        std::vector<std::string> telegrams;
    };
    const std::string sixteen = HexBytes(16);
    const Case cases[] = {
        {":00000001FF", {}},
        {HexLine(0xF3F0, sixteen), {"F3F0" + HexBytes(8), "F3F8" + HexBytes(8, 8)}},
        {HexLine(0x4A00, HexBytes(32)),
         {"4A00" + HexBytes(8), "4A08" + HexBytes(8, 8), "4A10" + HexBytes(8, 16), "4A18" + HexBytes(8, 24)}},
        {HexLine(0x4A00, HexBytes(9)), {"4A00" + HexBytes(8), "4A08" + HexBytes(1, 8)}},
        {HexLine(0x49FF, "AA"), {}},
        {HexLine(0x4A00, "AA"), {"4A00AA"}},
        {HexLine(0xF3FF, "AA"), {"F3FFAA"}},
        {HexLine(0xF400, "AA"), {}},
        {HexLine(0xFFDF, "AA"), {}},
        {HexLine(0xFFE0, "AA"), {"FFE0AA"}},
        {HexLine(0xFFFF, "AA"), {"FFFFAA"}},
        {HexLine(0x0000, sixteen), {}},
        // Bytes past a range's end are dropped, also when the record starts inside it.
        {HexLine(0xF3FC, HexBytes(8)), {"F3FC" + HexBytes(4)}},
        {HexLine(0x49FC, HexBytes(8)), {"4A00" + HexBytes(4, 4)}},
        {HexLine(0xFFDC, HexBytes(8)), {"FFE0" + HexBytes(4, 4)}},
        {HexLine(0xFFF8, sixteen), {"FFF8" + HexBytes(8)}},
        {HexLine(0xF3F8, HexBytes(24)), {"F3F8" + HexBytes(8)}},
        {HexLine(0x4A00, "abcdef"), {"4A00abcdef"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Telegrams(c.line), c.telegrams) << c.line;
}

// The bodies come without colon and checksum. They share one list, so the last check shows that no
// refused body left a telegram behind.
TEST(AddHexRecord, RefusesMalformedBodies) {
    std::vector<Telegram> list;
    for (const char* body : {"", "01", "014A00", "014A00zz", "G14A0000AA", "xx"})
        EXPECT_FALSE(AddHexRecord(body, list)) << body;
    EXPECT_TRUE(list.empty());
}

TEST(ReadHexRecords, CountsLinesAndErrors) {
    std::string text;
    for (int i = 0; i < 120; ++i) {
        std::string line = HexLine(0x4A00 + 16 * i, HexBytes(16, i));
        // A last digit of 0 becomes 1 and any other becomes 0, so the checksum is sure to change.
        if (i == 5 || i == 60 || i == 119) line.back() = line.back() == '0' ? '1' : '0';
        text += line + "\n";
    }
    const auto read = ReadHexRecords(text);
    EXPECT_EQ(ReadSummary(read.linesRead, read.lineErrors), "Read: 120 / Errors: 3 / OK: 117");
    EXPECT_FALSE(read.error);
    // The records end at the last line that passed; failed lines leave empty entries.
    ASSERT_EQ(read.image.HexRecords.size(), 119u);
    EXPECT_EQ(read.image.HexRecords[5], "");
    EXPECT_EQ(read.image.HexRecords[6], HexLine(0x4A00 + 96, HexBytes(16, 6)).substr(1, 40));
}

TEST(ReadHexRecords, ReadsAFirmwareFileWithEitherLineEnd) {
    for (const char* lineEnd : {"\n", "\r\n"}) {
        auto read = ReadHexRecords(test::FirmwareText(64, "12", lineEnd));
        EXPECT_EQ(read.lineErrors, 0) << "line end " << (lineEnd[0] == '\r' ? "CR LF" : "LF");
        EXPECT_EQ(read.linesRead, 4 + 1 + 6);
        BuildSendList(read.image);
        const auto check = CheckSendList(read.image);
        EXPECT_TRUE(check.ok) << check.text;
        EXPECT_EQ(read.image.FileFirmwareVersion, "12");
        // 64 bytes at 8 to a telegram give 8 entries, so the version entry follows at index 8,
        // counted from 0. The 10 to send are these 8 and the next 2, without the 5 at the end.
        EXPECT_EQ(read.image.SendList.size(), 8u + 2 + 5);
        EXPECT_EQ(read.image.VersionRecordIndex, 8);
        EXPECT_EQ(TelegramsToSend(read.image), 10u);
    }
}

// An empty line and one too short to split both stop the reading, count as one error and keep the
// record read before. An empty line leaves its number, counted from 1, in emptyLine, while ":0"
// sets error. The third line is valid, so reading on would show as a second record.
TEST(ReadHexRecords, StopsAtALineTooShortToSplit) {
    for (const char* line : {"", "\r", ":0"}) {
        SCOPED_TRACE(testing::PrintToString(line));
        const std::string text = HexLine(0x4A00, "AA") + "\n" + line + "\n" + HexLine(0x4A01, "BB") + "\n";
        const auto read = ReadHexRecords(text);
        EXPECT_TRUE(read.Stopped());
        // For the empty string line[0] is the terminating zero, so the test holds for "" and "\r"
        // alike.
        const bool empty = line[0] != ':';
        EXPECT_EQ(read.emptyLine, empty ? 2 : 0);
        EXPECT_EQ(read.error.has_value(), !empty);
        EXPECT_EQ(read.linesRead, 2);
        EXPECT_EQ(read.lineErrors, 1);
        ASSERT_EQ(read.image.HexRecords.size(), 1u);
        EXPECT_EQ(read.image.HexRecords[0], "014A0000AA");
    }
}

TEST(ReadHexFile, ReadsFromDiskAndSaysWhatFailed) {
    test::TempHome home;
    const auto file = home.Root() / "fw.a43";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // it is read.
    std::ofstream(file, std::ios::binary) << test::FirmwareText(32);
    auto read = ReadHexFile(file);
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.lineErrors, 0);
    const auto missing = ReadHexFile(home.Root() / "none.a43");
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.linesRead, 0);
}

// Feeds lists straight to CheckSendList, without a hex text. The version is the first data byte at
// F3F0, so F3F012AABB gives "12", and of two such entries the later one counts. The case named
// "wrong end" passes: its additional FFFE004A stands before the proper end entries, and the
// refusal for a wrong end is tested after the loop.
TEST(CheckSendList, ReportsTheFirstRuleThatFails) {
    struct Case {
        const char* name;
        std::vector<std::string> list;
        bool ok;
        std::string text;
        std::string version;
    };
    const std::vector<std::string> ends(std::begin(kEndEntries), std::end(kEndEntries));
    auto with = [&](std::vector<std::string> head) {
        head.insert(head.end(), ends.begin(), ends.end());
        return head;
    };
    const Case cases[] = {
        {"six entries",
         {"F3F012", "4A00AA", "FFE2004E", "FFEA004B", "FFF0E04AC04AA04A", "FFF8004C"},
         false,
         "No send data. Download cannot be continued!",
         ""},
        {"no version", with({"4A00AA", "4A01BB"}), false,
         "No version information. Download cannot be continued", ""},
        {"version FF", with({"F3F0FF", "4A00AA"}), false,
         "Version information incorrect. Download cannot be continued", ""},
        {"version 00", with({"F3F000", "4A00AA"}), false,
         "Version information incorrect. Download cannot be continued", ""},
        {"wrong end", with({"F3F012", "4A00AA", "FFFE004A"}), true, "", "12"},
        {"later version wins", with({"F3F011", "F3F023"}), true, "", "23"},
        {"good", with({"F3F012AABB", "4A00AA"}), true, "", "12"},
    };
    for (const auto& c : cases) {
        FirmwareImage image;
        image.SendList = FromTexts(c.list);
        const auto check = CheckSendList(image);
        EXPECT_EQ(check.ok, c.ok) << c.name;
        EXPECT_EQ(check.text, c.text) << c.name;
        if (c.ok) {
            EXPECT_EQ(image.FileFirmwareVersion, c.version) << c.name;
        }
    }
    FirmwareImage broken;
    broken.SendList = FromTexts(with({"F3F012", "4A00AA"}));
    // The new entry differs from the FFF0 entry of the first case in its last digit alone, B
    // instead of A, and that is enough for the refusal.
    broken.SendList[broken.SendList.size() - 3] = FromText("FFF0E04AC04AA04B");
    EXPECT_EQ(CheckSendList(broken).text, "File contains wrong end identifier. Download cannot be continued");
    EXPECT_EQ(CheckSendList(broken).title, "File not valid");
}

TEST(CheckFailedLines, RefusesAFileWithAnyFailedLine) {
    EXPECT_TRUE(CheckFailedLines(0).ok);
    const auto one = CheckFailedLines(1);
    EXPECT_FALSE(one.ok);
    EXPECT_EQ(one.text, "1 line of the Hex file failed its check. Download cannot be continued!");
    EXPECT_EQ(one.title, "File not valid");
    EXPECT_EQ(CheckFailedLines(3).text,
              "3 lines of the Hex file failed their check. Download cannot be continued!");
}

// Copies of an image keep their records: they share the file's text.
TEST(ReadHexRecords, CopiesOfTheImageKeepTheirRecords) {
    FirmwareImage copy;
    {
        // The reading is destroyed at the end of this block, before the copy is used. Records
        // pointing into memory that the reading alone owned would dangle in BuildSendList.
        auto read = ReadHexRecords(test::FirmwareText(32));
        copy = read.image;
    }
    BuildSendList(copy);
    EXPECT_TRUE(CheckSendList(copy).ok);
    EXPECT_EQ(copy.HexRecords[0], HexLine(0x4A00, HexBytes(16)).substr(1, 40));
}

// ZeroPadNumber keeps the last characters of the number's text: 12345 at width 4 becomes "2345",
// and -5 is padded in front of its sign. HexValue wants hex digits from end to end, so an empty
// text or a trailing blank has no value.
TEST(HexText, PadsAndDots) {
    EXPECT_EQ(ZeroPadNumber(7, 4), "0007");
    EXPECT_EQ(ZeroPadNumber(12345, 4), "2345");
    EXPECT_EQ(ZeroPadNumber(0, 4), "0000");
    EXPECT_EQ(ZeroPadNumber(10007, 4), "0007");
    EXPECT_EQ(ZeroPadNumber(-5, 4), "00-5");
    EXPECT_EQ(DottedVersion("12"), "1.2");
    EXPECT_EQ(HexValue("fF"), 255u);
    EXPECT_FALSE(HexValue(""));
    EXPECT_FALSE(HexValue("1 "));
}

}  // namespace
}  // namespace tavex::service::firmware

namespace tavex::service::firmware {
namespace {

std::string DemoText() {
    // Binary mode keeps the CR LF pairs that the tests below look for and cut off.
    std::ifstream in(std::filesystem::path(TAVEX_SOURCE_DIR) / "demo" / "tavexQZ_V13.a43", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Empty lines after the end-of-file record are no lines of the image: the file reads as without them.
TEST(DemoFirmware, EmptyLinesAfterTheEndRecordAreNoLinesOfTheImage) {
    const std::string demo = DemoText();
    ASSERT_TRUE(demo.ends_with(":00000001FF\r\n"));
    for (const char* after : {"\r\n", "\n", "\r", "\r\n\r\n\n", "\r\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(after));
        auto read = ReadHexRecords(demo + after);
        EXPECT_FALSE(read.Stopped());
        EXPECT_EQ(ReadSummary(read.linesRead, read.lineErrors), "Read: 23 / Errors: 0 / OK: 23");
        BuildSendList(read.image);
        EXPECT_TRUE(CheckSendList(read.image).ok);
        EXPECT_EQ(TelegramsToSend(read.image), 34u);
    }
    // Without its line end the end record still closes the file.
    auto bare = ReadHexRecords(demo.substr(0, demo.size() - 2) + "\n\n");
    EXPECT_FALSE(bare.Stopped());
    EXPECT_EQ(bare.linesRead, 23);
}

// An empty line before the end record still ends the reading, and the file is refused.
TEST(DemoFirmware, AnEmptyLineBeforeTheEndRecordStopsTheReading) {
    const std::string demo = DemoText();
    const std::size_t endRecord = demo.rfind(":00000001FF");
    for (const char* empty : {"\r\n", "\n", "\r\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(empty));
        auto read = ReadHexRecords(demo.substr(0, endRecord) + empty + demo.substr(endRecord));
        EXPECT_EQ(read.emptyLine, 23);
        EXPECT_EQ(read.lineErrors, 1);
        EXPECT_FALSE(CheckFailedLines(read.lineErrors).ok);
    }
}

TEST(DemoFirmware, PassesEveryCheck) {
    auto read = ReadHexFile(std::filesystem::path(TAVEX_SOURCE_DIR) / "demo" / "tavexQZ_V13.a43");
    // The message is built only when the assertion fails, so error is dereferenced only when it
    // holds a value.
    ASSERT_FALSE(read.error) << *read.error;
    EXPECT_EQ(read.lineErrors, 0);
    BuildSendList(read.image);
    EXPECT_TRUE(CheckSendList(read.image).ok);
    EXPECT_EQ(read.image.FileFirmwareVersion, "13");
    EXPECT_EQ(TelegramsToSend(read.image), 34u);
}

}  // namespace
}  // namespace tavex::service::firmware

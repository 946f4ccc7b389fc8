/*
 * Writes properties through the fixture's block as a whole value, a single element, a data point
 * or raw bytes, and checks that each way obeys the property's format. A refused value raises
 * kValueRejected and an index outside the array kItemNotFound. In both cases what was stored
 * before must stay, which several tests confirm by reading it again, in part after Reopen().
 */
#include "lns_fixture.h"

namespace tavex::lns::test {
namespace {

struct RefusedWrite {
    const char* what;
    PropertyFormat format;
    // Must itself fit the format, because creating the property checks it.
    std::string initial;
    std::string written;
};

// LnsTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class RefusedWriteTest : public LnsTest, public ::testing::WithParamInterface<RefusedWrite> {};

TEST_P(RefusedWriteTest, IsRefusedAndLeavesTheStoredValue) {
    const auto& c = GetParam();
    auto property = AddProperty("UCPTx", c.format, c.initial);
    EXPECT_EQ(LowWordOf([&] { property->SetValue(c.written); }), err::kValueRejected) << c.what;
    EXPECT_EQ(LowWordOf([&] { property->DataPoint(0)->SetValue(c.written); }), err::kValueRejected) << c.what;
    // Reading after a reopen shows that the refused texts did not reach the database either.
    Reopen();
    EXPECT_EQ(block->ConfigProperties()->Item("UCPTx")->Value(), c.initial) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RefusedWriteTest,
    ::testing::Values(
        RefusedWrite{"malformed setting", PropertyFormat::Setting(), "SET_ON 0.0 0.00", "SET_ON 0 0"},
        RefusedWrite{"out of range", PropertyFormat::Number(0, 100, 1), "50.0", "100.1"},
        RefusedWrite{"too many decimals", PropertyFormat::Number(0, 100, 1), "50.0", "1.25"},
        RefusedWrite{"raw of wrong length", PropertyFormat::Raw(4), "05 64 00 00", "05 64 00"},
        RefusedWrite{"short flag list", PropertyFormat::Flags(16), "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "1 0"},
        RefusedWrite{"array element count", PropertyFormat::Setting().Array(2),
                     "SET_ON 0.0 0.00; SET_OFF 0.0 0.00", "SET_ON 0.0 0.00; SET_OFF"},
        RefusedWrite{"switch word case", PropertyFormat::Switch(), "ST_ON", "st_off"}));

TEST_F(LnsTest, NumbersTakeEitherDecimalMarkAndReadBackAsWritten) {
    auto property = AddProperty("UCPTdelay", PropertyFormat::Number(0, 25.5, 1), "0");
    // The text is stored, not the number: "1,5" keeps its comma and "25" gains no decimal.
    for (const std::string text : {"1,5", "1.5", "25", "0,0"}) {
        property->SetValue(text);
        EXPECT_EQ(property->Value(), text);
        EXPECT_EQ(property->DataPoint(0)->Value(), text);
    }
}

TEST_F(LnsTest, RawPropertyKeepsItsBytesAndDerivesItsText) {
    auto command = block->ConfigProperties()->AddRaw("UCPTcommand", {0x05, 0x64, 0x00, 0x00});
    EXPECT_EQ(command->RawLength(), 4);
    EXPECT_EQ(command->Value(), "05 64 00 00");
    command->SetRawValue({0x05, 0x64, 0xEE, 0x6C});
    EXPECT_EQ(command->Value(), "05 64 EE 6C");
    // The four initial bytes fixed the length, so three are refused.
    EXPECT_EQ(LowWordOf([&] { command->SetRawValue({1, 2, 3}); }), err::kValueRejected);
    command->DataPoint(0)->SetRawValue({0x01, 0x02, 0x03, 0x04});
    Reopen();
    command = block->ConfigProperties()->Item("UCPTcommand");
    EXPECT_EQ(command->RawValue(), (std::vector<std::uint8_t>{0x01, 0x02, 0x03, 0x04}));
    // Raw bytes belong to raw properties only.
    auto text = AddProperty("UCPTname", PropertyFormat::Text(), "abc");
    EXPECT_EQ(text->RawLength(), 3);
    // Three bytes match the length of "abc", so it is the kind of property that refuses them, not
    // the count.
    EXPECT_EQ(LowWordOf([&] { text->SetRawValue({1, 2, 3}); }), err::kValueRejected);
}

TEST_F(LnsTest, ArrayElementsCountFromZeroAndJoinIntoTheWholeValue) {
    auto scenes = AddProperty("UCPTdevScene", PropertyFormat::Setting().Array(3),
                              "SET_OFF 0.0 0.00; SET_ON 0.0 0.00; SET_NUL 0.0 0.00");
    EXPECT_EQ(scenes->ElementCount(), 3);
    EXPECT_EQ(scenes->SecondCount(), 3);
    EXPECT_EQ(scenes->ElementValue(2), "SET_NUL 0.0 0.00");
    scenes->SetElementValue(1, "SET_STATE 50,0 0,00");
    scenes->DataPoint(0)->SetValue("SET_STATE 20.0 0.00");
    // Elements are joined with "; " and each keeps its own decimal mark.
    EXPECT_EQ(scenes->Value(), "SET_STATE 20.0 0.00; SET_STATE 50,0 0,00; SET_NUL 0.0 0.00");
    for (int index : {-1, 3})
        EXPECT_EQ(LowWordOf([&] { scenes->ElementValue(index); }), err::kItemNotFound) << index;
    // The text is valid here, so only the index, one past the last element, can be at fault.
    EXPECT_EQ(LowWordOf([&] { scenes->SetElementValue(3, "SET_OFF 0.0 0.00"); }), err::kItemNotFound);
    EXPECT_EQ(LowWordOf([&] { scenes->DataPoint(3); }), err::kItemNotFound);
    EXPECT_EQ(LowWordOf([&] { scenes->SetElementValue(0, "SET_OFF"); }), err::kValueRejected);
    EXPECT_EQ(scenes->ElementValue(0), "SET_STATE 20.0 0.00");
}

TEST_F(LnsTest, CreatingAPropertyChecksItsInitialValue) {
    EXPECT_EQ(LowWordOf([&] { AddProperty("UCPTbad", PropertyFormat::Digits(6), "1 1 1"); }),
              err::kValueRejected);
    // The refused creation must not leave a property without a value behind.
    EXPECT_EQ(block->ConfigProperties()->Count(), 0);
    // An empty initial text is accepted, though a setting otherwise needs a word and two numbers;
    // the property then has its format but no value.
    auto unset = AddProperty("UCPTovrStpState", PropertyFormat::Setting(), "");
    EXPECT_EQ(unset->Value(), "");
    EXPECT_EQ(unset->Format(), PropertyFormat::Setting());
}

}  // namespace
}  // namespace tavex::lns::test

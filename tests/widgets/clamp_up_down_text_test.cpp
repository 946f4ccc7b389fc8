/*
 * Checks how an edit box and its up-down control work together. ClampUpDownText takes a text,
 * holds it within the control's range and writes it to the box, and StepUpDownBox moves the box by
 * one step in a direction. The range, increment and tag must be set on the control first, since
 * both functions work from them. The case tables cover whole-number mode (0) and one-decimal mode
 * (1), and separate tests cover the disabled box, missing arguments and the control alone.
 */
#include "widgets/clamp_up_down_text.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

#include "widgets/up_down_control.h"

namespace tavex::widgets {
namespace {

struct ClampCase {
    const char* name;
    int mode;
    int min, max;
    // Matters in one-decimal mode, where a box that already holds the same number keeps its text.
    const char* box;   // before
    const char* text;  // handed in
    const char* want;  // the box afterwards
};

class ClampUpDownTextTest : public ::testing::TestWithParam<ClampCase> {};

// Far more digits than a 32-bit number holds, to show that a value too large ends at the maximum
// and is not taken for text that is no number.
const QString kFortyDigits = QStringLiteral("1234567890123456789012345678901234567890");

TEST_P(ClampUpDownTextTest, WritesTheBox) {
    const ClampCase& c = GetParam();
    QLineEdit box;
    box.setText(QString::fromUtf8(c.box));
    UpDownControl updn;
    updn.SetRange(c.min, c.max, 1);
    QString text = QString::fromUtf8(c.text);
    // The table names the long number by the words "40 digits"; they are swapped for the real
    // digits here, or the case would test a text that is no number.
    if (text == QLatin1String("40 digits")) text = kFortyDigits;

    // The mark is a comma in all table cases, so "2.25" is expected back as "2,3". The point has a
    // test of its own below.
    ClampUpDownText(text, &box, &updn, c.mode, u',');

    EXPECT_EQ(box.text().toStdString(), c.want);
    // The box is disabled during the write, so this makes sure it is enabled again on return.
    EXPECT_TRUE(box.isEnabled());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WholeNumbers, ClampUpDownTextTest, ::testing::Values(
    ClampCase{"EmptyTextIsOne",         0,  0, 120, "",   "",          "1"},
    ClampCase{"EmptyTextBelowMin",      0,  5, 120, "",   "",          "5"},
    ClampCase{"NotANumberIsOne",        0,  0, 120, "x",  "abc",       "1"},
    ClampCase{"AboveMax",               0,  0, 120, "",   "150",       "120"},
    ClampCase{"BelowMin",               0,  0, 120, "",   "-5",        "0"},
    ClampCase{"LeadingZerosKept",       0,  0, 120, "",   "007",       "007"},
    ClampCase{"DecimalPartKept",        0,  0, 120, "",   "2.5",       "2.5"},
    ClampCase{"RoundsToMinHalfEven",    0,  0, 120, "",   "0.5",       "0"},
    ClampCase{"RotationEnds",           0, -180, 180, "", "-180",      "-180"},
    ClampCase{"TooLargeGivesMax",       0,  0, 120, "",   "40 digits", "120"}),
    [](const auto& info) { return std::string(info.param.name); });

// A new value is written with one decimal, so 75 becomes "60,0". When box and text are the same
// number the box is left alone, even if its mark or decimals differ: "2.5" stays although the text
// is "2,5". Text that is no number counts as 1, also when the box holds the same text.
INSTANTIATE_TEST_SUITE_P(OneDecimal, ClampUpDownTextTest, ::testing::Values(
    ClampCase{"AboveMax",               1,  0, 60, "",     "75",        "60,0"},
    ClampCase{"BelowMin",               1,  0, 60, "5,0",  "-3",        "0,0"},
    ClampCase{"EmptyTextIsOne",         1,  0, 60, "7,0",  "",          "1,0"},
    ClampCase{"NotANumberIsOne",        1,  0, 60, "abc",  "abc",       "1,0"},
    ClampCase{"EqualBoxKeptAsTyped",    1,  0, 60, "1,50", "1,50",      "1,50"},
    ClampCase{"EqualBoxOtherMark",      1,  0, 60, "2.5",  "2,5",       "2.5"},
    ClampCase{"RoundsHalfAwayFromZero", 1,  0, 60, "",     "2.25",      "2,3"},
    ClampCase{"EmptyBoxIsWritten",      1,  0, 60, "",     "0.1",       "0,1"},
    ClampCase{"TooLargeGivesMax",       1,  0, 60, "5",    "40 digits", "60"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ClampUpDownText, WritesTheBoxWhileItIsDisabled) {
    QLineEdit box;
    UpDownControl updn;
    updn.SetRange(0, 100, 1);
    std::vector<bool> enabledWhileChanged;
    // Records the enabled state at the moment the change signal arrives, since after the call the
    // box is enabled again and the state during the write can't be seen.
    QObject::connect(&box, &QLineEdit::textChanged, [&] { enabledWhileChanged.push_back(box.isEnabled()); });

    ClampUpDownText(QStringLiteral("150"), &box, &updn, values::kWholeNumberMode, u'.');

    // One write must raise exactly one change. The assertion ends the test otherwise, so the index
    // below is never out of range.
    ASSERT_EQ(enabledWhileChanged.size(), 1u);
    EXPECT_FALSE(enabledWhileChanged[0]);  // the box's own change handler ignores the write
    EXPECT_TRUE(box.isEnabled());
}

TEST(ClampUpDownText, WritesTheGivenDecimalSeparator) {
    QLineEdit box;
    UpDownControl updn;
    updn.SetRange(0, 60, 1);
    ClampUpDownText(QStringLiteral("12,5"), &box, &updn, values::kOneDecimalMode, u'.');
    EXPECT_EQ(box.text(), QStringLiteral("12.5"));
}

TEST(ClampUpDownText, WithoutBoxOrControlDoesNothing) {
    QLineEdit box;
    box.setText(QStringLiteral("5"));
    UpDownControl updn;
    // With either pointer null the call returns without a write, so the box still shows 5 and not
    // a clamped 150.
    ClampUpDownText(QStringLiteral("150"), &box, nullptr, values::kWholeNumberMode, u',');
    ClampUpDownText(QStringLiteral("150"), nullptr, &updn, values::kWholeNumberMode, u',');
    EXPECT_EQ(box.text(), QStringLiteral("5"));
}

struct StepCase {
    const char* name;
    int min, max, increment;
    // Divides the increment: with tag "10" an increment of 5 is a step of 0.5, with tag "1" it is
    // a step of 5.
    const char* tag;
    int mode;
    const char* box;
    // +1 steps up and -1 steps down.
    int direction;
    const char* want;
};

class StepUpDownBoxTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepUpDownBoxTest, StepsAndClamps) {
    const StepCase& c = GetParam();
    QLineEdit box;
    box.setText(QString::fromUtf8(c.box));
    UpDownControl updn;
    updn.SetRange(c.min, c.max, c.increment);
    updn.SetTag(QString::fromUtf8(c.tag));
    // The step is added to the number in the box and the sum is clamped: "50,0" with a step of 0.5
    // gives "50,5", while "10,0" at a maximum of 10 stays. An empty box counts as 0 here, not as 1
    // as in ClampUpDownText, so one step of 0.1 gives "0,1".
    StepUpDownBox(&box, &updn, c.direction, c.mode, u',');
    EXPECT_EQ(box.text().toStdString(), c.want);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Steps, StepUpDownBoxTest, ::testing::Values(
    StepCase{"WholeUp",              0,  120, 1, "1",  0, "7",    +1, "8"},
    StepCase{"WholeDownStopsAtMin",  0,  120, 1, "1",  0, "0",    -1, "0"},
    StepCase{"WholeUpStopsAtMax",    0, 6553, 1, "1",  0, "6553", +1, "6553"},
    StepCase{"RotationDown",      -180,  180, 1, "1",  0, "-179", -1, "-180"},
    StepCase{"FiveTenths",           0,  100, 5, "10", 1, "50,0", +1, "50,5"},
    StepCase{"OneTenth",             0,   10, 1, "10", 1, "2,5",  -1, "2,4"},
    StepCase{"TenthsStopAtMax",      0,   10, 1, "10", 1, "10,0", +1, "10,0"},
    StepCase{"EmptyBoxStepsFromZero",0,   60, 1, "10", 1, "",     +1, "0,1"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(UpDownControl, ArrowsRaiseUpAndDownClicks) {
    // No box is attached: the arrows only raise signals, one for each click, and changing a value
    // is left to whoever connects to them.
    UpDownControl updn;
    QSignalSpy up(&updn, &UpDownControl::UpClick);
    QSignalSpy down(&updn, &UpDownControl::DownClick);
    updn.UpButton()->click();
    updn.UpButton()->click();
    updn.DownButton()->click();
    EXPECT_EQ(up.count(), 2);
    EXPECT_EQ(down.count(), 1);
}

TEST(UpDownControl, StepIsIncrementOrItsTenths) {
    UpDownControl updn;
    updn.SetIncrement(5);
    updn.SetTag(QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(updn.Step(), 5.0);
    updn.SetTag(QStringLiteral("10"));
    // The same increment of 5 now counts tenths, so the step is 5 / 10 = 0.5.
    EXPECT_DOUBLE_EQ(updn.Step(), 0.5);
}

}  // namespace
}  // namespace tavex::widgets

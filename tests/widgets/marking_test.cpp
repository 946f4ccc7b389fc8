/*
 * Checks how controls are marked as changed or invalid and how invalid values lock other controls.
 * MarkChanged sets text colour and bold type, MarkInvalid sets the background, and neither may
 * disturb the other. SetInvalidLock takes reports that a value is valid or not, keeps the reasons
 * still open in an InvalidLockState and enables or disables the locked controls to match. A state
 * of -1 means yes in all three: changed, invalid or, for the lock, valid.
 */
#include "widgets/marking.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavex::widgets {
namespace {

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// One of each kind of control the editors mark.
std::vector<std::unique_ptr<QWidget>> Controls() {
    std::vector<std::unique_ptr<QWidget>> controls;
    controls.push_back(std::make_unique<QLineEdit>());
    controls.push_back(std::make_unique<QLabel>());
    controls.push_back(std::make_unique<QComboBox>());
    controls.push_back(std::make_unique<QCheckBox>());
    controls.push_back(std::make_unique<QRadioButton>());
    return controls;
}

QColor TextColour(const QWidget& w) {
    // Names the active colour group, so the result does not depend on whether the widget is shown
    // or has the focus.
    return w.palette().color(QPalette::Active, QPalette::WindowText);
}

TEST(MarkChanged, OnlyMinusOneDrawsRedAndBold) {
    const QColor buttonText = QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
    for (auto& control : Controls()) {
        SCOPED_TRACE(control->metaObject()->className());
        MarkChanged(control.get(), -1);
        EXPECT_EQ(TextColour(*control), kRed);
        // Kinds of widget draw their text with different palette roles, so the red must be in Text
        // as well as in WindowText.
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::Text), kRed);
        EXPECT_TRUE(control->font().bold());
        EXPECT_TRUE(IsMarkedChanged(control.get()));

        for (std::int16_t state : {0, 1}) {
            // Marks the control again before each state, otherwise the second state would be tried
            // on a control that the first had already cleared.
            MarkChanged(control.get(), -1);
            MarkChanged(control.get(), state);
            EXPECT_EQ(TextColour(*control), buttonText) << state;
            EXPECT_FALSE(control->font().bold()) << state;
            EXPECT_FALSE(IsMarkedChanged(control.get()));
        }
    }
    MarkChanged(nullptr, -1);  // nothing to mark, nothing happens
}

TEST(MarkInvalid, YellowBackgroundAndBack) {
    // Holds the application's Base colour despite its name. Controls whose background is the
    // Window role are expected to return to this colour too.
    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
    for (auto& control : Controls()) {
        SCOPED_TRACE(control->metaObject()->className());
        const bool textArea =
            qobject_cast<QLineEdit*>(control.get()) || qobject_cast<QComboBox*>(control.get());
        // Line edits and combo boxes paint their field with Base, the other kinds with Window, so
        // the yellow is looked for in a different role.
        const QPalette::ColorRole background = textArea ? QPalette::Base : QPalette::Window;
        MarkInvalid(control.get(), -1);
        EXPECT_EQ(control->palette().color(QPalette::Active, background), kYellow);
        EXPECT_TRUE(IsMarkedInvalid(control.get()));
        MarkInvalid(control.get(), 0);
        EXPECT_EQ(control->palette().color(QPalette::Active, background), window);
        EXPECT_FALSE(IsMarkedInvalid(control.get()));
    }
}

TEST(MarkInvalid, DoesNotTouchTheChangeMark) {
    QLineEdit box;
    MarkChanged(&box, -1);
    MarkInvalid(&box, -1);
    // Clearing the invalid mark must restore the background alone. Resetting the whole palette or
    // font here would lose the red and bold of the change mark.
    MarkInvalid(&box, 0);
    EXPECT_TRUE(IsMarkedChanged(&box));
}

// The fixture is also the set of locked controls: the lock calls back into it, and it notes the
// last state it was given.
class InvalidLockTest : public ::testing::Test, public LockedControls {
  protected:
    void SetUp() override { lock.Controls = this; }
    void EnableLockedControls(bool enabled) override { this->enabled = enabled; }

    InvalidLockState lock;
    // Empty until the lock calls back, which tells no call apart from a call with false.
    std::optional<bool> enabled;
};

TEST_F(InvalidLockTest, FlagAndControlsFollowTheReports) {
    struct Report {
        std::int16_t valid;
        std::int32_t mode;
        std::int32_t flag;
        bool enabled;
    };
    struct Case {
        const char* name;
        std::vector<Report> reports;
    };
    // The reports name no reason, so they all share the default one. That is why two invalid
    // reports are undone by a single valid one and the flag stays at 1 instead of counting to 2.
    const Case cases[] = {
        {"invalid then valid", {{0, 0, 1, false}, {-1, 0, 0, true}}},
        {"two invalid, one valid: a flag, not a count",
         {{0, 0, 1, false}, {0, 0, 1, false}, {-1, 0, 0, true}}},
        {"valid while nothing is invalid", {{-1, 0, 0, true}}},
        {"any valid other than -1 is an invalid report", {{1, 0, 1, false}}},
        {"mode 99 resets whatever valid says", {{0, 0, 1, false}, {0, 99, 0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so flag and reasons are cleared by hand; a reason left over
        // would keep the next case locked.
        lock.InvalidValueLock = 0;
        lock.Reasons.clear();
        for (const Report& r : c.reports) {
            // Cleared before each report, so the check below proves that this very report told the
            // controls their state, even if it did not change.
            enabled.reset();
            SetInvalidLock(lock, r.valid, r.mode);
            EXPECT_EQ(lock.InvalidValueLock, r.flag);
            ASSERT_TRUE(enabled.has_value());
            EXPECT_EQ(*enabled, r.enabled);
        }
    }
}

// Each invalid value is a reason of its own: reporting one valid again never lifts another's.
TEST_F(InvalidLockTest, ReasonsNeverLiftEachOther) {
    // Only the addresses of these two variables count. They serve as distinct reasons, and their
    // equal values show that the lock must not look at what is stored there.
    const int limits = 0;
    const int box = 0;
    struct Report {
        std::int16_t valid;
        std::int32_t mode;
        const void* reason;
        std::int32_t flag;
    };
    struct Case {
        const char* name;
        std::vector<Report> reports;
    };
    // The flag falls to 0 only when the last open reason is released. With limits and box both
    // invalid, making the limits valid leaves it at 1 and making the box valid then clears it. A
    // reset ends both, although it names just one.
    const Case cases[] = {
        {"the limits made valid leave the box locking",
         {{0, 0, &limits, 1}, {0, 0, &box, 1}, {-1, 0, &limits, 1}, {-1, 0, &box, 0}}},
        {"the box made valid leaves the limits locking",
         {{0, 0, &limits, 1}, {0, 0, &box, 1}, {-1, 0, &box, 1}, {-1, 0, &limits, 0}}},
        {"one reason reported twice is released once", {{0, 0, &box, 1}, {0, 0, &box, 1}, {-1, 0, &box, 0}}},
        {"a reason that holds nothing releases nothing", {{0, 0, &limits, 1}, {-1, 0, &box, 1}}},
        {"mode 99 releases every reason", {{0, 0, &limits, 1}, {0, 0, &box, 1}, {-1, 99, &box, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the unlocked state through the reset mode, which drops the reasons
        // of the case before.
        SetInvalidLock(lock, -1, kResetInvalidLock);
        for (const Report& r : c.reports) {
            SetInvalidLock(lock, r.valid, r.mode, r.reason);
            EXPECT_EQ(lock.InvalidValueLock, r.flag);
            ASSERT_TRUE(enabled.has_value());
            // The controls are enabled exactly while the flag is 0, so the table needs no column
            // for them.
            EXPECT_EQ(*enabled, r.flag == 0);
        }
    }
}

}  // namespace
}  // namespace tavex::widgets

// The focus a box keeps to the end of the window.
#include <QApplication>
#include <QLineEdit>
#include <string>

#include "editors/sba/sba_panel.h"
#include "typing_fixture.h"

namespace tavex::editors::test {
namespace {

namespace a = sba::sba_entry;

// Push buttons in slot 0, a relay module in slot 1, sunblinds in slot 2.
class EditEndFocusTest : public KeyTypingTest {
  protected:
    std::string ProgramId() const override { return "9FFB722345860400"; }
};

// The window is destroyed while a box of tenths holds the focus: the box's last focus-out, which asks
// for the language's decimal mark, finds its window whole.
TEST_F(EditEndFocusTest, TheWindowCloseWhileABoxOfTenthsHoldsTheFocusReachesNoPartGone) {
    const DeviceValue turnTime{{BlockListKind::SBA, 2, a::kUpDrvTimeSba + 3}, -1, "2.5"};
    QLineEdit* box = Open(kSessions[0], turnTime, "SBA_2_0", "txtSBA(20)");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), box);
    window.reset();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

}  // namespace
}  // namespace tavex::editors::test
